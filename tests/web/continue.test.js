// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// 이어 하기: a game left after level 2 (the page reloaded) is offered on the title menu as
// "3단계부터 이어 하기", below 시작하기; pressed, it starts level 3 as a new session of its own,
// which writes one row of the session log. The menu with it passes axe-core at every text size.
"use strict";

const assert = require("node:assert/strict");
const test = require("./time_limit");
const {holdButton, openGame} = require("./game_page");
const {axeViolations, boxesOf, chooseSize, mergedStates, nextFrame, playLevel, startGame, waitForView} = require("./play_steps");

const CASES = [
  {name: "phone", viewport: {width: 360, height: 740}, touch: true, how: "tap"},
  {name: "desktop", viewport: {width: 1440, height: 900}, touch: false, how: "click"},
];

function logRows(log) {
  return log ? log.trim().split("\r\n").slice(1) : [];
}

for (const c of CASES) {
  test(`${c.name}: the page reloaded after level 2 offers 3단계부터 이어 하기, which starts level 3 in one new session`, {timeout: 180000}, async (t) => {
    const game = await openGame(t, {viewport: c.viewport, hasTouch: c.touch, isMobile: c.touch});
    const page = game.page;
    const press = (selector) => (c.how === "tap" ? page.tap(selector) : page.click(selector));

    // Nothing to continue in a new browser.
    const first = await startGame(game, c.how);
    const [firstMenu] = await page.evaluate(mergedStates, 0);
    assert.equal(firstMenu.continueLabel, "");
    assert.equal(firstMenu.continueLevel, 0);
    let {dialog} = await playLevel(game, 1, first, {how: c.how});
    await press("#modal-primary");
    const second = await game.waitForQuestion(2, 1, dialog.index + 1);
    ({dialog} = await playLevel(game, 2, second, {how: c.how}));
    assert.equal(dialog.state.primaryLabel, "다음 단계");

    // Left on level 2's dialog: the reload ends that session.
    await page.reload();
    const menu = await waitForView(game, (s) => s.menuVisible && s.continueLevel > 0, {what: "the offer to continue"});
    assert.deepEqual([menu.state.continueLevel, menu.state.continueLabel], [3, "3단계부터 이어 하기"]);
    await page.evaluate(nextFrame);
    const [start] = await page.evaluate(boxesOf, "#start-button");
    const [offer] = await page.evaluate(boxesOf, "#continue-button");
    assert.ok(offer, "the button is shown");
    assert.equal(offer.text, "3단계부터 이어 하기");
    if (c.name === "phone") {
      assert.ok(offer.top >= start.bottom, "below 시작하기");
    }
    t.diagnostic(await game.screenshot(`web_continue_${c.name}.png`));
    for (const size of ["normal", "large", "larger"]) {
      await chooseSize(game, size);
      await page.evaluate(nextFrame);
      assert.deepEqual(await axeViolations(page), [], `the menu with 이어 하기 at ${size}`);
    }
    await chooseSize(game, "normal");
    const before = logRows(await game.readLog());
    assert.equal(before.length, 1, "the first session's row");
    assert.match(before[0], /^torvek_68_salimsem,stopped,/);

    await press("#continue-button");
    const third = await game.waitForQuestion(3, 1, menu.index + 1);
    assert.deepEqual(third.state.rightLines, ["점수 0"]);
    assert.deepEqual(await game.actions(), ["continue"]);
    assert.equal(await page.evaluate(() => document.activeElement.id), "canvas");

    await game.focusCanvas();
    await game.press("Escape");
    await waitForView(game, (s) => s.menuVisible, {from: third.index + 1, what: "the menu again"});
    const after = logRows(await game.readLog());
    assert.deepEqual(after.slice(0, before.length), before, "the first session's row is kept");
    assert.equal(after.length, before.length + 1, "one new row for the continued game");
    assert.match(after[after.length - 1], /^torvek_68_salimsem,stopped,/);
    assert.deepEqual(game.errors, []);
  });
}

// In the page: the two log files as the game keeps them.
function logFiles() {
  const fs = window.Module.FS;
  const read = (file) => (fs.analyzePath(file).exists ? new TextDecoder().decode(fs.readFile(file)) : "");
  return {
    sessions: read(window.Module.salimLogPath),
    answers: read(window.Module.salimLogPath.replace("_sessions.csv", "_answers.csv")),
  };
}

test("log files brought in from another browser offer 이어 하기 on the menu at once", {timeout: 180000}, async (t) => {
  // Another browser plays two levels and leaves the game.
  const other = await openGame(t);
  let first = await startGame(other);
  let {dialog} = await playLevel(other, 1, first, {how: "keys"});
  await other.page.click("#modal-primary");
  first = await other.waitForQuestion(2, 1, dialog.index + 1);
  ({dialog} = await playLevel(other, 2, first, {how: "keys"}));
  await other.page.click("#modal-secondary");
  await waitForView(other, (s) => s.menuVisible, {from: dialog.index + 1, what: "the other browser's menu"});
  const files = await other.page.evaluate(logFiles);
  assert.equal(logRows(files.sessions).length, 1);

  // This one has nothing to continue until it takes them in through 내 기록.
  const game = await openGame(t);
  const page = game.page;
  const menu = await waitForView(game, (s) => s.menuVisible, {what: "the menu"});
  await page.waitForFunction(() => window.Module && window.Module.salimLogStore && window.Module.salimLogStore.loaded);
  assert.equal(await page.isVisible("#continue-button"), false);
  await page.click("#records-button");
  await page.waitForFunction(() => Boolean(document.getElementById("records-dialog")?.open));
  for (const [name, text] of [
    ["torvek_68_salimsem_sessions.csv", files.sessions],
    ["torvek_68_salimsem_answers.csv", files.answers],
  ]) {
    // 기록 가져오기 is held for the caregiver's three seconds, then the file is chosen.
    await holdButton(page, "#records-import");
    await page.evaluate(() => {
      document.getElementById("records-status").textContent = "";
    });
    const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.click("#records-import-choose")]);
    await chooser.setFiles({name, mimeType: "text/csv", buffer: Buffer.from(text, "utf8")});
    // Done when the status line tells how it went.
    await page.waitForFunction(() => {
      const status = document.getElementById("records-status").textContent;
      return status && !/준비하고 있습니다|읽고 있습니다|가져오고 있습니다/.test(status);
    });
  }
  // The menu stays as it was; the offer comes with the extras alone.
  const offer = await waitForView(game, (s) => s.menuVisible && s.continueLevel > 0, {from: menu.index, what: "the offer"});
  assert.equal(offer.state.continueLabel, "3단계부터 이어 하기");
  await page.keyboard.press("Escape");
  await page.waitForFunction(() => !document.getElementById("records-dialog").open);
  assert.equal(await page.textContent("#continue-button"), "3단계부터 이어 하기");
  assert.equal(await page.isVisible("#continue-button"), true);
  assert.deepEqual(game.errors, []);
});
