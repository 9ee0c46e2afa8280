// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Measures a first visit to the browser version, as the server sees it and as the player does.
// The bytes are counted at the server, headers included, for every request of the visit: the
// page's and its service worker's alike, up to the first question and then until the worker has
// kept its offline copy. Each of four hosts is visited: Brotli or gzip only, with validators
// (ETag, Last-Modified: a browser asking again gets a short 304) or without (it can only fetch a
// file whole again). The times are from the navigation to the start button being shown and to the
// first question, with the long tasks (over 50 ms) of the main thread on the way. Not a test (the
// figures depend on the machine): medians of N runs.
//
// Usage: node measure_load.js [--runs N] [--slow] [--hosts br,gzip,br-plain,gzip-plain]
//                             [--files] [FOLDER]
//   --runs N   visits per host (default 5); the table shows medians
//   --slow     a slow 4G line and a phone four times slower than this machine (Lighthouse's
//              mobile preset: 150 ms, 1.6 Mbit/s, CPU × 4) for the page, through Chrome's own
//              emulation; service workers are blocked then, as the emulation cannot reach them
//              (the worker starts its downloads only after the first question, which the runs
//              at full speed check: see "by worker before")
//   --hosts    which hosts (default all four; "-plain" sends no validators)
//   --files    each file's bytes and answers in the first visit to each host
//   --open-records  instead of the first question, the time from a press of 내 기록 on the title
//              (the game loaded) to its dialog open, its module fetched then (first visit)
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const {chromium} = require("playwright-core");
const {serve} = require("./static_server");
const {WEB_DIR} = require("./game_page");

const CHROMIUM = process.env.SALIM_CHROMIUM || "/usr/bin/chromium";
const ARGS = [
  "--headless",
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

const HOSTS = {
  br: {codings: ["br", "gzip"], validators: true},
  gzip: {codings: ["gzip"], validators: true},
  "br-plain": {codings: ["br", "gzip"], validators: false},
  "gzip-plain": {codings: ["gzip"], validators: false},
};

// How long the server must have been quiet, after the worker has become active, for the visit to
// count as over.
const QUIET_MS = 1500;

function parseArguments(argv) {
  const options = {runs: 5, slow: false, hosts: Object.keys(HOSTS), files: false, openRecords: false, folder: WEB_DIR};
  for (let i = 0; i < argv.length; i++) {
    const argument = argv[i];
    if (argument === "--runs") {
      options.runs = Number(argv[++i]);
    } else if (argument === "--open-records") {
      options.openRecords = true;
    } else if (argument === "--slow") {
      options.slow = true;
    } else if (argument === "--hosts") {
      options.hosts = argv[++i].split(",");
    } else if (argument === "--files") {
      options.files = true;
    } else if (!argument.startsWith("--")) {
      options.folder = path.resolve(argument);
    } else {
      throw new Error(`unknown option ${argument}`);
    }
  }
  for (const host of options.hosts) {
    if (!HOSTS[host]) {
      throw new Error(`unknown host ${host} (${Object.keys(HOSTS).join(", ")})`);
    }
  }
  if (!(options.runs >= 1)) {
    throw new Error("--runs takes a number of at least 1");
  }
  return options;
}

// Runs in the page before its own scripts: the first display frames in which the start button and
// the first question stand on the screen, and the long tasks.
function watchPage() {
  window.__measure = {longTasks: []};
  try {
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        window.__measure.longTasks.push({start: entry.startTime, duration: entry.duration});
      }
    }).observe({type: "longtask", buffered: true});
  } catch (error) {
    // No long task timing in this browser.
  }
  const look = () => {
    const m = window.__measure;
    const button = document.getElementById("start-button");
    if (m.shown === undefined && button && button.getBoundingClientRect().height > 0 && button.offsetParent !== null) {
      m.shown = performance.now();
    }
    if (m.question === undefined && document.querySelectorAll(".block").length === 5) {
      m.question = performance.now();
    }
    if (m.question === undefined) {
      requestAnimationFrame(look);
    }
  };
  requestAnimationFrame(look);
}

async function quietServer(exchanges, since) {
  for (;;) {
    const last = exchanges.reduce((latest, exchange) => Math.max(latest, exchange.end), since);
    const wait = last + QUIET_MS - Date.now();
    if (wait <= 0) {
      return;
    }
    await new Promise((resolve) => setTimeout(resolve, wait));
  }
}

// The time from a press of 내 기록 to its dialog open, in the page's own clock (ms).
function pressRecords() {
  return new Promise((resolve) => {
    const start = performance.now();
    document.getElementById("records-button").click();
    const check = () => {
      const dialog = document.getElementById("records-dialog");
      if (dialog && dialog.open) {
        resolve(performance.now() - start);
      } else {
        requestAnimationFrame(check);
      }
    };
    check();
  });
}

