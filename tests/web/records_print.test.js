// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// 내 기록 on paper: its 인쇄 button asks the browser to print, and the style sheet's print rules
// give an A4 page of the records alone, headed with whose they are, the dates they cover and the
// day printed, with no button, no game and no other dialog. Chromium prints it to PDF; poppler's
// pdftotext reads the words and pdftoppm draws each page for a person to look at.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const {execFileSync} = require("node:child_process");
const test = require("./time_limit");
const {holdButton, openGame, SCREENSHOT_DIR} = require("./game_page");
const {playLevel, startGame} = require("./play_steps");

function missingTool() {
  for (const tool of ["pdftotext", "pdftoppm", "pdfinfo"]) {
    try {
      execFileSync(tool, ["-v"], {stdio: "ignore"});
    } catch (error) {
      if (error.code === "ENOENT") {
        return `${tool} is missing; scripts/install_deps.sh web installs poppler-utils`;
      }
    }
  }
  return false;
}

// In the page, before its scripts: the browser's print, which shows a dialog of its own, counted
// instead.
function countPrints() {
  window.__prints = 0;
  window.print = () => {
    window.__prints += 1;
  };
}

// The labels of every button and control of the page, none of which may be printed: the range
// is printed as words in the heading instead of its choice, and a held button's note goes with it.
const CONTROLS = [
  "닫기",
  "인쇄",
  "기록 보내기",
  "기록 가져오기",
  "시작하기",
  "기록 내려받기",
  "기록 오래 보관하기",
  "게임 안내",
  "기간",
  "지난 4주",
  "지난 3달",
  "전체",
  "날짜 정하기",
  "보호자 확인: 3초 동안 누르고 계세요",
];

function today() {
  const now = new Date();
  return `${now.getFullYear()}년 ${now.getMonth() + 1}월 ${now.getDate()}일`;
}

test("after a level, 내 기록 prints on A4 as the records alone, headed with the player, the dates and the day printed", {timeout: 180000}, async (t) => {
  const missing = missingTool();
  if (missing && !process.env.SALIM_REQUIRE_ENGINES) {
    t.skip(missing);
    return;
  }
  const game = await openGame(t, {initScript: countPrints});
  const page = game.page;
  const first = await startGame(game);
  await playLevel(game, 1, first, {how: "click", wrong: [2]});
  await page.click("#modal-secondary");
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});

  // Whoever the page says is playing; a page without players is printed without a name. (The
  // name's letters are in the page's own font: the machines that run the tests have no other
  // Korean one, and a typed name is printed in the system's.)
  const shots = [];
  for (const name of ["", "정미자"]) {
    await page.evaluate((name) => {
      const players = window.Module.salimPlayers;
      window.__players = window.__players || {current: players.current, list: players.list};
      const real = window.__players;
      players.current = name ? () => Object.assign({id: ""}, real.current(), {name}) : real.current;
    }, name);
    await page.click("#records-button");
    await page.click("#records-print");
    assert.equal(await page.evaluate(() => window.__prints), name ? 2 : 1);
    // What the browser does as it prints, which printing to PDF does not.
    await page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
    await page.emulateMedia({media: "print"});
    const pdf = path.join(SCREENSHOT_DIR, `records_print${name ? "_named" : ""}.pdf`);
    fs.mkdirSync(SCREENSHOT_DIR, {recursive: true});
    await page.pdf({path: pdf, format: "A4"});
    await page.emulateMedia({media: "screen"});
    await page.evaluate(() => window.dispatchEvent(new Event("afterprint")));
    await page.keyboard.press("Escape");

    const info = execFileSync("pdfinfo", [pdf], {encoding: "utf8"});
    assert.match(info, /Page size:\s+59[45]\.\d+ x 84[12]\.\d+ pts \(A4\)/);
    const pages = Number(/Pages:\s+(\d+)/.exec(info)[1]);
    const text = execFileSync("pdftotext", ["-layout", pdf, "-"], {encoding: "utf8"});
    const lines = text.split("\n").map((line) => line.trim()).filter(Boolean);
    assert.equal(lines[0], name ? `살림셈표 내 기록 · ${name}` : "살림셈표 내 기록", "the heading first");
    assert.match(lines[1], /^기간: \d{1,2}월 \d{1,2}일$/);
    assert.equal(lines[2], `인쇄한 날: ${today()}`);
    // The records themselves, and no control of the page.
    for (const words of ["맞힌 비율", "날마다 한 시간", "지난 기록", "날짜와 시간", "3 / 4"]) {
      assert.ok(text.includes(words), `printed: ${words}`);
    }
    for (const label of CONTROLS) {
      assert.ok(!lines.some((line) => line === label || line.split(/\s{2,}/).includes(label)), `not printed: ${label}`);
    }
    // A section never starts on one page and ends on the next: its heading and its caption are
    // on the same page.
    const byPage = Array.from({length: pages}, (_, index) =>
      execFileSync("pdftotext", ["-f", String(index + 1), "-l", String(index + 1), pdf, "-"], {encoding: "utf8"})
    );
    for (const [heading, caption] of [
      ["맞힌 비율", "마지막에 한 것은"],
      ["날마다 한 시간", "지난 4주 동안 날마다 한 시간입니다"],
    ]) {
      const at = byPage.findIndex((p) => p.includes(heading));
      assert.ok(at >= 0 && byPage[at].includes(caption), `${heading} with its caption on page ${at + 1}`);
    }
    // Each page drawn for a person to look at.
    const prefix = pdf.replace(/\.pdf$/, "");
    execFileSync("pdftoppm", ["-png", "-r", "60", pdf, prefix]);
    shots.push(`${pages} pages: ${prefix}-*.png`);
  }
  t.diagnostic(shots.join("; "));
  // On the screen again, nothing of the print's heading shows, and the dialog works as before.
  await page.click("#records-button");
  assert.equal(await page.locator(".records-print-head").isVisible(), false);
  assert.deepEqual(game.errors, []);
});

