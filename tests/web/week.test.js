// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A week of training on a phone: after games on two days of one week the title says so against
// the goal, 내 기록's calendar shades those two days and marks today, its printed form shows the
// calendar with its legend in patterns that need no colour, the goal chosen on the title is the
// player's own, and axe finds nothing at any text size. The page's clock is set for each day.
"use strict";

const assert = require("node:assert/strict");
const {execFileSync} = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const test = require("./time_limit");
const {openGame, SCREENSHOT_DIR} = require("./game_page");
const {axeViolations, chooseSize, playLevel} = require("./play_steps");

const PHONE = {viewport: {width: 360, height: 740}, hasTouch: true, isMobile: true};
const MONDAY = "2027-01-11";
const WEDNESDAY = "2027-01-13";

// In the page, before its scripts: the browser's print dialog counted instead.
function countPrints() {
  window.print = () => {};
}

async function playOneLevel(game) {
  const from = await game.stateCount();
  await game.page.tap("#start-button");
  const first = await game.waitForQuestion(1, 1, from);
  const {dialog} = await playLevel(game, 1, first);
  await game.page.tap("#modal-secondary");
  await game.waitForState((s) => s.menuVisible, {from: dialog.index + 1, what: "the menu"});
  await game.page.waitForFunction(() => window.Module.salimLogStore.saves > 0 && !window.Module.salimLogStore.saving);
}

async function weekLine(page, wanted) {
  await page.waitForFunction((text) => document.getElementById("menu-week").textContent === text, wanted, {timeout: 10000}).catch(() => {});
  return page.locator("#menu-week").textContent();
}

async function openRecords(page) {
  await page.tap("#records-button");
  await page.waitForSelector("#records-dialog .week-table td[data-date]");
}

// The calendar's cells as drawn: date, step, whether marked as today, and the words for a screen reader.
function calendarCells(page) {
  return page.locator("#records-dialog .week-table td[data-date]").evaluateAll((cells) =>
    cells.map((cell) => ({
      date: cell.dataset.date,
      step: Number(cell.dataset.step),
      today: Boolean(cell.querySelector(".week-today")),
      words: cell.textContent,
    }))
  );
}

