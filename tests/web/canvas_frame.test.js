// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's frames reach the canvas through its own path: the pixels it draws, opaque and in
// the right colours, on every kind of screen, and the focus ring's change without the rest.
"use strict";

const assert = require("node:assert/strict");
const test = require("./time_limit");
const {openGame, sleep} = require("./game_page");

// The game's background colour and the white of the question board (content/constants.h).
const BACKGROUND = [249, 248, 252, 255];
const WHITE = [255, 255, 255, 255];

// How many pixels of the whole canvas are not fully opaque, and the colours of a few places.
function canvasSummary(points) {
  const canvas = document.getElementById("canvas");
  const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
  let seeThrough = 0;
  for (let i = 3; i < data.length; i += 4) {
    if (data[i] !== 255) {
      seeThrough += 1;
    }
  }
  const colours = points.map(([x, y]) => Array.from(data.slice((y * canvas.width + x) * 4, (y * canvas.width + x) * 4 + 4)));
  return {size: [canvas.width, canvas.height], seeThrough, colours};
}

async function summary(game, points) {
  await sleep(200);
  return game.page.evaluate(canvasSummary, points);
}

test("every screen reaches the canvas opaque and in the game's colours", async (t) => {
  const game = await openGame(t);
  const menu = await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  const onMenu = await summary(game, [[5, 5], [720, 890]]);
  assert.deepEqual(onMenu.size, [1440, 900]);
  assert.equal(onMenu.seeThrough, 0, "the title screen is opaque");
  assert.deepEqual(onMenu.colours, [BACKGROUND, BACKGROUND]);

  await game.page.click("#start-button");
  const question = await game.waitForQuestion(1, 1, menu.index + 1);
  const board = question.state.contentBlocks[0];
  const inBoard = [Math.round(board.x + 4), Math.round(board.y + 4)];
  const onPlay = await summary(game, [[5, 5], inBoard]);
  assert.equal(onPlay.seeThrough, 0, "the play screen is opaque");
  assert.deepEqual(onPlay.colours, [BACKGROUND, WHITE]);

  await game.focusCanvas();
  await game.answerWithKeys(question.state, {wrong: true, goOn: false});
  await game.waitForState((s) => s.toastText !== "", {from: question.index + 1, what: "the feedback"});
  assert.equal((await summary(game, [])).seeThrough, 0, "the feedback screen is opaque");

  await game.press("Escape");
  const back = await game.waitForState((s) => s.menuVisible, {from: question.index + 1, what: "the menu again"});
  await game.focusCanvas();
  await game.press("KeyI");
  await game.waitForState((s) => s.modalVisible, {from: back.index + 1, what: "the guide"});
  const onGuide = await summary(game, [[5, 5]]);
  assert.equal(onGuide.seeThrough, 0, "the guide's backdrop is opaque");
  assert.deepEqual(game.errors, []);
});

test("a moved focus ring writes its answers' boxes and leaves the rest of the canvas alone", async (t) => {
  const game = await openGame(t);
  const menu = await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await game.page.click("#start-button");
  await game.waitForQuestion(1, 1, menu.index + 1);
  await sleep(300);
  // A mark painted over the corner stays unless the game writes the whole canvas again.
  await game.page.evaluate(() => {
    const context = document.getElementById("canvas").getContext("2d");
    context.fillStyle = "rgb(1, 2, 3)";
    context.fillRect(0, 0, 4, 4);
  });
  await game.focusCanvas();
  await game.press("ArrowRight");
  await sleep(400);
  assert.deepEqual(await game.canvasPixel(1, 1), [1, 2, 3, 255], "the corner was not written again");
  const onPlay = await summary(game, []);
  assert.equal(onPlay.seeThrough, 0);
  assert.deepEqual(game.errors, []);
});
