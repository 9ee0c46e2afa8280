// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A week of training: the title's one line of the days trained this week against the player's
// goal (its words come from the game, "weekLine" of the extras), the goal itself (한 주에 할 날,
// 1 to 7 days, kept on this device for each player and told to the game as "weekly-goal:N"),
// and the place of 내 기록's calendar, which week_calendar.js draws.

import {gameScreen} from "./app.js";
import {players} from "./players.js";

const GOALS_KEY = "salimsem.weeklyGoals";
const DEFAULT_GOAL = 3;

function playerId() {
  return String(players.current().id);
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
  gameScreen.act("weekly-goal:" + goal);
}

const line = document.getElementById("menu-week");
const choice = /** @type {HTMLSelectElement} */ (document.getElementById("week-goal"));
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

// Each state of the game, as the page shows it.
function onState(state) {
  tellPlayer(state);
  if (line) {
    const text = state && state.weekLine ? String(state.weekLine) : "";
    line.textContent = text;
    line.hidden = !text;
  }
}

let calendarModule = null;

// 내 기록's section of the calendar (records.js places it), filled once its script and style
// sheet have come.
export function calendarSection(calendar) {
  const part = document.createElement("section");
  part.className = "records-section week-calendar";
  if (!calendarModule) {
    const sheet = document.createElement("link");
    sheet.rel = "stylesheet";
    sheet.href = "week_calendar.css";
    document.head.appendChild(sheet);
    calendarModule = import("./week_calendar.js");
  }
  calendarModule.then(function (module) {
    module.drawCalendar(part, calendar);
  });
  return part;
}

gameScreen.onState(onState);
onState(null);
