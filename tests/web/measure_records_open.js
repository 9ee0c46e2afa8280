// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Measures how long the page's 내 기록 takes to open with five years of records: 765 games (three
// a week, each of 80 answers, 61,200 answers in all, the last yesterday) are brought in through
// 기록 가져오기, then 내 기록 is opened N times (default 5) with the CPU four times slower, each
// time from the press to the first frame drawn after the dialog is filled. Prints each time and
// the median. Not a test (the figures depend on the machine).
// With --played, one more game's rows are appended to both log files before each opening, as a
// game played in between appends them; with --reload, the page is loaded again before each; with
// --phone, it is a 360 × 740 phone; --root DIR serves another build of the page (build/wasm/web
// by default). The engine's part of an opening is printed apart ("the records' JSON").
// Usage: node measure_records_open.js [N] [--rate R] [--played] [--reload] [--phone] [--root DIR]
// (R: the CPU's slowing, default 4)
"use strict";

const path = require("node:path");
const {holdButton, openGame} = require("./game_page");

const GAMES = 765;
const ANSWERS_A_GAME = 80;
const KINDS = ["left", "spent", "most", "short", "cut"];

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 ? Number(process.argv[at + 1]) : fallback;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

function localIso(date) {
  const two = (n) => String(n).padStart(2, "0");
  return (
    `${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())}` +
    `T${two(date.getHours())}:${two(date.getMinutes())}:${two(date.getSeconds())}`
  );
}

// Both logs as the game writes them: a game every 2.4 days or so back from yesterday.
function fiveYears() {
  const sessions = [
    "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,correct_actions,wrong_actions,hints_used,restarts,score",
  ];
  const answers = ["game,session_started_at,level,question,kind,correct,chosen_option,correct_option,answer_ms"];
  const today = new Date();
  today.setHours(9, 0, 0, 0);
  for (let game = 0; game < GAMES; game++) {
    const start = new Date(today);
    start.setDate(today.getDate() - 1 - Math.floor(((GAMES - 1 - game) * 5 * 365) / GAMES));
    start.setMinutes(game % 50);
    const end = new Date(start.getTime() + 900000);
    let right = 0;
    for (let i = 0; i < ANSWERS_A_GAME; i++) {
      const correct = (i + game) % 4 === 0 ? 0 : 1;
      right += correct;
      const option4 = (i % 4) + 1;
      answers.push(
        `torvek_68_salimsem,${localIso(start)},${Math.floor(i / 4) + 1},${(i % 4) + 1},${KINDS[i % 5]},` +
          `${correct},${correct ? option4 : (option4 % 4) + 1},${option4},${1500 + ((i * 37 + game * 11) % 9000)}`
      );
    }
    sessions.push(
      `torvek_68_salimsem,${game % 3 ? "completed" : "stopped"},${localIso(start)},${localIso(end)},900,ko,0,` +
        `${right},${ANSWERS_A_GAME - right},0,0,${right}`
    );
  }
  const file = (rows) => Buffer.from(rows.join("\r\n") + "\r\n");
  return {sessions: file(sessions), answers: file(answers)};
}

async function importFile(page, name, buffer) {
  await page.evaluate(() => {
    document.getElementById("records-status").textContent = "";
  });
  await holdButton(page, "#records-import");
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.click("#records-import-choose")]);
  await chooser.setFiles({name, mimeType: "text/csv", buffer});
  const status = await page.waitForFunction(
    () => {
      const text = document.getElementById("records-status").textContent;
      return text && !/읽고 있습니다|가져오고 있습니다/.test(text) ? text : null;
    },
    null,
    {timeout: 0, polling: 100}
  );
  return status.jsonValue();
}

// Runs in the page: presses 내 기록 and resolves to the milliseconds until the first frame drawn
// after its table is filled.
function timeOpening() {
  return new Promise((resolve) => {
    const start = performance.now();
    document.getElementById("records-button").click();
    window.__clickTask = performance.now() - start;
    const filled = () => {
      const dialog = document.getElementById("records-dialog");
      return dialog && dialog.open && dialog.querySelector(".records-table tbody tr");
    };
    const frame = () => {
      if (filled()) {
        requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start), 0));
      } else {
        requestAnimationFrame(frame);
      }
    };
    if (filled()) {
      frame();
    } else {
      requestAnimationFrame(frame);
    }
  });
}

