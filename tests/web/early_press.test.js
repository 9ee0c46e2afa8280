// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A press of the title menu made before the game has loaded is carried out once it has: on a
// slow line, where the menu stands on the screen before the page's scripts have run and long
// before the game has loaded, served Brotli or gzip only. Meanwhile the pressed button says that
// the game is getting ready, and a second press adds nothing.
"use strict";

const assert = require("node:assert/strict");
const test = require("./time_limit");
const {holdGameUntilReleased, openGame, sleep} = require("./game_page");

const WAITING = "준비하고 있습니다…";

// Runs before the page's scripts: the first display frame in which the start button stands on
// the screen, and whether the page's own script (app.js) had run by then.
function watchStartButton() {
  window.__startShown = null;
  const look = () => {
    const button = document.getElementById("start-button");
    if (button && button.getBoundingClientRect().height > 0 && button.offsetParent !== null) {
      const box = button.getBoundingClientRect();
      window.__startShown = {x: box.x + box.width / 2, y: box.y + box.height / 2, scriptsRan: Boolean(window.__zuntoGameUi)};
      return;
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

// A line that keeps the page's scripts back until `release()`: the menu is drawn without them,
// as it is on a slow line a while before they come.
function scriptsHeld() {
  let release;
  const released = new Promise((resolve) => {
    release = resolve;
  });
  return {hold: (urlPath) => (urlPath.endsWith(".js") ? released : null), release};
}

// One session row in the log, and the game's start taken once: the recorder sees every action
// that the game takes from the page.
async function startedOnce(game, playing) {
  await sleep(500);
  assert.deepEqual(await game.actions(), ["start"]);
  await game.focusCanvas();
  await game.press("Escape");
  await game.waitForState((s) => s.menuVisible, {from: playing.index + 1, what: "the menu again"});
  const rows = (await game.readLog()).trim().split("\r\n");
  assert.equal(rows.length, 2, "one session in the log");
  assert.match(rows[1], /^torvek_68_salimsem,stopped,/);
  assert.equal(await game.page.textContent("#start-button"), "시작하기");
}

for (const [host, codings] of [
  ["gzip only", ["gzip"]],
  ["Brotli", ["br", "gzip"]],
]) {
  test(`on a slow line served ${host}, a tap on 시작하기 as soon as it shows starts one game`, {timeout: 240000}, async (t) => {
    for (let run = 1; run <= 3; run++) {
      await t.test(`run ${run}`, async (r) => {
        const line = scriptsHeld();
        const game = await openGame(r, {
          codings,
          hold: line.hold,
          slowLine: true,
          hasTouch: true,
          waitUntil: "commit",
          initScript: watchStartButton,
        });
        const page = game.page;
        await page.waitForFunction(() => window.__startShown, null, {polling: 10, timeout: 30000});
        const shown = await page.evaluate(() => window.__startShown);
        assert.equal(shown.scriptsRan, false, "the menu stands before the page's scripts have run");
        await page.touchscreen.tap(shown.x, shown.y);
        assert.equal(await page.textContent("#start-button"), WAITING);
        // A second tap while the game gets ready adds nothing.
        await page.touchscreen.tap(shown.x, shown.y);
        line.release();

        const playing = await game.waitForQuestion(1, 1, 0, 30000);
        await startedOnce(game, playing);
        assert.deepEqual(game.errors, []);
      });
    }
  });
}

test("while the game loads after a press of 시작하기, the button says so and further presses add nothing", async (t) => {
  const game = await openGame(t, {initScript: holdGameUntilReleased});
  const page = game.page;
  await page.waitForFunction(() => typeof window.__releaseGame === "function");
  assert.equal(await page.textContent("#start-button"), "시작하기");
  await page.click("#start-button");
  assert.equal(await page.textContent("#start-button"), WAITING);
  assert.equal(await page.textContent("#guide-button"), "게임 안내");
  // Neither the same button nor the guide's queues a second action.
  await page.click("#start-button");
  await page.click("#guide-button");
  assert.equal(await page.textContent("#guide-button"), "게임 안내");
  await sleep(300);
  assert.equal(await page.textContent("#start-button"), WAITING, "still getting ready while the game is held back");

  await page.evaluate(() => window.__releaseGame());
  const playing = await game.waitForQuestion(1, 1, 0);
  await startedOnce(game, playing);
  assert.deepEqual(game.errors, []);
});

test("a press of 게임 안내 before the game has loaded opens the guide once it has", async (t) => {
  const game = await openGame(t, {initScript: holdGameUntilReleased});
  const page = game.page;
  await page.waitForFunction(() => typeof window.__releaseGame === "function");
  await page.click("#guide-button");
  assert.equal(await page.textContent("#guide-button"), WAITING);
  await page.click("#start-button");
  await page.evaluate(() => window.__releaseGame());
  const guide = await game.waitForState((s) => s.modalVisible, {what: "the guide"});
  assert.equal(guide.state.modalTitle, "게임 안내");
  await sleep(300);
  assert.deepEqual(await game.actions(), ["guide"]);
  assert.equal(await page.textContent("#guide-button"), "게임 안내");
  assert.deepEqual(game.errors, []);
});
