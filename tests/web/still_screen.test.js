// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A still screen costs the browser nothing: the game writes its canvas only when the picture
// changes, and still hands the page every new screen. The frames that write the canvas are
// counted by a spy on putImageData, the one call by which the game's frames reach the canvas
// (a frame that changed in several places makes one call for each, all in one task).
"use strict";

const assert = require("node:assert/strict");
const test = require("./time_limit");
const {embedOwnQueue, openGame, sleep} = require("./game_page");

function countCanvasWrites() {
  window.__salimCanvasWrites = 0;
  let inThisTask = false;
  const putImageData = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (!inThisTask) {
      inThisTask = true;
      window.__salimCanvasWrites += 1;
      queueMicrotask(() => {
        inThisTask = false;
      });
    }
    return putImageData.apply(this, args);
  };
}

const canvasWrites = (game) => game.page.evaluate(() => window.__salimCanvasWrites);

test("the canvas is written once a screen and when the focus moves, never while the screen stands still", async (t) => {
  const game = await openGame(t, {initScript: countCanvasWrites});
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await sleep(300);
  const onMenu = await canvasWrites(game);
  assert.ok(onMenu >= 1, "the title screen reached the canvas");
  await sleep(1500);
  assert.equal(await canvasWrites(game), onMenu, "no writes while the title menu stands still");

  await game.page.click("#start-button");
  const question = await game.waitForQuestion(1, 1, 0);
  await sleep(300);
  const onPlay = await canvasWrites(game);
  assert.ok(onPlay > onMenu, "the play screen reached the canvas");
  await sleep(1500);
  assert.equal(await canvasWrites(game), onPlay, "no writes while the question stands still");
  assert.equal(await game.stateCount(), question.index + 1, "nothing new for the page either");

  // An arrow key moves the focus ring: one more write, and the page's texts stay as they were.
  await game.focusCanvas();
  await game.press("ArrowRight");
  await sleep(500);
  assert.equal(await canvasWrites(game), onPlay + 1);
  assert.equal(await game.stateCount(), question.index + 1);
  assert.deepEqual(game.errors, []);
});

test("an action that a host page queues while the title has stood still is taken without any input", async (t) => {
  const game = await openGame(t);
  const menu = await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await game.page.evaluate(embedOwnQueue);
  // Long past the half second after which a still screen's loop sleeps.
  await sleep(5000);
  assert.equal(await game.stateCount(), menu.index + 1, "the title stood still");
  await game.page.evaluate(() => window.__hostQueue.push("start"));
  await game.waitForQuestion(1, 1, menu.index + 1);
  assert.deepEqual(await game.actions(), ["start"]);

  // And again on the play screen, once it has stood still: the guide is not offered there, so
  // the action is taken and dropped, and the queue is empty again.
  await sleep(2000);
  const onPlay = await game.stateCount();
  await game.page.evaluate(() => window.__hostQueue.push("guide"));
  await game.page.waitForFunction(() => window.__hostQueue.length === 0, null, {timeout: 10000});
  assert.deepEqual(await game.actions(), ["start", "guide"]);
  assert.equal(await game.stateCount(), onPlay);
  assert.deepEqual(game.errors, []);
});