// Runs in the page: the rows of one more game of 80 answers today, appended to both log files
// as the game appends them while it is played.
function playedGame(run) {
  const FS = window.Module.FS;
  const find = (folder, name) => {
    for (const entry of FS.readdir(folder)) {
      const path = `${folder}/${entry}`;
      if (entry === name) {
        return path;
      }
      if (entry !== "." && entry !== ".." && FS.isDir(FS.stat(path).mode)) {
        const found = find(path, name);
        if (found) {
          return found;
        }
      }
    }
    return null;
  };
  const sessions = find("/session_logs", "torvek_68_salimsem_sessions.csv");
  const answers = find("/session_logs", "torvek_68_salimsem_answers.csv");
  const two = (n) => String(n).padStart(2, "0");
  const now = new Date();
  const start = `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}T10:${two(run)}:00`;
  let rows = "";
  for (let i = 0; i < 80; i++) {
    rows += `torvek_68_salimsem,${start},${Math.floor(i / 4) + 1},${(i % 4) + 1},left,1,2,2,${2000 + i}\r\n`;
  }
  const append = (path, text) => {
    const stream = FS.open(path, "a");
    const bytes = new TextEncoder().encode(text);
    FS.write(stream, bytes, 0, bytes.length);
    FS.close(stream);
  };
  append(answers, rows);
  append(sessions, `torvek_68_salimsem,completed,${start},${start.slice(0, 14)}${two(run)}:50,50,ko,0,80,0,0,0,80\r\n`);
}

async function main() {
  const runs = Number(process.argv[2] && !process.argv[2].startsWith("--") ? process.argv[2] : 5);
  const rate = option("--rate", 4);
  const reload = process.argv.includes("--reload");
  const played = process.argv.includes("--played");
  const cleanups = [];
  const t = {after: (fn) => cleanups.push(fn)};
  try {
    const phone = process.argv.includes("--phone") ? {viewport: {width: 360, height: 740}, isMobile: true, hasTouch: true, deviceScaleFactor: 3} : {};
    const root = process.argv.includes("--root") ? {root: path.resolve(process.argv[process.argv.indexOf("--root") + 1])} : {};
    const game = await openGame(t, {...phone, ...root, initScript: () => localStorage.setItem("salimsem-keep", JSON.stringify({off: true}))});
    const page = game.page;
    await game.waitForState((s) => s.menuVisible, {what: "the menu"});
    const logs = fiveYears();
    await page.click("#records-button");
    await page.waitForFunction(() => document.getElementById("records-dialog")?.open);
    console.log(await importFile(page, "torvek_68_salimsem_sessions.csv", logs.sessions));
    console.log(await importFile(page, "torvek_68_salimsem_answers.csv", logs.answers));
    const close = async () => {
      await page.keyboard.press("Escape");
      await page.waitForFunction(() => !document.getElementById("records-dialog").open);
    };
    await close();
    const client = await page.context().newCDPSession(page);
    const times = [];
    // The first opening after the import reads the logs anew; it is not counted.
    await client.send("Emulation.setCPUThrottlingRate", {rate});
    process.stderr.write(`first opening after the import: ${(await page.evaluate(timeOpening)).toFixed(0)} ms\n`);
    await close();
    for (let run = 0; run < runs; run++) {
      if (reload) {
        await client.send("Emulation.setCPUThrottlingRate", {rate: 1});
        await page.reload();
        await game.waitForState((s) => s.menuVisible, {what: "the menu"});
        await page.waitForFunction(() => window.Module.salimLogStore.loaded && !window.Module.salimLogStore.saving);
        await client.send("Emulation.setCPUThrottlingRate", {rate});
      }
      if (played) {
        await page.evaluate(playedGame, run);
      }
      times.push(await page.evaluate(timeOpening));
      const rows = await page.evaluate(() => document.querySelectorAll("#records-dialog .records-table tbody tr").length);
      const task = await page.evaluate(() => window.__clickTask);
      process.stderr.write(
        `opening ${run + 1}: ${times[run].toFixed(0)} ms (the press's task ${task.toFixed(0)} ms), ${rows} rows in the tables\n`
      );
      await close();
    }
    if (played) {
      // The parts of an opening after one more game.
      await page.evaluate(playedGame, runs);
    }
    const parts = await page.evaluate(async () => {
      const recordsEngine = window.Module.salimRecordsEngine;
      const at0 = performance.now();
      await new Promise((resolve) => recordsEngine.whenLogsRead(resolve));
      const at1 = performance.now();
      const text = recordsEngine.salimRecordsJsonFor("", "");
      const at2 = performance.now();
      JSON.parse(text);
      const at3 = performance.now();
      return {readLogs: at1 - at0, json: at2 - at1, parse: at3 - at2, bytes: text.length};
    });
    console.log(
      `the records' JSON: ${parts.json.toFixed(1)} ms to make (${parts.bytes} characters), ${parts.parse.toFixed(1)} ms to parse, ` +
        `${parts.readLogs.toFixed(1)} ms to look at the logs`
    );
    const summary = await page.evaluate(
      async () => JSON.parse(window.Module.salimRecordsEngine.salimRecordsJson()).summary
    );
    console.log(summary.map((item) => `${item.label}: ${item.value}`).join("; "));
    console.log(
      `내 기록 opened with CPU × ${rate}, ${runs} times: median ${median(times).toFixed(0)} ms ` +
        `(${times.map((time) => time.toFixed(0)).join(", ")})`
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
