// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// 이어 하기: a game left after level 2 (the page reloaded) is offered on the title menu as
// "3단계부터 이어 하기", below 시작하기; pressed, it starts level 3 as a new session of its own,
// which writes one row of the session log. The menu with it passes axe-core at every text size.
"use strict";

const assert = require("node:assert/strict");
const test = require("node:test");
const {openGame} = require("./game_page");
const {axeViolations, boxesOf, chooseSize, nextFrame, playLevel, startGame} = require("./play_steps");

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
    const firstMenu = JSON.parse((await game.states())[0].text);
    assert.equal(firstMenu.continueLabel, "");
    assert.equal(firstMenu.continueLevel, 0);
    let {dialog} = await playLevel(game, 1, first, {how: c.how});
    await press("#modal-primary");
    const second = await game.waitForQuestion(2, 1, dialog.index + 1);
    ({dialog} = await playLevel(game, 2, second, {how: c.how}));
    assert.equal(dialog.state.primaryLabel, "다음 단계");

    // Left on level 2's dialog: the reload ends that session.
    await page.reload();
    const menu = await game.waitForState((s) => s.menuVisible && s.continueLevel > 0, {what: "the offer to continue"});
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
    await game.waitForState((s) => s.menuVisible, {from: third.index + 1, what: "the menu again"});
    const after = logRows(await game.readLog());
    assert.deepEqual(after.slice(0, before.length), before, "the first session's row is kept");
    assert.equal(after.length, before.length + 1, "one new row for the continued game");
    assert.match(after[after.length - 1], /^torvek_68_salimsem,stopped,/);
    assert.deepEqual(game.errors, []);
  });
}
