// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The game must play on when the page's bridge object is missing or broken.
"use strict";

const assert = require("node:assert/strict");
const test = require("./time_limit");
const {openGame} = require("./game_page");

// A point inside the question board, which is white on the play screen and background-coloured
// on the title screen.
const BOARD_POINT = [720, 300];
const BACKGROUND = [249, 248, 252, 255];
const WHITE = [255, 255, 255, 255];

// Keeps the page from installing its bridge: `window.__zuntoGameUi` reads as `bridge` (built
// in the page) whatever the page assigns to it.
function pinBridge(makeBridge) {
  return `(${function (make) {
    window.__bridgeCalls = 0;
    const bridge = make();
    Object.defineProperty(window, "__zuntoGameUi", {
      configurable: false,
      get() {
        return bridge;
      },
      set() {},
    });
  }})(${makeBridge})`;
}

const cases = [
  {name: "absent", makeBridge: () => undefined},
  {
    name: "with methods that throw",
    makeBridge: () => {
      const fail = () => {
        window.__bridgeCalls += 1;
        throw new Error("broken page");
      };
      return {consumeAction: fail, setState: fail, focusCanvas: fail};
    },
  },
];

for (const c of cases) {
  test(`with the bridge object ${c.name} the game keeps running`, async (t) => {
    const game = await openGame(t, {record: false, initScript: pinBridge(c.makeBridge)});
    const page = game.page;
    // The game is up once its canvas is painted.
    await page.waitForFunction(
      (point) => {
        const data = document.getElementById("canvas").getContext("2d").getImageData(point[0], point[1], 1, 1).data;
        return data[3] === 255;
      },
      BOARD_POINT,
      {timeout: 20000}
    );
    assert.deepEqual(await game.canvasPixel(...BOARD_POINT), BACKGROUND);

    // Frames go on: a key pressed on the canvas starts the game, and its board appears.
    await game.focusCanvas();
    await game.press("Space");
    await page.waitForFunction(
      (point) => document.getElementById("canvas").getContext("2d").getImageData(point[0], point[1], 1, 1).data[1] === 255,
      BOARD_POINT,
      {timeout: 10000}
    );
    assert.deepEqual(await game.canvasPixel(...BOARD_POINT), WHITE);

    if (c.name !== "absent") {
      // consumeAction is asked once per frame, and keeps being asked although it throws.
      const calls = await page.evaluate(() => window.__bridgeCalls);
      await page.waitForFunction((before) => window.__bridgeCalls > before + 10, calls, {timeout: 10000});
    }
    // Escape leaves the game: the board is gone again.
    await game.press("Escape");
    await page.waitForFunction(
      (point) => document.getElementById("canvas").getContext("2d").getImageData(point[0], point[1], 1, 1).data[1] === 248,
      BOARD_POINT,
      {timeout: 10000}
    );
    assert.deepEqual(game.errors, []);
  });
}
