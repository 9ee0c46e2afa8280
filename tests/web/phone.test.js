// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The game in the player's hand: a phone held upright and turned, taps on the page's own
// answers, zoom, the chosen text size, and the two layouts checked with axe-core.
"use strict";

const assert = require("node:assert/strict");
const test = require("./time_limit");
const {addAxe, openGame, rightAnswer, sleep, TEXTS} = require("./game_page");
const {measureScreen} = require("./layout_measure");
const {goOnAfterWrong} = require("./play_steps");

const PHONE = {width: 390, height: 844};
const PHONE_SIDEWAYS = {width: 844, height: 390};
// A press within this long of a new question is taken for the second half of a double press.
const DOUBLE_PRESS_MS = 500;

function openPhone(t, options = {}) {
  return openGame(t, {viewport: PHONE, hasTouch: true, isMobile: true, ...options});
}

function options(state) {
  return state.contentBlocks.slice(1).map((block) => block.text);
}

function rightIndex(state) {
  return options(state).indexOf(rightAnswer(state.contentBlocks[0].text));
}

// What the page shows of the play screen: its layout, the answers' texts in order, the answer
// marked with the game's focus, the question's lines and the message.
function shownPlay() {
  const answers = Array.from(document.querySelectorAll("#answers .answer"));
  const canvas = document.getElementById("canvas");
  return {
    picture: document.documentElement.classList.contains("layout-picture"),
    answers: answers.map((a) => a.textContent),
    marked: answers.findIndex((a) => a.classList.contains("game-focus")),
    active: canvas.getAttribute("aria-activedescendant"),
    ledger: Array.from(document.querySelectorAll("#ledger-rows tr")).map((tr) =>
      Array.from(tr.cells, (cell) => cell.textContent).join("  ")
    ),
    question: document.getElementById("ledger-question").textContent,
    toast: document.getElementById("toast").textContent,
  };
}

async function waitForFocus(game, index) {
  await game.page.waitForFunction(
    (i) => document.getElementById("canvas").getAttribute("aria-activedescendant") === "answer-" + i,
    index
  );
}

test("a phone held upright: three levels played by taps on the page's answers, each the game's own option", {timeout: 120000}, async (t) => {
  const game = await openPhone(t);
  const page = game.page;
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await page.tap("#start-button");
  let current = await game.waitForQuestion(1, 1, 0);
  let from = current.index;
  const cases = [];
  for (let level = 1; level <= 3; level++) {
    for (let question = 1; question <= 4; question++) {
      if (question > 1 || level > 1) {
        current = await game.waitForQuestion(level, question, from);
      }
      const state = current.state;
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
      const shown = await page.evaluate(shownPlay);
      assert.equal(shown.picture, false, "the page's own layout on a phone held upright");
      // Button i of the page is option i of the game, and the question reads as the game's.
      assert.deepEqual(shown.answers, options(state));
      const lines = state.contentBlocks[0].text.split("\n");
      // Each line named income (the first) or spending in words.
      assert.deepEqual(
        shown.ledger,
        lines.slice(0, -1).map((line, i) => `${i === 0 ? "수입" : "지출"} ${line}`)
      );
      assert.equal(shown.question, lines[lines.length - 1]);
      // A wrong answer every third trial, to see that the tapped button is the one judged.
      const right = rightIndex(state);
      const wrong = (level * 4 + question) % 3 === 0;
      const chosen = wrong ? (right + 1) % 4 : right;
      cases.push(wrong);
      await sleep(DOUBLE_PRESS_MS + 100);
      await page.tap(`#answer-${chosen}`);
      const message = await game.waitForState((s) => s.toastText !== "", {from: current.index + 1, what: "the message"});
      assert.equal(message.state.toastText, wrong ? TEXTS.wrong : TEXTS.correct);
      assert.equal(await page.textContent("#toast"), message.state.toastText);
      from = message.index + 1;
      if (wrong) {
        from = (await goOnAfterWrong(game, message.index, "tap")).index + 1;
      }
    }
    const dialog = await game.waitForState((s) => s.modalVisible, {from, what: "the level-complete dialog"});
    const right = cases.slice(-4).filter((wrong) => !wrong).length;
    assert.deepEqual(dialog.state.modalLines, [`이번 단계 점수 ${right} / 4`]);
    if (level === 1) {
      await game.screenshot("web_phone_level_complete.png");
    }
    if (level < 3) {
      await page.tap("#modal-primary");
      from = dialog.index + 1;
    } else {
      await page.tap("#modal-secondary");
      await game.waitForState((s) => s.menuVisible, {from: dialog.index + 1, what: "the menu"});
    }
  }
  const rows = (await game.readLog()).trim().split("\r\n");
  assert.equal(rows.length, 2);
  const row = rows[1].split(",");
  assert.equal(row[1], "stopped");
  const wrongs = cases.filter(Boolean).length;
  assert.deepEqual(row.slice(7, 9), [String(12 - wrongs), String(wrongs)]);
  assert.deepEqual(game.errors, []);
});

