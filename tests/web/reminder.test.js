// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The reminder's builders (web/reminder.js), without a page: the calendar file read back by a
// real parser (Debian's python3-icalendar) and its lines as the phone receives them, and the
// Android link's fields, for a table of days and times on a phone in Seoul.
"use strict";

// The phone's clock for every Date below, before any is made.
process.env.TZ = "Asia/Seoul";

const assert = require("node:assert/strict");
const path = require("node:path");
const {execFileSync} = require("node:child_process");
const test = require("./time_limit");

const SOURCE = path.join(__dirname, "../../web/reminder.js");
const READER = path.join(__dirname, "read_calendar.py");
const ADDRESS = "https://example.org/salimsem/";

// The parser's view of `text` (a calendar file).
function parsed(text) {
  return JSON.parse(execFileSync("/usr/bin/python3", [READER], {input: text, encoding: "utf8"}));
}

// Made on the phone at `now` (Seoul's time), each with the first reminder it must give.
const CASES = [
  {name: "월·수·금 at 10:00 on a Sunday night", now: "2027-01-03T23:00", days: ["MO", "WE", "FR"], at: [10, 0], first: "2027-01-04T10:00", byday: ["MO", "WE", "FR"]},
  {name: "a chosen day, its time still ahead", now: "2027-01-06T09:59", days: ["MO", "WE", "FR"], at: [10, 0], first: "2027-01-06T10:00", byday: ["MO", "WE", "FR"]},
  {name: "a chosen day, its time just come", now: "2027-01-06T10:00", days: ["MO", "WE", "FR"], at: [10, 0], first: "2027-01-08T10:00", byday: ["MO", "WE", "FR"]},
  {name: "one day a week, a week ahead", now: "2027-01-06T12:00", days: ["WE"], at: [7, 30], first: "2027-01-13T07:30", byday: ["WE"]},
  {name: "the weekend across the year's end, picked Sunday first", now: "2026-12-31T20:00", days: ["SU", "SA"], at: [21, 30], first: "2027-01-02T21:30", byday: ["SA", "SU"]},
  {name: "every day, late in the evening", now: "2027-01-09T22:30", days: ["SU", "SA", "FR", "TH", "WE", "TU", "MO"], at: [22, 0], first: "2027-01-10T22:00", byday: ["MO", "TU", "WE", "TH", "FR", "SA", "SU"]},
  {name: "화·목 at noon at the month's end", now: "2027-02-26T13:00", days: ["TU", "TH"], at: [12, 0], first: "2027-03-02T12:00", byday: ["TU", "TH"]},
];

function choice(c, extra = {}) {
  return {days: c.days, hour: c.at[0], minute: c.at[1], now: new Date(c.now + ":00+09:00"), player: "p1", address: ADDRESS, ...extra};
}

// The fields of an intent: link, its values decoded as Android decodes them.
function intentFields(link) {
  const prefix = "intent:#Intent;";
  assert.ok(link.startsWith(prefix), link);
  assert.ok(link.endsWith(";end"), link);
  const fields = {};
  for (const part of link.slice(prefix.length, -";end".length).split(";")) {
    const equals = part.indexOf("=");
    assert.ok(equals > 0, `${part} in ${link}`);
    assert.ok(!(part.slice(0, equals) in fields), `${part} once`);
    fields[part.slice(0, equals)] = decodeURIComponent(part.slice(equals + 1));
  }
  return fields;
}

test("the Android link fills in the calendar's new event: title, weekly rule, first time, end, address, alarm", async () => {
  const {calendarIntent} = await import(SOURCE);
  for (const c of CASES) {
    const fields = intentFields(calendarIntent(choice(c)));
    const begin = Date.parse(c.first + ":00+09:00");
    assert.deepEqual(
      fields,
      {
        action: "android.intent.action.INSERT",
        type: "vnd.android.cursor.item/event",
        "S.title": "살림셈표 할 시간입니다",
        "S.rrule": "FREQ=WEEKLY;WKST=MO;BYDAY=" + c.byday.join(","),
        "l.beginTime": String(begin),
        "l.endTime": String(begin + 30 * 60000),
        "S.description": "오늘의 살림셈표를 해 보세요. 여기에서 엽니다:\n" + ADDRESS,
        "S.eventLocation": ADDRESS,
        "i.hasAlarm": "1",
      },
      c.name
    );
  }
});

