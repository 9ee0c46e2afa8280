// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The reminder the phone keeps: an iCalendar file of one weekly event with its alarm, which the
// phone's own calendar takes and then reminds without the page, and the link that opens
// Android's calendar on a new event filled in the same way. Pure builders, without the page;
// the dialog (reminder_dialog.js) hands their results on.
//
// The file's times are floating local times (no time zone): the player picks 10:00 on the
// phone's own clock, and that is when the phone reminds, wherever it is, as the Android link's
// times (milliseconds of the phone's own clock) do; Korea keeps one zone without summer time,
// so a zone table would change nothing at home.

export const SUMMARY = "살림셈표 할 시간입니다";
export const DESCRIPTION = "오늘의 살림셈표를 해 보세요. 여기에서 엽니다:";
// The event's length in the calendar; the alarm rings as it starts.
export const EVENT_MINUTES = 30;

// The days of the week as the dialog shows them, Monday first, with iCalendar's names and
// Date.getDay()'s numbers.
export const DAYS = [
  {code: "MO", label: "월", day: 1},
  {code: "TU", label: "화", day: 2},
  {code: "WE", label: "수", day: 3},
  {code: "TH", label: "목", day: 4},
  {code: "FR", label: "금", day: 5},
  {code: "SA", label: "토", day: 6},
  {code: "SU", label: "일", day: 0},
];

// The days a weekly goal of 1 to 7 days suggests, spread over the week.
const GOAL_DAYS = {
  1: ["WE"],
  2: ["TU", "FR"],
  3: ["MO", "WE", "FR"],
  4: ["MO", "TU", "TH", "FR"],
  5: ["MO", "TU", "WE", "TH", "FR"],
  6: ["MO", "TU", "WE", "TH", "FR", "SA"],
  7: ["MO", "TU", "WE", "TH", "FR", "SA", "SU"],
};

export function daysForGoal(goal) {
  return (GOAL_DAYS[goal] || GOAL_DAYS[3]).slice();
}

// `codes` in the week's order (Monday first), each once.
function inWeekOrder(codes) {
  return DAYS.filter((one) => codes.includes(one.code)).map((one) => one.code);
}

// The first of the chosen days at `hour`:`minute` on the phone's clock that has not passed at
// `now`: today if it is chosen and the time is still ahead.
export function firstStart(now, codes, hour, minute) {
  const wanted = new Set(DAYS.filter((one) => codes.includes(one.code)).map((one) => one.day));
  for (let ahead = 0; ahead <= 7; ahead++) {
    const start = new Date(now.getFullYear(), now.getMonth(), now.getDate() + ahead, hour, minute, 0, 0);
    if (wanted.has(start.getDay()) && start.getTime() > now.getTime()) {
      return start;
    }
  }
  throw new RangeError("no day chosen");
}

export function weeklyRule(codes) {
  return "FREQ=WEEKLY;WKST=MO;BYDAY=" + inWeekOrder(codes).join(",");
}

// ---- iCalendar ---------------------------------------------------------------------------------

function two(number) {
  return String(number).padStart(2, "0");
}

function localTime(date) {
  return (
    date.getFullYear() +
    two(date.getMonth() + 1) +
    two(date.getDate()) +
    "T" +
    two(date.getHours()) +
    two(date.getMinutes()) +
    two(date.getSeconds())
  );
}

function utcTime(date) {
  return (
    date.getUTCFullYear() +
    two(date.getUTCMonth() + 1) +
    two(date.getUTCDate()) +
    "T" +
    two(date.getUTCHours()) +
    two(date.getUTCMinutes()) +
    two(date.getUTCSeconds()) +
    "Z"
  );
}

// A TEXT value: backslash, semicolon, comma and line break escaped.
export function escapeText(text) {
  return String(text).replace(/[\\;,]/g, (mark) => "\\" + mark).replace(/\r?\n/g, "\\n");
}

const encoder = new TextEncoder();

// One content line folded into lines of at most 75 octets, each continuation starting with a
// space, never within a character's UTF-8 bytes.
export function foldLine(line) {
  const parts = [];
  let part = "";
  let octets = 0;
  for (const character of line) {
    const size = encoder.encode(character).length;
    if (octets + size > 75) {
      parts.push(part);
      part = " ";
      octets = 1;
    }
    part += character;
    octets += size;
  }
  parts.push(part);
  return parts.join("\r\n");
}

// The event's UID, the same for a player each time, so that a file made again replaces the
// event the calendar has; `host` tells two copies of the game apart.
export function reminderUid(player, host) {
  const who = String(player || "first").replace(/[^A-Za-z0-9_-]/g, (c) => "-" + c.codePointAt(0).toString(16));
  return "salimsem-reminder-" + who + "@" + (host || "salimsem");
}

// The calendar file for `days` (iCalendar's day names) at `hour`:`minute`, made at `now` for
// `player` of the game at `address`.
export function calendarFile({days, hour, minute, now, player, address}) {
  const start = firstStart(now, days, hour, minute);
  const host = /^[a-z]+:\/\/([^/?#]+)/i.exec(address);
  const lines = [
    "BEGIN:VCALENDAR",
    "VERSION:2.0",
    "PRODID:-//salimsem//reminder 1.0//KO",
    "CALSCALE:GREGORIAN",
    "METHOD:PUBLISH",
    "BEGIN:VEVENT",
    "UID:" + reminderUid(player, host && host[1]),
    // A later file wins over an earlier one of the same UID.
    "SEQUENCE:" + Math.floor(now.getTime() / 60000),
    "DTSTAMP:" + utcTime(now),
    "DTSTART:" + localTime(start),
    "DURATION:PT" + EVENT_MINUTES + "M",
    "RRULE:" + weeklyRule(days),
    "SUMMARY:" + escapeText(SUMMARY),
    "DESCRIPTION:" + escapeText(DESCRIPTION + "\n" + address),
    "URL:" + address,
    // Free time: the reminder keeps no one from being invited.
    "TRANSP:TRANSPARENT",
    "BEGIN:VALARM",
    "ACTION:DISPLAY",
    "DESCRIPTION:" + escapeText(SUMMARY),
    "TRIGGER;RELATED=START:PT0S",
    "END:VALARM",
    "END:VEVENT",
    "END:VCALENDAR",
  ];
  return lines.map(foldLine).join("\r\n") + "\r\n";
}

// ---- Android's calendar ------------------------------------------------------------------------

// The link that opens the calendar's new-event screen filled in: the calendar contract's
// extras (title, rrule, beginTime, endTime, description, eventLocation, hasAlarm), each value
// percent-encoded as the intent's URI asks.
export function calendarIntent({days, hour, minute, now, address}) {
  const start = firstStart(now, days, hour, minute);
  const extras = [
    ["S.title", encodeURIComponent(SUMMARY)],
    ["S.rrule", encodeURIComponent(weeklyRule(days))],
    ["l.beginTime", String(start.getTime())],
    ["l.endTime", String(start.getTime() + EVENT_MINUTES * 60000)],
    ["S.description", encodeURIComponent(DESCRIPTION + "\n" + address)],
    ["S.eventLocation", encodeURIComponent(address)],
    ["i.hasAlarm", "1"],
  ];
  return (
    "intent:#Intent;action=android.intent.action.INSERT;type=vnd.android.cursor.item/event;" +
    extras.map(([name, value]) => name + "=" + value + ";").join("") +
    "end"
  );
}

// Whether `agent` (a user agent) is Android's.
export function isAndroid(agent) {
  return /Android/i.test(agent || "");
}
