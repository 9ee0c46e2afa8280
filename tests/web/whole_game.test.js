// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A whole game of 20 levels in the browser, by keyboard: every question text must fit its
// board in the page's own rendering, including the seven-line ledgers of the last levels.
"use strict";

const assert = require("node:assert/strict");
const test = require("./time_limit");
const {openGame, TEXTS} = require("./game_page");

// How far each text block's text reaches beyond the block's inner box, in CSS pixels (0 when it
// fits), measured on the rendered page.
function overflows() {
  return Array.from(document.querySelectorAll(".block")).map((block) => {
    const outer = block.getBoundingClientRect();
    const inner = block.firstChild.getBoundingClientRect();
    const style = getComputedStyle(block);
    // The layer is scaled; the padding is given in game pixels.
    const scale = outer.width / block.offsetWidth;
    const padX = parseFloat(style.paddingLeft) * scale;
    const padY = parseFloat(style.paddingTop) * scale;
    return Math.max(
      0,
      outer.left + padX - inner.left,
      inner.right - (outer.right - padX),
      outer.top + padY - inner.top,
      inner.bottom - (outer.bottom - padY)
    );
  });
}

test("all 20 levels can be played by keyboard and every question fits its board", {timeout: 300000}, async (t) => {
  const game = await openGame(t);
  const page = game.page;
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await game.focusCanvas();
  await game.press("Space");

  let from = 0;
  let longPromptShot = false;
  let dialog = null;
  for (let level = 1; level <= 20; level++) {
    let current = await game.waitForQuestion(level, 1, from);
    for (let question = 1; question <= 4; question++) {
      if (question > 1) {
        current = await game.waitForQuestion(level, question, current.index + 1);
      }
      const prompt = current.state.contentBlocks[0].text;
      // The page draws after the state arrived; measure what it drew.
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
      const reach = await page.evaluate(overflows);
      assert.equal(reach.length, 5);
      reach.forEach((pixels, block) =>
        assert.ok(pixels <= 1, `level ${level} question ${question} block ${block} overflows by ${pixels}px:\n${prompt}`)
      );
      if (!longPromptShot && prompt.split("\n").length === 7 && prompt.length > 90) {
        longPromptShot = true;
        await game.screenshot("web_long_prompt.png");
      }
      await game.answerWithKeys(current.state);
    }
    dialog = await game.waitForState((s) => s.modalVisible, {from: current.index + 1, what: "a dialog"});
    if (level < 20) {
      assert.equal(dialog.state.modalTitle, TEXTS.levelCompleteTitle);
      await game.press("Space");
    }
    from = dialog.index + 1;
  }
  assert.ok(longPromptShot, "the last levels showed a seven-line ledger");

  assert.equal(dialog.state.modalTitle, TEXTS.gameCompleteTitle);
  assert.deepEqual(dialog.state.modalLines, ["전체 점수 80 / 80"]);
  assert.equal(dialog.state.primaryLabel, "메인으로");
  assert.equal(await page.isVisible("#modal-secondary"), false);
  await game.screenshot("web_game_complete.png");

  const rows = (await game.readLog()).trim().split("\r\n");
  assert.equal(rows.length, 2);
  const row = rows[1].split(",");
  assert.equal(row[1], "completed");
  assert.deepEqual(row.slice(6), ["0", "80", "0", "0", "0", "80"]);

  // The game-complete dialog's button goes back to the menu and writes nothing more.
  await page.click("#modal-primary");
  await game.waitForState((s) => s.menuVisible, {from, what: "the menu"});
  assert.equal((await game.readLog()).trim().split("\r\n").length, 2);
  assert.deepEqual(game.errors, []);
});