test("after games on two days the title, 내 기록 and its print show the week", {timeout: 240000}, async (t) => {
  const game = await openGame(t, {...PHONE, initScript: countPrints});
  const page = game.page;
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await page.clock.setFixedTime(new Date(`${MONDAY}T10:00:00`));
  await playOneLevel(game);
  assert.equal(await weekLine(page, "이번 주 1일 했습니다 · 목표 3일"), "이번 주 1일 했습니다 · 목표 3일");
  await page.clock.setFixedTime(new Date(`${WEDNESDAY}T10:00:00`));
  await playOneLevel(game);
  assert.equal(await weekLine(page, "이번 주 2일 했습니다 · 목표 3일"), "이번 주 2일 했습니다 · 목표 3일");
  assert.equal(await page.locator("#week-goal").inputValue(), "3");

  await openRecords(page);
  const cells = await calendarCells(page);
  assert.equal(cells.length, 12 * 7);
  assert.equal(cells[0].date, "2026-10-26", "twelve weeks, Monday first");
  const byDate = Object.fromEntries(cells.map((cell) => [cell.date, cell]));
  assert.ok(byDate[MONDAY].step > 0 && byDate[WEDNESDAY].step > 0, "both days shaded");
  assert.equal(byDate["2027-01-12"].step, 0);
  assert.deepEqual(
    cells.filter((cell) => cell.step > 0).map((cell) => cell.date),
    [MONDAY, WEDNESDAY]
  );
  assert.deepEqual(cells.filter((cell) => cell.today).map((cell) => cell.date), [WEDNESDAY]);
  assert.match(byDate[WEDNESDAY].words, /^1월 13일 수요일 · \d+분 · 오늘$/);
  assert.equal(byDate["2027-01-12"].words, "1월 12일 화요일 · 안 함");
  // The shades tell themselves apart without colour: each step its own pattern.
  const looks = await page.evaluate(() =>
    [0, 1, 2, 3, 4].map((step) => {
      const mark = document.querySelector(`#records-dialog .week-legend .week-step-${step}`);
      const style = getComputedStyle(mark);
      return `${style.backgroundImage} ${style.backgroundColor}`;
    })
  );
  assert.equal(new Set(looks).size, 5, looks.join("\n"));
  await page.locator("#records-dialog .week-calendar h3").evaluate((heading) => heading.scrollIntoView({block: "start"}));
  await game.screenshot("web_week_calendar_phone.png");

  // Printed, in black and white, the calendar comes with its legend.
  await page.tap("#records-print");
  await page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
  await page.emulateMedia({media: "print"});
  fs.mkdirSync(SCREENSHOT_DIR, {recursive: true});
  const pdf = path.join(SCREENSHOT_DIR, "records_week_print.pdf");
  await page.pdf({path: pdf, format: "A4"});
  await page.emulateMedia({media: "screen"});
  await page.evaluate(() => window.dispatchEvent(new Event("afterprint")));
  const text = execFileSync("pdftotext", ["-layout", pdf, "-"], {encoding: "utf8"});
  for (const words of ["최근 12주에 한 날", "이번 주 2일 했습니다 · 목표 3일", "10분 미만", "40분 이상", "1월 11일", "오늘"]) {
    assert.ok(text.includes(words), `printed: ${words}`);
  }
  execFileSync("pdftoppm", ["-png", "-gray", "-r", "60", "-f", "1", "-l", "1", pdf, pdf.replace(/\.pdf$/, "")]);
  await page.keyboard.press("Escape");

  // The goal chosen on the title is kept for this player and told to the game.
  await page.selectOption("#week-goal", "2");
  assert.equal(await weekLine(page, "이번 주 2일 했습니다 · 목표 2일을 채웠습니다"), "이번 주 2일 했습니다 · 목표 2일을 채웠습니다");
  await page.reload();
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  assert.equal(await weekLine(page, "이번 주 2일 했습니다 · 목표 2일을 채웠습니다"), "이번 주 2일 했습니다 · 목표 2일을 채웠습니다");
  assert.equal(await page.locator("#week-goal").inputValue(), "2");
  await game.screenshot("web_week_title_phone.png");

  // Nothing for axe on the title nor in 내 기록 with its calendar, at every text size.
  for (const size of ["normal", "large", "larger"]) {
    await chooseSize(game, size);
    assert.deepEqual(await axeViolations(page), [], `title at ${size}`);
    await openRecords(page);
    assert.deepEqual(await axeViolations(page), [], `내 기록 at ${size}`);
    await page.keyboard.press("Escape");
  }
  assert.deepEqual(game.errors, []);
});

// A second player's days never show in the first's, and each keeps their own goal.
test("the week and the goal are the chosen player's", {timeout: 180000}, async (t) => {
  const seed = ([key, list]) => window.localStorage.setItem(key, JSON.stringify(list));
  const game = await openGame(t, {
    ...PHONE,
    initScript: [seed, ["salimsem.players", [{id: "", name: "정미", last: 2, removed: 0}, {id: "psujin", name: "수진", last: 1, removed: 0}]]],
  });
  const page = game.page;
  const choose = async (name) => {
    await page.waitForFunction(() => document.getElementById("chooser") && document.getElementById("chooser").open);
    await page.locator("#chooser .people-names button", {hasText: name}).tap();
  };
  await choose("정미");
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await page.clock.setFixedTime(new Date(`${MONDAY}T10:00:00`));
  await playOneLevel(game);
  await page.selectOption("#week-goal", "1");
  assert.equal(await weekLine(page, "이번 주 1일 했습니다 · 목표 1일을 채웠습니다"), "이번 주 1일 했습니다 · 목표 1일을 채웠습니다");
  await page.tap("#players-button");
  await choose("수진");
  assert.equal(await weekLine(page, "이번 주 목표 3일입니다"), "이번 주 목표 3일입니다");
  assert.equal(await page.locator("#week-goal").inputValue(), "3");
  // Her game on Wednesday is hers alone: his Monday is not in her week nor her calendar.
  await page.clock.setFixedTime(new Date(`${WEDNESDAY}T10:00:00`));
  await playOneLevel(game);
  assert.equal(await weekLine(page, "이번 주 1일 했습니다 · 목표 3일"), "이번 주 1일 했습니다 · 목표 3일");
  await openRecords(page);
  const shaded = (await calendarCells(page)).filter((cell) => cell.step > 0).map((cell) => cell.date);
  assert.deepEqual(shaded, [WEDNESDAY]);
  assert.deepEqual(game.errors, []);
});
