// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A week of training: the title's one line of the days trained this week against the player's
// goal (its words come from the game, "weekLine" of the extras), the goal itself (한 주에 할 날,
// 1 to 7 days, kept on this device for each player and told to the game as "weekly-goal:N"),
// and 내 기록's calendar of the last twelve weeks, drawn from the records' "calendar". The
// calendar is a table whose cells say their day and minutes to a screen reader; its shades are
// patterns, so that it reads in black and white on paper too.

const GOALS_KEY = "salimsem.weeklyGoals";
const DEFAULT_GOAL = 3;

function playerId() {
  const players = window.salimPlayers;
  return players ? String(players.current().id) : "";
}

function storedGoals() {
  try {
    const goals = JSON.parse(window.localStorage.getItem(GOALS_KEY));
    return goals && typeof goals === "object" ? goals : {};
  } catch (error) {
    return {};
  }
}

// The goal of this tab's player: 3 unless chosen.
export function goalOf(id) {
  const goal = Number(storedGoals()[id]);
  return Number.isInteger(goal) && goal >= 1 && goal <= 7 ? goal : DEFAULT_GOAL;
}

function tell(goal) {
  if (window.salimQueueAction) {
    window.salimQueueAction("weekly-goal:" + goal);
  }
}

const line = document.getElementById("menu-week");
const choice = document.getElementById("week-goal");
// The goal last told, as "player:goal", until the game's state shows it taken.
let told = "";

// Tells the game the goal of the player now chosen where the game holds another (it starts at
// the default, so a goal never chosen needs no telling).
function tellPlayer(state) {
  const id = playerId();
  const goal = goalOf(id);
  if (choice && document.activeElement !== choice) {
    choice.value = String(goal);
  }
  if (!state || state.weeklyGoal === undefined) {
    return;
  }
  if (Number(state.weeklyGoal) === goal) {
    told = "";
  } else if (told !== id + ":" + goal) {
    told = id + ":" + goal;
    tell(goal);
  }
}

if (choice) {
  choice.addEventListener("change", function () {
    const goals = storedGoals();
    goals[playerId()] = Number(choice.value);
    try {
      window.localStorage.setItem(GOALS_KEY, JSON.stringify(goals));
    } catch (error) {
      // Kept for this visit only.
    }
    told = playerId() + ":" + choice.value;
    tell(Number(choice.value));
  });
}

// Called by app.js with every state of the game.
export function onState(state) {
  tellPlayer(state);
  if (line) {
    const text = state && state.weekLine ? String(state.weekLine) : "";
    line.textContent = text;
    line.hidden = !text;
  }
}

function element(tag, className, text) {
  const node = document.createElement(tag);
  if (className) {
    node.className = className;
  }
  if (text !== undefined) {
    node.textContent = text;
  }
  return node;
}

function swatch(step, today) {
  const mark = element("span", "week-shade week-step-" + step + (today ? " week-today" : ""));
  mark.setAttribute("aria-hidden", "true");
  return mark;
}

// 내 기록's section of the calendar (records.js places it).
export function calendarSection(calendar) {
  const part = element("section", "records-section week-calendar");
  part.appendChild(element("h3", "records-heading", calendar.heading));
  part.appendChild(element("p", "records-caption week-line", calendar.weekLine));
  const table = element("table", "week-table");
  table.appendChild(element("caption", "visually-hidden", calendar.summary));
  const head = element("tr");
  const weekHead = element("th", "", calendar.weekHead);
  weekHead.scope = "col";
  head.appendChild(weekHead);
  calendar.weekdays.forEach(function (name) {
    const cell = element("th", "", name);
    cell.scope = "col";
    head.appendChild(cell);
  });
  table.appendChild(element("thead")).appendChild(head);
  const rows = element("tbody");
  calendar.weeks.forEach(function (week) {
    const row = element("tr", week.goalMet ? "week-met" : "");
    const label = element("th", "", week.label);
    label.scope = "row";
    row.appendChild(label);
    week.days.forEach(function (day) {
      const cell = element("td", day.later ? "week-later" : "");
      cell.dataset.date = day.date;
      cell.dataset.step = String(day.step);
      if (!day.later) {
        cell.appendChild(swatch(day.step, day.today));
      }
      cell.appendChild(element("span", "visually-hidden", day.text));
      row.appendChild(cell);
    });
    rows.appendChild(row);
  });
  table.appendChild(rows);
  const wrap = element("div", "week-wrap");
  wrap.tabIndex = 0;
  wrap.setAttribute("role", "region");
  wrap.setAttribute("aria-label", calendar.heading);
  wrap.appendChild(table);
  part.appendChild(wrap);
  const legend = element("ul", "week-legend");
  legend.setAttribute("aria-label", "표시");
  calendar.legend.forEach(function (item) {
    const entry = element("li");
    entry.appendChild(swatch(item.step, false));
    entry.appendChild(document.createTextNode(item.text));
    legend.appendChild(entry);
  });
  const today = element("li");
  today.appendChild(swatch(0, true));
  today.appendChild(document.createTextNode("오늘"));
  legend.appendChild(today);
  part.appendChild(legend);
  part.appendChild(element("p", "records-caption", calendar.goalWeeks.text));
  return part;
}

onState(window.salimLatestState);

window.salimWeek = {onState: onState, calendarSection: calendarSection, goalOf: goalOf};
