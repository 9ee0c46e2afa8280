// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Measures how long salimsem-report's page of a very large log takes to open in Chromium: writes
// a session log of about MB megabytes (one game every seven minutes from 2000 on), makes its
// report with the native salimsem-report, and opens the page N times, printing the times from
// navigation to its load event, the table's rows and its line about the rest. Not a test (the
// figures depend on the machine).
//
// Usage: node measure_report_open.js [--mb MB] [--runs N]   (defaults 200 and 3)
// Needs the native build (build/ci/bin/salimsem-report, or SALIM_REPORT pointing at it).
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const {execFileSync} = require("node:child_process");
const {chromium} = require("playwright-core");
const {CHROMIUM, BROWSER_ARGS} = require("./game_page");

const ROOT = path.resolve(__dirname, "../..");
const REPORT = path.resolve(process.env.SALIM_REPORT || path.join(ROOT, "build/ci/bin/salimsem-report"));

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 ? Number(process.argv[at + 1]) : fallback;
}

function iso(date) {
  return date.toISOString().slice(0, 19);
}

async function main() {
  const megabytes = option("--mb", 200);
  const runs = option("--runs", 3);
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "salimsem-report-open-"));
  try {
    const log = path.join(work, "torvek_68_salimsem_sessions.csv");
    const out = fs.openSync(log, "w");
    let size = 0;
    let rows = 0;
    let at = Date.UTC(2000, 0, 1, 9);
    let chunk = [
      "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,correct_actions,wrong_actions,hints_used,restarts,score",
    ];
    while (size < megabytes * 1024 * 1024) {
      const row = `torvek_68_salimsem,stopped,${iso(new Date(at))},${iso(new Date(at + 300000))},300,ko,0,10,5,0,0,10`;
      chunk.push(row);
      size += row.length + 2;
      rows += 1;
      at += 7 * 60000;
      if (chunk.length >= 10000) {
        fs.writeSync(out, chunk.join("\r\n") + "\r\n");
        chunk = [];
      }
    }
    fs.writeSync(out, chunk.length ? chunk.join("\r\n") + "\r\n" : "");
    fs.closeSync(out);
    const page = path.join(work, "report.html");
    const began = Date.now();
    execFileSync(REPORT, [log, "-o", page], {stdio: ["ignore", "ignore", "ignore"]});
    console.log(`log: ${rows} rows, ${(fs.statSync(log).size / 1048576).toFixed(1)} MiB; report made in ${Date.now() - began} ms, ${(fs.statSync(page).size / 1024).toFixed(1)} KiB`);

    const browser = await chromium.launch({executablePath: CHROMIUM, args: BROWSER_ARGS});
    try {
      const tab = await browser.newPage();
      const times = [];
      for (let run = 0; run < runs; run++) {
        const start = Date.now();
        await tab.goto("file://" + page, {waitUntil: "load"});
        times.push(Date.now() - start);
      }
      const tableRows = await tab.evaluate(() => document.querySelectorAll("table tr").length);
      const note = await tab.evaluate(
        () => Array.from(document.querySelectorAll("p")).map((p) => p.textContent).find((text) => /CSV/.test(text)) || ""
      );
      console.log(`opened in ${times.join(", ")} ms; ${tableRows} table rows; "${note}"`);
    } finally {
      await browser.close();
    }
  } finally {
    fs.rmSync(work, {recursive: true, force: true});
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
