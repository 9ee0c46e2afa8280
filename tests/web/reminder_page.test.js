// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// 알림 만들기 on the page: on an Android phone it hands one calendar file to the share sheet and
// offers the calendar's own new event; where the browser cannot share files the file downloads,
// chosen with the keyboard alone from 내 기록; the files read back by a real parser; and the
// dialog passes axe-core, contrast of the enhanced level included, at every text size.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const {execFileSync} = require("node:child_process");
const test = require("./time_limit");
const {addAxe, openGame, SCREENSHOT_DIR} = require("./game_page");
const {chooseSize} = require("./play_steps");
const {legibilityFaults} = require("./legibility");

const READER = path.join(__dirname, "read_calendar.py");
const ANDROID =
  "Mozilla/5.0 (Linux; Android 14; SM-S921N) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0.0.0 Mobile Safari/537.36";
const PHONE = {viewport: {width: 360, height: 740}, isMobile: true, hasTouch: true};
// A Sunday night in Seoul: the first reminder is Monday's.
const NOW = "2027-01-03T23:00:00+09:00";
const SIZES = ["normal", "large", "larger"];
const SHARED = "알림 파일을 보냈습니다. 캘린더에 추가되었는지 확인해 보세요.";
const DOWNLOADED = "알림 파일을 내려받았습니다. 내려받은 파일을 엽니다.";

function parsed(text) {
  return JSON.parse(execFileSync("/usr/bin/python3", [READER], {input: text, encoding: "utf8"}));
}

// A share sheet that takes files and keeps what it was handed; or, with `files` false, a
// browser that shares no files (its share must then not be called).
function shareSpy(files) {
  window.salimShared = [];
  Object.defineProperty(Navigator.prototype, "canShare", {
    configurable: true,
    value: (data) => files && Boolean(data && data.files && data.files.length),
  });
  Object.defineProperty(Navigator.prototype, "share", {
    configurable: true,
    value: async (data) => {
      const handed = await Promise.all(
        (data.files || []).map(async (file) => ({name: file.name, type: file.type, text: await file.text()}))
      );
      window.salimShared.push(handed);
    },
  });
}

function pageFiles(game) {
  return game.requests.filter((request) => /\/reminder(_dialog)?(-[A-Z0-9]+)?\.js$/.test(request));
}

// What the open dialog shows as chosen: the days' words and the time's.
async function shownChoice(page) {
  return page.evaluate(() => {
    const dialog = document.getElementById("reminder-dialog");
    const days = Array.from(dialog.querySelectorAll(".reminder-day"))
      .filter((label) => label.querySelector("input").checked)
      .map((label) => label.textContent.trim());
    const time = dialog.querySelector("#reminder-time");
    return {days, time: time.options[time.selectedIndex].textContent};
  });
}

