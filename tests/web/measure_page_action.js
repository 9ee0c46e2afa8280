// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Measures how soon the game takes an action that a host page queues for consumeAction while the
// title screen stands still and the game's loop sleeps, with no input event to wake it: from the
// moment "start" is queued to the first play screen handed to the page, over N tries (default
// 20). The host page is one of its own (embedOwnQueue in game_page.js). Between two tries Escape
// goes back to the title, which then stands still long enough for the loop to sleep again, for a
// while of its own each time, so that the tries fall at all points of the sleeping loop's watch.
// Not a test (the figure depends on the machine). Usage: node measure_page_action.js [N]
"use strict";

const {embedOwnQueue, openGame, sleep} = require("./game_page");

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

async function main() {
  const tries = Number(process.argv[2] || 20);
  const cleanups = [];
  const t = {after: (fn) => cleanups.push(fn)};
  try {
    // The reminder to keep the records, due after ten games, would take the keyboard from the
    // game; it is switched off as its own switch does.
    const game = await openGame(t, {initScript: () => localStorage.setItem("salimsem-keep", JSON.stringify({off: true}))});
    let menu = await game.waitForState((s) => s.menuVisible, {what: "the menu"});
    await game.page.evaluate(embedOwnQueue);
    const delays = [];
    for (let run = 1; run <= tries; run++) {
      // The loop sleeps half a second after the screen last changed.
      await sleep(1000 + Math.random() * 500);
      const queuedAt = await game.page.evaluate(() => {
        window.__hostQueue.push("start");
        return performance.now();
      });
      const playing = await game.waitForQuestion(1, 1, menu.index + 1);
      const delay = (await game.states())[playing.index].at - queuedAt;
      delays.push(delay);
      process.stderr.write(`try ${run}: ${delay.toFixed(1)} ms\n`);
      await game.focusCanvas();
      await game.press("Escape");
      menu = await game.waitForState((s) => s.menuVisible, {from: playing.index + 1, what: "the menu again"});
    }
    console.log(
      `queued "start" to the first play screen, ${tries} tries: median ${median(delays).toFixed(1)} ms, ` +
        `max ${Math.max(...delays).toFixed(1)} ms, min ${Math.min(...delays).toFixed(1)} ms`
    );
  } finally {
    for (const fn of cleanups.reverse()) {
      await fn();
    }
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
