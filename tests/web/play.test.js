// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Playing the browser version with the mouse and the keyboard, through a level to the next and
// back to the menu, and the session log that this leaves.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const test = require("./time_limit");
const {openGame, rightAnswer, sleep, TEXTS} = require("./game_page");

// The centre of the page's text block of answer `option` (0 to 3), in page coordinates: the
// block lies exactly over the canvas button that takes the press.
async function answerCentre(game, option) {
  const box = await game.page.locator(".block").nth(option + 1).boundingBox();
  return {x: box.x + box.width / 2, y: box.y + box.height / 2};
}

// Presses the centre of answer `option` with the mouse or a finger.
const PRESSES = {
  mouse: (game, point) => game.page.mouse.click(point.x, point.y),
  touch: (game, point) => game.page.touchscreen.tap(point.x, point.y),
};

for (const input of Object.keys(PRESSES)) {
  test(`a ${input} press on an answer of the scaled canvas is judged; its message goes with the next question`, async (t) => {
    // A window of another shape than the game: the canvas is scaled down and has bands above
    // and below it, so a press is placed correctly only when the page's offsets are used.
    const game = await openGame(t, {viewport: {width: 1200, height: 1000}, hasTouch: input === "touch"});
    await game.waitForState((s) => s.menuVisible, {what: "the menu"});
    await game.page.click("#start-button");
    let current = await game.waitForQuestion(1, 1, 0);

    const cases = [
      {question: 1, right: true, message: TEXTS.correct},
      {question: 2, right: false, message: TEXTS.wrong},
    ];
    for (const c of cases) {
      const options = current.state.contentBlocks.slice(1).map((block) => block.text);
      const right = options.indexOf(rightAnswer(current.state.contentBlocks[0].text));
      const chosen = c.right ? right : (right + 3) % 4;
      // A press within half a second of a new question is taken for the second half of a
      // double press and ignored; a player looks first.
      await sleep(600);
      await PRESSES[input](game, await answerCentre(game, chosen));

      const feedback = await game.waitForState((s) => s.toastText !== "", {
        from: current.index + 1,
        what: "the feedback message",
      });
      assert.equal(feedback.state.toastText, c.message);
      assert.equal(await game.page.textContent("#toast"), c.message);
      assert.equal(await game.page.isVisible("#toast"), true);
      if (c.question === 1 && input === "mouse") {
        await game.screenshot("web_feedback.png");
      }

      // A right answer's message stays for one second of frames; the next question replaces it.
      // A wrong answer's waits for the player, whose press on the canvas goes on.
      if (!c.right) {
        await game.waitForNextQuestionButton();
        await PRESSES[input](game, await answerCentre(game, chosen));
      }
      current = await game.waitForQuestion(1, c.question + 1, feedback.index + 1);
      const shown = await game.states();
      t.diagnostic(`message shown for ${Math.round(shown[current.index].at - shown[feedback.index].at)} ms`);
      assert.equal(await game.page.isVisible("#toast"), false);
      assert.deepEqual(current.state.rightLines, ["점수 1"]);
    }
    assert.deepEqual(game.errors, []);
  });
}

test("keyboard play finishes a level, goes on to the next and back to the menu, leaving one stopped row", async (t) => {
  const game = await openGame(t);
  const page = game.page;
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await game.focusCanvas();
  await game.press("Enter");
  let start = await game.waitForQuestion(1, 1, 0);

  // Level 1, all by keyboard, every answer right.
  let dialog = await game.playLevelWithKeys(1, start.state, start.index);
  assert.equal(dialog.state.modalTitle, TEXTS.levelCompleteTitle);
  assert.deepEqual(dialog.state.modalLines, ["이번 단계 점수 4 / 4"]);
  assert.equal(await page.isVisible("#modal"), true);
  assert.equal(await page.textContent("#modal-primary"), "다음 단계");
  assert.equal(await page.textContent("#modal-secondary"), "메인으로");
  // The dialog's main button has the keyboard focus, so Return presses it.
  assert.equal(await page.evaluate(() => document.activeElement.id), "modal-primary");
  await game.screenshot("web_level_complete.png");
  await game.press("Enter");

  start = await game.waitForQuestion(2, 1, dialog.index + 1);
  assert.deepEqual(start.state.rightLines, ["점수 0"]);
  assert.equal(await page.evaluate(() => document.activeElement.id), "canvas");
  dialog = await game.playLevelWithKeys(2, start.state, start.index);
  assert.equal(dialog.state.modalTitle, TEXTS.levelCompleteTitle);

  await page.click("#modal-secondary");
  await game.waitForState((s) => s.menuVisible, {from: dialog.index + 1, what: "the menu"});
  assert.equal(await page.isVisible("#menu"), true);
  assert.equal(await page.isVisible("#modal"), false);

  const log = await game.readLog();
  const rows = log.split("\r\n");
  assert.equal(rows.length, 3, "header, one row and the final line end");
  assert.equal(
    rows[0],
    "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,correct_actions,wrong_actions,hints_used,restarts,score"
  );
  const row = rows[1].split(",");
  assert.deepEqual([row[0], row[1], row[5]], ["torvek_68_salimsem", "stopped", "ko"]);
  assert.deepEqual(row.slice(6), ["0", "8", "0", "0", "0", "8"]);

  // The page's menu offers the same file for download.
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#download-button")]);
  assert.equal(download.suggestedFilename(), "torvek_68_salimsem_sessions.csv");
  assert.equal(fs.readFileSync(await download.path(), "utf8"), log);

  // The row is kept in the browser's storage and is there again after a reload.
  await game.logSaved();
  await page.reload();
  await game.waitForState((s) => s.menuVisible, {what: "the menu after the reload"});
  assert.equal(await game.readLog(), log);
  assert.deepEqual(game.errors, []);
});

test("the download button says so when there is no log yet", async (t) => {
  const game = await openGame(t);
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  let downloads = 0;
  game.page.on("download", () => downloads++);
  await game.page.click("#download-button");
  // The store is read before the answer is given.
  await game.page.waitForFunction(() => document.getElementById("download-status").textContent !== "");
  assert.match(await game.page.textContent("#download-status"), /아직 저장된 기록이 없습니다/);
  assert.equal(downloads, 0);
});