function intentFields(link) {
  const fields = {};
  for (const part of link.replace(/^intent:#Intent;/, "").replace(/;end$/, "").split(";")) {
    const equals = part.indexOf("=");
    fields[part.slice(0, equals)] = decodeURIComponent(part.slice(equals + 1));
  }
  return fields;
}

function assertWeekly(calendar, byday, start, address) {
  assert.equal(calendar.events.length, 1);
  const [event] = calendar.events;
  assert.deepEqual(event.rule.BYDAY, byday);
  assert.deepEqual(event.rule.FREQ, ["WEEKLY"]);
  assert.equal(event.start, start);
  assert.equal(event.summary, "살림셈표 할 시간입니다");
  assert.equal(event.url, address);
  assert.ok(event.description.includes(address), event.description);
  assert.deepEqual(
    event.alarms.map((alarm) => alarm.action),
    ["DISPLAY"]
  );
}

test("on an Android phone, 월·수·금 at 10:00 goes to the share sheet as one calendar file", async (t) => {
  const game = await openGame(t, {...PHONE, userAgent: ANDROID, timezoneId: "Asia/Seoul", initScript: [shareSpy, true]});
  const {page} = game;
  await page.clock.setFixedTime(new Date(NOW));
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  assert.deepEqual(pageFiles(game), [], "the first visit fetches none of the reminder's dialog");
  await page.click("#reminder-button");
  await page.waitForSelector("#reminder-dialog[open]");
  assert.ok(pageFiles(game).length > 0, "the dialog fetched when asked for");
  // The goal's three days and ten o'clock, as the player sees them.
  assert.deepEqual(await shownChoice(page), {days: ["월", "수", "금"], time: "오전 10시"});
  assert.deepEqual(
    await page.locator("#reminder-dialog .keep-step").allTextContents(),
    ["알림 파일 만들기를 누르고 파일을 엽니다.", "캘린더에 추가를 누릅니다."]
  );
  await page.screenshot({path: path.join(SCREENSHOT_DIR, "reminder_phone.png")});

  // The calendar's own new event, filled in the same way.
  const intent = intentFields(await page.getAttribute("#reminder-intent", "href"));
  assert.equal(intent.action, "android.intent.action.INSERT");
  assert.equal(intent["S.rrule"], "FREQ=WEEKLY;WKST=MO;BYDAY=MO,WE,FR");
  assert.equal(intent["l.beginTime"], String(Date.parse("2027-01-04T10:00:00+09:00")));
  assert.equal(intent["S.title"], "살림셈표 할 시간입니다");

  await page.click("#reminder-make");
  await page.waitForFunction((text) => document.getElementById("reminder-status").textContent === text, SHARED);
  const shared = await page.evaluate(() => window.salimShared);
  assert.equal(shared.length, 1, "one share");
  assert.equal(shared[0].length, 1, "one file");
  const [file] = shared[0];
  assert.match(file.name, /\.ics$/);
  assert.equal(file.type, "text/calendar");
  assert.ok(file.text.includes("\r\n") && !/[^\r]\n/.test(file.text), "CRLF line ends");
  assertWeekly(parsed(file.text), ["MO", "WE", "FR"], "2027-01-04T10:00:00", game.origin + "/");

  // 닫기 gives the keyboard back to the button that opened it.
  await page.click("#reminder-close");
  await page.waitForSelector("#reminder-dialog", {state: "detached"});
  assert.equal(await page.evaluate(() => document.activeElement.id), "reminder-button");
});

test("where the browser shares no files it downloads the file, chosen from 내 기록 with the keyboard alone", async (t) => {
  const game = await openGame(t, {timezoneId: "Asia/Seoul", initScript: [shareSpy, false]});
  const {page} = game;
  await page.clock.setFixedTime(new Date(NOW));
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await page.focus("#records-button");
  await page.keyboard.press("Enter");
  await page.waitForSelector("#records-dialog[open]");
  await page.focus("#records-reminder");
  await page.keyboard.press("Enter");
  await page.waitForSelector("#reminder-dialog[open]");
  // Not Android: no link to its calendar.
  assert.equal(await page.locator("#reminder-intent").count(), 0);
  // The keyboard starts on 월: off with Space; 일 on; then the time.
  assert.equal(await page.evaluate(() => document.activeElement.value), "MO");
  await page.keyboard.press("Space");
  for (let i = 0; i < 6; i++) {
    await page.keyboard.press("Tab");
  }
  assert.equal(await page.evaluate(() => document.activeElement.value), "SU");
  await page.keyboard.press("Space");
  await page.keyboard.press("Tab");
  assert.equal(await page.evaluate(() => document.activeElement.id), "reminder-time");
  await page.keyboard.press("ArrowDown");
  assert.deepEqual(await shownChoice(page), {days: ["수", "금", "일"], time: "오전 10시 30분"});
  await page.screenshot({path: path.join(SCREENSHOT_DIR, "reminder_desktop.png")});
  await page.keyboard.press("Tab");
  assert.equal(await page.evaluate(() => document.activeElement.id), "reminder-make");
  const downloading = page.waitForEvent("download");
  await page.keyboard.press("Enter");
  const download = await downloading;
  assert.match(download.suggestedFilename(), /\.ics$/);
  const text = fs.readFileSync(await download.path(), "utf8");
  assertWeekly(parsed(text), ["WE", "FR", "SU"], "2027-01-06T10:30:00", game.origin + "/");
  assert.equal(await page.textContent("#reminder-status"), DOWNLOADED);
  assert.deepEqual(await page.evaluate(() => window.salimShared), [], "the share sheet not asked");

  // Escape leaves the reminder for 내 기록, still open, on the button that opened it.
  await page.keyboard.press("Escape");
  await page.waitForSelector("#reminder-dialog", {state: "detached"});
  assert.ok(await page.evaluate(() => document.getElementById("records-dialog").open));
  assert.equal(await page.evaluate(() => document.activeElement.id), "records-reminder");
});

test("the dialog passes axe-core and the page's legibility goals at every text size on a phone", async (t) => {
  const game = await openGame(t, {...PHONE, userAgent: ANDROID, initScript: [shareSpy, true]});
  const {page} = game;
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  for (const size of SIZES) {
    await chooseSize(game, size);
    await page.click("#reminder-button");
    await page.waitForSelector("#reminder-dialog[open]");
    await addAxe(page);
    const violations = await page.evaluate(async () => {
      const result = await window.axe.run(document, {
        runOnly: {type: "tag", values: ["wcag2a", "wcag2aa", "wcag2aaa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"]},
        // Off by default even among its tag's rules.
        rules: {"color-contrast-enhanced": {enabled: true}},
      });
      return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
    });
    assert.deepEqual(violations, [], `at ${size}`);
    // Each text at 7:1 (axe-core leaves out the days' words of one character), each control's
    // edge at 3:1, each target 48 CSS pixels each way.
    assert.deepEqual(await page.evaluate(legibilityFaults, {textRatio: 7, edgeRatio: 3, target: 48}), [], `at ${size}`);
    // Every day, button and the time at least 48 CSS pixels each way (the days' labels are
    // what a finger presses), and nothing wider than the phone.
    const small = await page.evaluate(() =>
      Array.from(document.querySelectorAll("#reminder-dialog .reminder-day, #reminder-dialog .button, #reminder-time"))
        .map((node) => ({text: node.textContent.trim().slice(0, 12), box: node.getBoundingClientRect()}))
        .filter(({box}) => box.width < 48 || box.height < 48)
        .map(({text, box}) => `${text} ${Math.round(box.width)}×${Math.round(box.height)}`)
    );
    assert.deepEqual(small, [], `at ${size}`);
    const outside = await page.evaluate(() =>
      Array.from(document.querySelectorAll("#reminder-dialog *"))
        .filter((node) => node.getBoundingClientRect().right > innerWidth)
        .map((node) => node.textContent.trim().slice(0, 12))
    );
    assert.deepEqual(outside, [], `at ${size}`);
    // Its buttons, at the end of the dialog.
    await page.evaluate(() => {
      const dialog = document.getElementById("reminder-dialog");
      dialog.scrollTop = dialog.scrollHeight;
    });
    await page.screenshot({path: path.join(SCREENSHOT_DIR, `reminder_phone_${size}.png`)});
    await page.click("#reminder-close");
    await page.waitForSelector("#reminder-dialog", {state: "detached"});
  }
});