test("turning the phone keeps the trial, the focus, the message and the session", {timeout: 60000}, async (t) => {
  const game = await openPhone(t);
  const page = game.page;
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await page.tap("#start-button");
  const first = await game.waitForQuestion(1, 1, 0);
  await game.focusCanvas();
  await game.press("ArrowRight");
  await game.press("ArrowDown");
  await waitForFocus(game, 3);
  await game.screenshot("web_phone_play.png");
  const before = await page.evaluate(shownPlay);
  assert.equal(before.marked, 3);

  await page.setViewportSize(PHONE_SIDEWAYS);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
  const sideways = await page.evaluate(shownPlay);
  assert.deepEqual({...sideways, picture: undefined}, {...before, picture: undefined}, "the same trial and focus");
  assert.equal(await page.evaluate(() => document.documentElement.classList.contains("flow-sideways")), true);
  await game.screenshot("web_phone_sideways.png");
  const measured = await page.evaluate(measureScreen);
  assert.deepEqual(measured.outside, []);
  assert.equal(measured.sideways, false);
  // The keyboard still reaches the game: the focus moves back across.
  await game.press("ArrowLeft");
  await waitForFocus(game, 2);

  // Answer, and turn the phone back while the message shows.
  await game.press("Space");
  const message = await game.waitForState((s) => s.toastText !== "", {from: first.index + 1, what: "the message"});
  await page.setViewportSize(PHONE);
  assert.equal(await page.textContent("#toast"), message.state.toastText);
  assert.equal(await page.isVisible("#toast"), true);
  if (message.state.toastText === TEXTS.wrong) {
    await goOnAfterWrong(game, message.index, "tap");
  }
  await game.waitForQuestion(1, 2, message.index + 1);

  await game.press("Escape");
  await game.waitForState((s) => s.menuVisible, {from: message.index + 1, what: "the menu"});
  await page.setViewportSize(PHONE_SIDEWAYS);
  await page.setViewportSize(PHONE);
  await sleep(200);
  const rows = (await game.readLog()).trim().split("\r\n");
  assert.equal(rows.length, 2, "one row for the one session");
  const row = rows[1].split(",");
  assert.equal(row[1], "stopped");
  assert.equal(Number(row[7]) + Number(row[8]), 1);
  assert.deepEqual(game.errors, []);
});

// Zoom makes the CSS viewport smaller by its factor and each CSS pixel larger: the page must then
// switch to its own layout, whose text grows with the zoom, and never scroll sideways.
const ZOOMS = [
  {zoom: 1, viewport: {width: 1280, height: 800}, picture: true},
  {zoom: 2, viewport: {width: 640, height: 400}, picture: false},
  {zoom: 4, viewport: {width: 320, height: 200}, picture: false},
];

test("zoom to 200 % and 400 % enlarges the text and reflows it without sideways scrolling", {timeout: 60000}, async (t) => {
  const sizes = [];
  for (const c of ZOOMS) {
    const game = await openGame(t, {viewport: c.viewport, deviceScaleFactor: c.zoom});
    const page = game.page;
    await game.waitForState((s) => s.menuVisible, {what: "the menu"});
    await page.click("#start-button");
    await game.waitForQuestion(1, 1, 0);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
    const measured = await page.evaluate(measureScreen);
    assert.equal(measured.layout === "picture", c.picture, `layout at ${c.zoom * 100} %`);
    assert.equal(measured.sideways, false, `no sideways scrolling at ${c.zoom * 100} %`);
    assert.deepEqual(measured.outside, []);
    // The answers' text on the screen, in device pixels.
    sizes.push(measured.answers * c.zoom);
  }
  // The picture at 100 % already shows the answers large (about 44 CSS pixels on this screen);
  // at 200 % the page's own 24 CSS pixels are 48 on the screen, and they double again at 400 %.
  assert.ok(sizes[1] > sizes[0] && sizes[1] >= 48, `200 % enlarges the answers (${sizes})`);
  assert.ok(sizes[2] >= 1.9 * sizes[1], `400 % enlarges them again (${sizes})`);
});

