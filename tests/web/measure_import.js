// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Measures 기록 가져오기 with large answer logs made in the page (large_import.js): for each
// size, the longest task of the main thread from the file being handed over to the last text of
// the status line (PerformanceObserver's long tasks, 50 ms and over), how many tasks passed
// 100 ms, and the whole import's time. Each size is brought into a new page. Not a test (the
// figures depend on the machine).
//
// Usage: node measure_import.js [ROWS …]   (default 110000 1000000)
"use strict";

const {openGame} = require("./game_page");
const {makeAnswerFile, importMadeFile, openRecords} = require("./large_import");

// Runs before the page: every long task into window.__longTasks.
function watchLongTasks() {
  window.__longTasks = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      window.__longTasks.push({start: entry.startTime, duration: entry.duration});
    }
  }).observe({type: "longtask", buffered: true});
}

async function measure(rows) {
  const cleanups = [];
  const t = {after: (fn) => cleanups.push(fn)};
  try {
    const game = await openGame(t, {initScript: watchLongTasks});
    const page = game.page;
    await openRecords(page);
    const bytes = await page.evaluate(makeAnswerFile, {count: rows, firstHour: 0});
    const {status, started, ended} = await importMadeFile(page);
    const tasks = await page.evaluate(
      ({from, to}) => window.__longTasks.filter((task) => task.start + task.duration >= from && task.start <= to),
      {from: started, to: ended}
    );
    const longest = tasks.reduce((most, task) => Math.max(most, task.duration), 0);
    return {
      rows,
      megabytes: (bytes / 1e6).toFixed(1),
      status,
      totalSeconds: ((ended - started) / 1000).toFixed(2),
      longestMs: Math.round(longest),
      over100: tasks.filter((task) => task.duration > 100).length,
      longTasks: tasks.length,
      worst: tasks
        .sort((a, b) => b.duration - a.duration)
        .slice(0, 5)
        .map((task) => `${Math.round(task.duration)} ms at ${((task.start - started) / 1000).toFixed(2)} s`),
    };
  } finally {
    for (const cleanup of cleanups.reverse()) {
      await cleanup();
    }
  }
}

async function main() {
  const sizes = process.argv.slice(2).map(Number);
  for (const rows of sizes.length > 0 ? sizes : [110000, 1000000]) {
    const result = await measure(rows);
    console.log(
      `${result.rows} rows (${result.megabytes} MB): import ${result.totalSeconds} s, longest task ` +
        `${result.longestMs} ms, ${result.over100} of ${result.longTasks} long tasks over 100 ms — ${result.status}`
    );
    console.log(`  longest: ${result.worst.join(", ")}`);
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
