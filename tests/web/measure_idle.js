// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Measures how busy the page's main thread is while the browser version shows a still screen:
// the title menu, then the play screen, each for N seconds (default 10), from Chrome's own
// TaskDuration metric. Run by scripts/measure_idle.sh; not a test (the figure depends on the
// machine). Usage: node measure_idle.js [SECONDS]
"use strict";

const {openGame, sleep} = require("./game_page");

async function busyShare(page, seconds) {
  const client = await page.context().newCDPSession(page);
  await client.send("Performance.enable");
  const read = async () => {
    const {metrics} = await client.send("Performance.getMetrics");
    const value = (name) => metrics.find((m) => m.name === name).value;
    return {task: value("TaskDuration"), at: value("Timestamp")};
  };
  const start = await read();
  await sleep(seconds * 1000);
  const end = await read();
  await client.detach();
  return (100 * (end.task - start.task)) / (end.at - start.at);
}

async function main() {
  const seconds = Number(process.argv[2] || 10);
  const cleanups = [];
  const t = {after: (fn) => cleanups.push(fn)};
  try {
    const game = await openGame(t);
    await game.waitForState((s) => s.menuVisible, {what: "the menu"});
    await sleep(1000);
    console.log(`browser title menu:      main thread busy ${(await busyShare(game.page, seconds)).toFixed(2)} %`);
    const from = await game.stateCount();
    await game.page.click("#start-button");
    await game.waitForState((s) => s.hudVisible, {from, what: "the play screen"});
    await sleep(1000);
    console.log(`browser play screen:     main thread busy ${(await busyShare(game.page, seconds)).toFixed(2)} %`);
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