async function visit(folder, host, slow, openRecords = false) {
  const exchanges = [];
  const {server, origin} = await serve(folder, [], null, host.codings, null, {
    validators: host.validators,
    exchanges,
  });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "salimsem-measure-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: ARGS,
    viewport: {width: 1440, height: 900},
    serviceWorkers: slow ? "block" : "allow",
  });
  try {
    const page = context.pages()[0] || (await context.newPage());
    if (slow) {
      const client = await context.newCDPSession(page);
      await client.send("Network.enable");
      await client.send("Network.emulateNetworkConditions", {
        offline: false,
        latency: 150,
        downloadThroughput: (1.6 * 1024 * 1024) / 8,
        uploadThroughput: (750 * 1024) / 8,
      });
      await client.send("Emulation.setCPUThrottlingRate", {rate: 4});
    }
    await page.addInitScript(watchPage);
    await page.goto(origin + "/", {waitUntil: "commit"});
    await page.waitForFunction(() => window.__measure && window.__measure.shown !== undefined, null, {polling: 50});
    await page.waitForSelector("#loading", {state: "hidden"});
    if (openRecords) {
      return {opened: await page.evaluate(pressRecords)};
    }
    await page.click("#start-button");
    await page.waitForFunction(() => window.__measure.question !== undefined, null, {polling: 50});
    const seen = await page.evaluate(() => ({origin: performance.timeOrigin, ...window.__measure}));
    const questionAt = seen.origin + seen.question;
    let workerActive = false;
    if (!slow) {
      // The offline copy is part of the visit's cost: it is waited for, and then for the server
      // to fall quiet.
      workerActive = await page.evaluate(
        () =>
          new Promise((resolve) => {
            navigator.serviceWorker.ready.then(
              (registration) => {
                const worker = registration.active;
                if (worker.state === "activated") {
                  resolve(true);
                } else {
                  worker.addEventListener("statechange", () => worker.state === "activated" && resolve(true));
                }
              },
              () => resolve(false)
            );
            setTimeout(() => resolve(false), 30000);
          })
      );
      await quietServer(exchanges, Date.now());
    }
    const before = exchanges.filter((exchange) => exchange.end <= questionAt);
    const longTasks = seen.longTasks.filter((task) => task.start < seen.question);
    return {
      shown: seen.shown,
      question: seen.question,
      before,
      all: [...exchanges],
      workerActive,
      longTasks,
    };
  } finally {
    await context.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

const kib = (bytes) => (bytes / 1024).toFixed(1);
const sum = (list) => list.reduce((total, exchange) => total + exchange.wire, 0);

function fileTable(name, result) {
  const files = new Map();
  for (const exchange of result.all) {
    const key = exchange.path + (exchange.byWorker ? " (worker)" : "");
    const entry = files.get(key) || {bytes: 0, answers: [], before: true};
    entry.bytes += exchange.wire;
    entry.answers.push(exchange.status);
    entry.before = entry.before && result.before.includes(exchange);
    files.set(key, entry);
  }
  console.log(`\n${name}, first visit: every answer of the server`);
  for (const [file, entry] of [...files.entries()].sort((a, b) => b[1].bytes - a[1].bytes)) {
    console.log(
      `  ${kib(entry.bytes).padStart(7)} KiB  ${entry.answers.join(",").padEnd(8)} ${entry.before ? "before" : "after "}  ${file}`
    );
  }
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const rows = [];
  if (options.openRecords) {
    for (const name of options.hosts) {
      const times = [];
      for (let run = 1; run <= options.runs; run++) {
        times.push((await visit(options.folder, HOSTS[name], options.slow, true)).opened);
        process.stderr.write(`${name} run ${run}: 내 기록 open ${times[times.length - 1].toFixed(0)} ms after the press\n`);
      }
      console.log(`${name}: 내 기록 opens ${median(times).toFixed(0)} ms after the press (median of ${times.length})`);
    }
    return;
  }
  for (const name of options.hosts) {
    const results = [];
    for (let run = 1; run <= options.runs; run++) {
      const result = await visit(options.folder, HOSTS[name], options.slow);
      results.push(result);
      process.stderr.write(
        `${name} run ${run}: start button ${result.shown.toFixed(0)} ms, first question ${result.question.toFixed(0)} ms, ` +
          `${kib(sum(result.before))} KiB before it, ${kib(sum(result.all))} KiB in all` +
          result.longTasks.map((task) => `, a long task of ${task.duration.toFixed(0)} ms at ${task.start.toFixed(0)} ms`).join("") +
          "\n"
      );
    }
    if (options.files) {
      fileTable(name, results[0]);
    }
    const of = (pick) => median(results.map(pick));
    rows.push([
      name,
      kib(of((r) => sum(r.before))),
      String(of((r) => r.before.length)),
      String(of((r) => r.before.filter((e) => e.byWorker).length)),
      options.slow ? "-" : kib(of((r) => sum(r.all))),
      options.slow ? "-" : String(of((r) => r.all.filter((e) => e.status === 304).length)),
      options.slow ? "-" : `${results.filter((r) => r.workerActive).length}/${results.length}`,
      of((r) => r.shown).toFixed(0),
      of((r) => r.question).toFixed(0),
      String(of((r) => r.longTasks.length)),
      of((r) => Math.max(0, ...r.longTasks.map((task) => task.duration))).toFixed(0),
    ]);
  }
  const header = [
    "host",
    "KiB to 1st q",
    "requests",
    "by worker before",
    "KiB in all",
    "304s",
    "offline copy",
    "start button ms",
    "1st question ms",
    "long tasks",
    "longest ms",
  ];
  const widths = header.map((title, column) => Math.max(title.length, ...rows.map((row) => row[column].length)));
  const line = (cells) => cells.map((cell, column) => (column === 0 ? cell.padEnd(widths[column]) : cell.padStart(widths[column]))).join("  ");
  console.log(
    `\n${options.slow ? "Slow 4G (150 ms, 1.6 Mbit/s) and CPU × 4, service workers blocked" : "Full speed, service workers allowed"}; ` +
      `medians of ${options.runs} run(s); bytes at the server, headers included\n`
  );
  console.log(line(header));
  for (const row of rows) {
    console.log(line(row));
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
