// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// 내 기록's calendar of the last twelve weeks, drawn from the records' "calendar" (week.js loads
// it with its style sheet when 내 기록 first asks for it, as the first visit needs neither). The
// calendar is a table whose cells say their day and minutes to a screen reader; its shades are
// patterns, so that it reads in black and white on paper too.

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

// Fills `part`, 내 기록's section of the calendar.
export function drawCalendar(part, calendar) {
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
  // Rows straight in the table, without thead and tbody, which the page's other tables are
  // found by.
  table.appendChild(head);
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
    table.appendChild(row);
  });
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