test("the chosen text size survives a reload and switches the layout at once", {timeout: 60000}, async (t) => {
  const game = await openGame(t, {viewport: {width: 1440, height: 900}});
  const page = game.page;
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  assert.equal(await page.evaluate(() => document.documentElement.className.includes("layout-picture")), true);
  await page.click(".size-option[data-size=larger]");
  assert.equal(await page.evaluate(() => document.documentElement.className.includes("layout-picture")), false);
  await page.reload();
  await game.waitForState((s) => s.menuVisible, {what: "the menu after the reload"});
  const shown = await page.evaluate(() => ({
    classes: document.documentElement.className,
    checked: Array.from(document.querySelectorAll(".size-option"), (o) => o.getAttribute("aria-checked")),
  }));
  assert.match(shown.classes, /size-larger/);
  assert.doesNotMatch(shown.classes, /layout-picture/);
  assert.deepEqual(shown.checked, ["false", "false", "true"]);

  // During play the top bar's button steps on to 보통 without leaving the trial.
  const from = await game.stateCount();
  await page.click("#start-button");
  const question = await game.waitForQuestion(1, 1, from);
  assert.equal(await page.textContent("#size-button"), "글자 크기: 아주 크게");
  await page.click("#size-button");
  assert.equal(await page.textContent("#size-button"), "글자 크기: 보통");
  assert.equal(await page.evaluate(() => document.documentElement.className.includes("layout-picture")), true);
  assert.equal(await page.evaluate(() => document.activeElement.id), "canvas");
  await sleep(300);
  const states = await game.states();
  assert.equal(states.length, question.index + 1, "the game was told nothing");
  assert.deepEqual(game.errors, []);
});

test("a double press on 다음 단계 does not answer the next level's first question", {timeout: 60000}, async (t) => {
  const game = await openGame(t, {viewport: {width: 1440, height: 900}});
  const page = game.page;
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await page.click("#start-button");
  const first = await game.waitForQuestion(1, 1, 0);
  await game.focusCanvas();
  const dialog = await game.playLevelWithKeys(1, first.state, first.index);
  assert.equal(dialog.state.primaryLabel, "다음 단계");
  // The lower part of the button, where the next question's answers will be.
  const box = await page.locator("#modal-primary").boundingBox();
  await page.mouse.dblclick(box.x + box.width / 4, box.y + box.height - 4);
  const next = await game.waitForQuestion(2, 1, dialog.index + 1);
  await sleep(DOUBLE_PRESS_MS + 300);
  assert.equal(await game.stateCount(), next.index + 1, "nothing was answered");

  // A single press a moment after the question appears answers it.
  const target = await page.locator("#answer-0").boundingBox();
  await page.mouse.click(target.x + target.width / 2, target.y + target.height / 2);
  const message = await game.waitForState((s) => s.toastText !== "", {from: next.index + 1, what: "the message"});
  assert.equal(message.state.leftLines[0], "단계 2");
  assert.deepEqual(game.errors, []);
});

// axe-core on every screen of both layouts.
const AXE_SCREENS = [
  {viewport: PHONE, mobile: true, size: "normal"},
  {viewport: PHONE, mobile: true, size: "larger"},
  {viewport: PHONE_SIDEWAYS, mobile: true, size: "large"},
  {viewport: {width: 1440, height: 900}, mobile: false, size: "normal"},
];

async function axeViolations(page) {
  await addAxe(page);
  return page.evaluate(async () => {
    const result = await window.axe.run(document, {
      runOnly: {type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"]},
    });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
  });
}

test("axe-core finds nothing on the menu, the play screen, its message and the dialogs in either layout", {timeout: 180000}, async (t) => {
  for (const c of AXE_SCREENS) {
    const game = await openGame(t, {viewport: c.viewport, hasTouch: c.mobile, isMobile: c.mobile});
    const page = game.page;
    const where = `${c.viewport.width} × ${c.viewport.height} ${c.size}`;
    await game.waitForState((s) => s.menuVisible, {what: "the menu"});
    await page.click(`.size-option[data-size=${c.size}]`);
    assert.deepEqual(await axeViolations(page), [], `menu at ${where}`);
    await page.click("#start-button");
    const first = await game.waitForQuestion(1, 1, 0);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
    assert.deepEqual(await axeViolations(page), [], `play at ${where}`);
    await game.focusCanvas();
    const dialog = await game.playLevelWithKeys(1, first.state, first.index);
    assert.equal(dialog.state.modalVisible, true);
    assert.deepEqual(await axeViolations(page), [], `level complete at ${where}`);
    await page.click("#modal-secondary");
    await game.waitForState((s) => s.menuVisible, {from: dialog.index + 1, what: "the menu"});
    await game.focusCanvas();
    await game.press("i");
    await game.waitForState((s) => s.modalVisible, {from: dialog.index + 1, what: "the guide"});
    assert.deepEqual(await axeViolations(page), [], `guide at ${where}`);
  }
});
