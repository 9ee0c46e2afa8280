// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Large answer logs made in the page and brought in through 기록 가져오기, for
// large_import.test.js and measure_import.js. The file is made in the page, since handing
// tens of megabytes to the browser through the file chooser would take longer than the import.
"use strict";

const {holdButton} = require("./game_page");

// What the status line says while an import is under way.
const IMPORTING = /^기록을 가져오고 있습니다… (\d+)%$/;
const UNDER_WAY = /읽고 있습니다|가져오고 있습니다/;

// Runs in the page: an answer log of `count` rows as the game writes them, into
// window.__importFile. Sessions of 80 answers each start an hour apart from `firstHour` hours
// after the start of 2005, so that two files with different `firstHour` share no answer.
function makeAnswerFile({count, firstHour, name}) {
  const kinds = ["left", "spent", "most", "short", "cut"];
  const base = Date.UTC(2005, 0, 1);
  const parts = ["game,session_started_at,level,question,kind,correct,chosen_option,correct_option,answer_ms\r\n"];
  let chunk = "";
  let started = "";
  for (let i = 0; i < count; i++) {
    const within = i % 80;
    if (within === 0) {
      started = new Date(base + (firstHour + i / 80) * 3600000).toISOString().slice(0, 19);
    }
    const correctOption = (i % 4) + 1;
    const correct = i % 3 === 0 ? 0 : 1;
    const chosen = correct ? correctOption : (correctOption % 4) + 1;
    chunk +=
      `torvek_68_salimsem,${started},${Math.floor(within / 4) + 1},${(within % 4) + 1},${kinds[i % 5]},` +
      `${correct},${chosen},${correctOption},${1000 + ((i * 37) % 9000)}\r\n`;
    if (chunk.length > 1 << 20) {
      parts.push(chunk);
      chunk = "";
    }
  }
  parts.push(chunk);
  window.__importFile = new File(parts, name || "torvek_68_salimsem_answers.csv", {type: "text/csv"});
  return window.__importFile.size;
}

// Runs in the page: a file of `mebibytes` MiB of the letter a, made of one mebibyte's blob
// again and again, which the browser keeps once.
function makeSparseFile({mebibytes}) {
  const one = new Blob([new Uint8Array(1 << 20).fill(0x61)]);
  window.__importFile = new File(new Array(mebibytes).fill(one), "large.csv", {type: "text/csv"});
  return window.__importFile.size;
}

// Runs in the page, before the import: every text the status line shows from now on is kept
// in window.__statusTexts, with the moment it was shown (performance.now()) in
// window.__statusTimes.
function watchStatus() {
  const status = document.getElementById("records-status");
  window.__statusTexts = [];
  window.__statusTimes = [];
  status.textContent = "";
  new MutationObserver(() => {
    window.__statusTexts.push(status.textContent);
    window.__statusTimes.push(performance.now());
  }).observe(status, {
    childList: true,
    characterData: true,
    subtree: true,
  });
}

// Brings window.__importFile in through the held 기록 가져오기 button and the file input, as the
// file picker would; resolves to what the status line says at the end, every text it showed on
// the way, and when the file was handed over and the last text shown (performance.now()).
async function importMadeFile(page) {
  await holdButton(page, "#records-import");
  await page.waitForSelector("#records-import-choose", {state: "visible"});
  await page.evaluate(watchStatus);
  await page.evaluate(() => {
    const input = document.getElementById("records-import-file");
    const transfer = new DataTransfer();
    transfer.items.add(window.__importFile);
    input.files = transfer.files;
    window.__importStarted = performance.now();
    input.dispatchEvent(new Event("change"));
  });
  const handle = await page.waitForFunction(
    (underWay) => {
      const text = document.getElementById("records-status").textContent;
      return text && !new RegExp(underWay).test(text) ? text : null;
    },
    UNDER_WAY.source,
    {timeout: 0, polling: 250}
  );
  const status = await handle.jsonValue();
  const {shown, started, ended} = await page.evaluate(() => ({
    shown: window.__statusTexts,
    started: window.__importStarted,
    ended: window.__statusTimes[window.__statusTimes.length - 1],
  }));
  return {status, shown, started, ended};
}

// The records stored in IndexedDB for a log's store ("rows" for sessions, "answers").
async function storedCount(page, store) {
  return page.evaluate(
    (name) =>
      new Promise((resolve, reject) => {
        const request = indexedDB.open(name === "rows" ? "salimsem-log" : "salimsem-answers");
        request.onerror = () => reject(request.error);
        request.onsuccess = () => {
          const database = request.result;
          const count = database.transaction(name, "readonly").objectStore(name).count();
          count.onsuccess = () => {
            database.close();
            resolve(count.result);
          };
          count.onerror = () => reject(count.error);
        };
      }),
    store
  );
}

async function openRecords(page) {
  await page.waitForSelector("#records-button", {state: "visible"});
  await page.click("#records-button");
  // 내 기록 is made once its module has come.
  await page.waitForFunction(() => Boolean(document.getElementById("records-dialog")?.open));
}

module.exports = {IMPORTING, makeAnswerFile, makeSparseFile, importMadeFile, storedCount, openRecords};