const SESSION_HEADER =
  "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,correct_actions," +
  "wrong_actions,hints_used,restarts,score";
// The days before today of the sessions brought in.
const DAYS_BACK = [40, 12, 3];

function dayBefore(days) {
  const date = new Date();
  date.setDate(date.getDate() - days);
  return date;
}

function isoDay(date) {
  return `${date.getFullYear()}-${String(date.getMonth() + 1).padStart(2, "0")}-${String(date.getDate()).padStart(2, "0")}`;
}

// A day as 내 기록 names it: "12월 17일", with its year in front when it is not this year's.
function shownDay(date) {
  const year = date.getFullYear() === new Date().getFullYear() ? "" : `${date.getFullYear()}년 `;
  return `${year}${date.getMonth() + 1}월 ${date.getDate()}일`;
}

// Sessions of the days of DAYS_BACK, written as the game writes its log, brought in by 기록
// 가져오기 (a finger held on it, then the file).
async function bringInSessions(page) {
  const rows = DAYS_BACK.map((back) => {
    const at = `${isoDay(dayBefore(back))}T09:00:00`;
    return `torvek_68_salimsem,stopped,${at},${at.slice(0, 14)}05:00,300,ko,0,3,1,0,0,3`;
  });
  const buffer = Buffer.from([SESSION_HEADER, ...rows].join("\r\n") + "\r\n");
  await holdButton(page, "#records-import", "finger");
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.tap("#records-import-choose")]);
  await chooser.setFiles({name: "torvek_68_salimsem_sessions.csv", mimeType: "text/csv", buffer});
  await page.waitForFunction((n) => document.querySelectorAll("#records-dialog .records-table-wrap tbody tr").length === n, DAYS_BACK.length);
}

// In the page: the width in its own units of each chart of 내 기록.
function chartUnits() {
  return Array.from(document.querySelectorAll("#records-dialog svg[role=img]"), (svg) => svg.viewBox.baseVal.width);
}

test("printed from a phone, 내 기록's heading gives its days from the first to the last, and its charts are drawn for the paper", {timeout: 180000}, async (t) => {
  const game = await openGame(t, {viewport: {width: 390, height: 844}, hasTouch: true, isMobile: true, initScript: countPrints});
  const page = game.page;
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await page.tap("#records-button");
  await page.waitForFunction(() => Boolean(document.getElementById("records-dialog")?.open));
  await bringInSessions(page);
  const [first, middle, last] = DAYS_BACK.map(dayBefore);
  const koreanDay = (date) => `${date.getFullYear()}년 ${date.getMonth() + 1}월 ${date.getDate()}일`;
  const cases = [
    {what: "전체", choose: null, heading: `기간: ${shownDay(first)} ~ ${shownDay(last)}`},
    {what: "two chosen days", choose: [middle, last], heading: `기간: ${koreanDay(middle)}부터 ${koreanDay(last)}까지`},
  ];
  for (const c of cases) {
    if (c.choose) {
      await page.tap(".records-range-option:has(input[value=days])");
      await page.fill("#records-from", isoDay(c.choose[0]));
      await page.fill("#records-to", isoDay(c.choose[1]));
      await page.waitForFunction((n) => document.querySelectorAll("#records-dialog .records-table-wrap tbody tr").length === n, 2);
    }
    // On the phone's screen the charts are drawn narrower, for its labels to be read.
    const onScreen = await page.evaluate(chartUnits);
    assert.ok(onScreen.length >= 2 && onScreen.every((units) => units < 960), `${c.what}: on the screen ${onScreen}`);
    await page.tap("#records-print");
    // What the browser does as it prints.
    await page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
    await page.emulateMedia({media: "print"});
    const printed = await page.evaluate(() => {
      const head = document.querySelector("#records-dialog .records-print-head");
      return {shown: head.getClientRects().length > 0, lines: Array.from(head.children, (line) => line.textContent)};
    });
    assert.deepEqual(printed.shown, true, c.what);
    assert.equal(printed.lines[1], c.heading, c.what);
    assert.deepEqual(await page.evaluate(chartUnits), onScreen.map(() => 960), `${c.what}: the charts on paper`);
    await page.emulateMedia({media: "screen"});
    await page.evaluate(() => window.dispatchEvent(new Event("afterprint")));
    assert.deepEqual(await page.evaluate(chartUnits), onScreen, `${c.what}: on the screen again`);
  }
  assert.equal(await page.evaluate(() => window.__prints), cases.length);
  assert.deepEqual(game.errors, []);
});