test("the calendar file, read by a real parser, repeats weekly on the chosen days with its alarm, summary and address", async () => {
  const {calendarFile} = await import(SOURCE);
  for (const c of CASES) {
    const calendar = parsed(calendarFile(choice(c)));
    assert.equal(calendar.version, "2.0", c.name);
    assert.ok(calendar.prodid, c.name);
    assert.equal(calendar.events.length, 1, c.name);
    const [event] = calendar.events;
    assert.deepEqual(event.rule, {FREQ: ["WEEKLY"], WKST: ["MO"], BYDAY: c.byday}, c.name);
    // On the phone's own clock, wherever it is.
    assert.equal(event.start, c.first + ":00", c.name);
    assert.equal(event.start_zone, null, c.name);
    assert.equal(event.duration_seconds, 30 * 60, c.name);
    assert.equal(event.summary, "살림셈표 할 시간입니다", c.name);
    assert.equal(event.url, ADDRESS, c.name);
    assert.ok(event.description.endsWith("\n" + ADDRESS), `${c.name}: ${event.description}`);
    assert.deepEqual(
      event.alarms,
      [{action: "DISPLAY", description: "살림셈표 할 시간입니다", trigger_seconds: 0, related: "START"}],
      c.name
    );
  }
});

// A game's address long enough to fold, in Korean, with the marks a text value escapes.
const LONG_ADDRESS = "https://example.org/어르신/살림셈표/놀이/?곳=복지관,2층;방=3\\4&뜻=" + "가".repeat(30);

test("the file's lines end in CRLF, fold at 75 octets between characters, and read back whole", async () => {
  const {calendarFile} = await import(SOURCE);
  for (const address of [ADDRESS, LONG_ADDRESS]) {
    const text = calendarFile(choice(CASES[0], {address}));
    assert.ok(text.endsWith("\r\n"), address);
    const lines = text.slice(0, -2).split("\r\n");
    // No line break but CRLF.
    assert.ok(lines.every((line) => !/[\r\n]/.test(line)), address);
    for (const line of lines) {
      const octets = Buffer.from(line, "utf8");
      assert.ok(octets.length <= 75, `${octets.length} octets: ${line}`);
      // Cut between characters: each line's octets are whole UTF-8.
      assert.equal(octets.toString("utf8"), line, line);
    }
    const [event] = parsed(text).events;
    assert.equal(event.url, address);
    assert.equal(event.description, "오늘의 살림셈표를 해 보세요. 여기에서 엽니다:\n" + address);
    if (address === LONG_ADDRESS) {
      assert.ok(lines.some((line) => line.startsWith(" ")), "the long lines folded");
      // The description's marks escaped in the text as the parser read them back; the address
      // as it is, an address being no text value.
      const unfolded = text.replace(/\r\n /g, "").split("\r\n");
      assert.ok(unfolded.some((line) => line.startsWith("DESCRIPTION:") && line.includes("복지관\\,2층\\;방=3\\\\4")), text);
      assert.ok(unfolded.includes("URL:" + address), text);
    }
  }
});

test("a player's file made again keeps its UID and comes later; another player's has its own", async () => {
  const {calendarFile} = await import(SOURCE);
  const uidAndSequence = (text) => ({
    uid: parsed(text).events[0].uid,
    sequence: Number(/^SEQUENCE:(\d+)\r$/m.exec(text)[1]),
  });
  const first = uidAndSequence(calendarFile(choice(CASES[0])));
  const again = uidAndSequence(calendarFile(choice(CASES[4], {now: new Date("2027-01-05T08:00:00+09:00")})));
  const other = uidAndSequence(calendarFile(choice(CASES[0], {player: "p2"})));
  const firstPlayer = uidAndSequence(calendarFile(choice(CASES[0], {player: ""})));
  const elsewhere = uidAndSequence(calendarFile(choice(CASES[0], {address: "https://other.example/salimsem/"})));
  assert.equal(again.uid, first.uid);
  assert.ok(again.sequence > first.sequence, `${again.sequence} after ${first.sequence}`);
  assert.equal(new Set([first.uid, other.uid, firstPlayer.uid, elsewhere.uid]).size, 4);
});

test("the goal's days preset the choice, spread over the week", async () => {
  const {daysForGoal} = await import(SOURCE);
  const cases = [
    [1, ["WE"]],
    [2, ["TU", "FR"]],
    [3, ["MO", "WE", "FR"]],
    [5, ["MO", "TU", "WE", "TH", "FR"]],
    [7, ["MO", "TU", "WE", "TH", "FR", "SA", "SU"]],
    // A goal the page does not know yet: three days.
    [undefined, ["MO", "WE", "FR"]],
  ];
  for (const [goal, days] of cases) {
    assert.deepEqual(daysForGoal(goal), days, String(goal));
  }
});
