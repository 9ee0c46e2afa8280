// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Measures a first visit to the browser version: the bytes that cross the wire from the
// navigation to the first question (the page served compressed, as scripts/serve_web.py serves
// it), each file's share, and the times from the navigation to the first and the largest paint,
// to the start button being shown, to the game taking it, and to the first question. Not a test (the figures depend on the
// machine). Usage: node measure_load.js [RUNS] [FOLDER]; ENCODINGS=gzip limits the codings the
// server sends, SLOW=1 emulates a slow 4G line and a slow phone.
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

async function visit(origin) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "salimsem-measure-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: ARGS,
    viewport: {width: 1440, height: 900},
  });
  try {
    const page = context.pages()[0] || (await context.newPage());
    const client = await context.newCDPSession(page);
    await client.send("Network.enable");
    if (process.env.SLOW) {
      // Lighthouse's mobile preset: a slow 4G line (150 ms, 1.6 Mbit/s) and a phone four times
      // slower than this machine.
      await client.send("Network.emulateNetworkConditions", {
        offline: false,
        latency: 150,
        downloadThroughput: (1.6 * 1024 * 1024) / 8,
        uploadThroughput: (750 * 1024) / 8,
      });
      await client.send("Emulation.setCPUThrottlingRate", {rate: 4});
    }
    const urls = new Map();
    const bytes = new Map();
    client.on("Network.responseReceived", (event) => urls.set(event.requestId, event.response.url));
    client.on("Network.loadingFinished", (event) => {
      const url = urls.get(event.requestId) || "?";
      bytes.set(url, (bytes.get(url) || 0) + event.encodedDataLength);
    });
    // The first display frame in which the start button has a place on the screen.
    await page.addInitScript(() => {
      const look = () => {
        const button = document.getElementById("start-button");
        if (button && button.getBoundingClientRect().height > 0 && button.offsetParent !== null) {
          window.__startButtonShown = performance.now();
        } else {
          requestAnimationFrame(look);
        }
      };
      requestAnimationFrame(look);
    });
    await page.goto(origin + "/", {waitUntil: "commit"});
    await page.waitForFunction(() => window.__startButtonShown !== undefined);
    const shown = await page.evaluate(() => window.__startButtonShown);
    await page.waitForSelector("#loading", {state: "hidden"});
    const ready = await page.evaluate(() => performance.now());
    await page.click("#start-button");
    await page.waitForFunction(() => document.querySelectorAll(".block").length === 5);
    const question = await page.evaluate(() => performance.now());
    const paints = await page.evaluate(
      () =>
        new Promise((resolve) => {
          const fcp = performance.getEntriesByName("first-contentful-paint")[0];
          new PerformanceObserver((list) => {
            const entries = list.getEntries();
            resolve({fcp: fcp ? fcp.startTime : NaN, lcp: entries[entries.length - 1].startTime});
          }).observe({type: "largest-contentful-paint", buffered: true});
        })
    );
    const files = [...bytes.entries()].map(([url, size]) => [url.replace(origin, ""), size]);
    return {shown, ready, question, files, ...paints};
  } finally {
    await context.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

async function main() {
  const runs = Number(process.argv[2] || 3);
  const folder = path.resolve(process.argv[3] || WEB_DIR);
  // A host that serves only some codings; a header set through the browser instead would also
  // keep the page's preloaded font from being reused, and count it twice.
  const codings = process.env.ENCODINGS ? process.env.ENCODINGS.split(",") : null;
  const {server, origin} = await serve(folder, [], null, codings);
  try {
    for (let run = 1; run <= runs; run++) {
      const result = await visit(origin);
      const total = result.files.reduce((sum, [, size]) => sum + size, 0);
      console.log(
        `run ${run}: first paint ${result.fcp.toFixed(0)} ms, largest paint ${result.lcp.toFixed(0)} ms, ` +
          `start button shown ${result.shown.toFixed(0)} ms, taken by the game ` +
          `${result.ready.toFixed(0)} ms, first question ${result.question.toFixed(0)} ms, ` +
          `${(total / 1024).toFixed(1)} KiB transferred`
      );
      if (run === 1) {
        for (const [url, size] of result.files.sort((a, b) => b[1] - a[1])) {
          console.log(`    ${(size / 1024).toFixed(1).padStart(8)} KiB  ${url}`);
        }
      }
    }
  } finally {
    server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
