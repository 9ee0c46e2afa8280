// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// 기록 가져오기 with the answer logs of years of play: every row comes in, the status line tells
// how far the import has come, a failure of the store part-way changes nothing, and a file
// past what the page takes is called too large, never "not a log".
"use strict";

const assert = require("node:assert/strict");
const test = require("./time_limit");
const {openGame} = require("./game_page");
const {IMPORTING, makeAnswerFile, makeSparseFile, importMadeFile, storedCount, openRecords} = require("./large_import");

const NOT_STORED = "기록을 저장하지 못해 아무것도 바뀌지 않았습니다. 잠시 뒤에 다시 해 보세요.";
const TOO_LARGE = /^이 파일은 너무 커서 이 휴대전화나 브라우저에서는 가져올 수 없습니다\. 아무것도 바뀌지 않았습니다\.$/;

// An init script: once window.__salimFailAfterPuts rows have been put into the answer store,
// the transaction that puts the next one aborts, as a store that runs out of room part-way
// does. window.__salimPuts counts the rows put.
function failingPartWay() {
  window.__salimPuts = 0;
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (...args) {
    const request = put.apply(this, args);
    if (this.name === "answers") {
      window.__salimPuts += 1;
      if (typeof window.__salimFailAfterPuts === "number" && window.__salimPuts > window.__salimFailAfterPuts) {
        const transaction = this.transaction;
        request.addEventListener("success", () => transaction.abort());
      }
    }
    return request;
  };
}

// The percentages the status line showed, in order.
function percentages(shown) {
  return shown.map((text) => IMPORTING.exec(text)).filter(Boolean).map((match) => Number(match[1]));
}

// The answer log as the page's view of the store holds it: its rows and a digest of them.
async function viewOfAnswers(page) {
  return page.evaluate(async () => {
    const bytes = window.Module.salimLogStore.csvBytes("answers");
    if (!bytes) {
      return {rows: 0, digest: null};
    }
    let rows = 0;
    for (let i = 0; i < bytes.length; i++) {
      rows += bytes[i] === 10 ? 1 : 0;
    }
    const digest = Array.from(new Uint8Array(await crypto.subtle.digest("SHA-256", bytes)));
    return {rows: rows - 1, digest: digest.map((b) => b.toString(16).padStart(2, "0")).join("")};
  });
}

test("110,000 answers come in whole with a progress line, and the same file again adds nothing", {timeout: 300000}, async (t) => {
  const game = await openGame(t);
  const page = game.page;
  await openRecords(page);
  await page.evaluate(makeAnswerFile, {count: 110000, firstHour: 0});
  const {status, shown} = await importMadeFile(page);
  assert.equal(status, "문제 기록 110000개를 더했습니다.");
  assert.equal(await storedCount(page, "answers"), 110000);
  assert.equal((await viewOfAnswers(page)).rows, 110000);
  const seen = percentages(shown);
  assert.ok(seen.some((p) => p > 0 && p < 50), `reading shown: ${seen}`);
  assert.ok(seen.some((p) => p >= 50 && p < 100), `storing shown: ${seen}`);
  assert.deepEqual(seen, seen.slice().sort((a, b) => a - b), "the share only grows");

  const again = await importMadeFile(page);
  assert.equal(again.status, "새로 더할 기록이 없습니다. 이 파일의 기록은 이미 모두 들어 있습니다.");
  assert.equal(await storedCount(page, "answers"), 110000);
  assert.deepEqual(game.errors, []);
});

test("1,000,000 answers: a store failing part-way leaves the records as they were, and then all come in", {timeout: 900000}, async (t) => {
  const game = await openGame(t, {initScript: failingPartWay});
  const page = game.page;
  await openRecords(page);
  await page.evaluate(makeAnswerFile, {count: 2000, firstHour: 0});
  assert.equal((await importMadeFile(page)).status, "문제 기록 2000개를 더했습니다.");
  const before = await viewOfAnswers(page);
  assert.equal(before.rows, 2000);

  await page.evaluate(makeAnswerFile, {count: 1000000, firstHour: 100000});
  await page.evaluate(() => {
    window.__salimPuts = 0;
    window.__salimFailAfterPuts = 600000;
  });
  const failed = await importMadeFile(page);
  assert.equal(failed.status, NOT_STORED);
  // The store failed after many batches had been put, not at the first.
  assert.ok((await page.evaluate(() => window.__salimPuts)) > 600000);
  assert.ok(percentages(failed.shown).some((p) => p > 75), `shown: ${percentages(failed.shown)}`);
  assert.equal(await storedCount(page, "answers"), 2000);
  assert.deepEqual(await viewOfAnswers(page), before);

  await page.evaluate(() => {
    window.__salimFailAfterPuts = null;
  });
  const {status, shown} = await importMadeFile(page);
  assert.equal(status, "문제 기록 1000000개를 더했습니다.");
  assert.equal(await storedCount(page, "answers"), 1002000);
  assert.equal((await viewOfAnswers(page)).rows, 1002000);
  assert.ok(percentages(shown).length > 10, `shown: ${percentages(shown)}`);
  assert.deepEqual(game.errors, []);
});

test("a file past what the page takes is too large for this browser, and changes nothing", {timeout: 180000}, async (t) => {
  const game = await openGame(t);
  const page = game.page;
  await openRecords(page);
  await page.evaluate(makeAnswerFile, {count: 80, firstHour: 0});
  await importMadeFile(page);
  const before = await viewOfAnswers(page);
  assert.equal(await page.evaluate(makeSparseFile, {mebibytes: 257}), 257 * 1024 * 1024);
  const {status} = await importMadeFile(page);
  assert.match(status, TOO_LARGE);
  assert.doesNotMatch(status, /기록 파일이 아닙니다/);
  assert.deepEqual(await viewOfAnswers(page), before);
  assert.equal(await storedCount(page, "answers"), 80);
  assert.deepEqual(game.errors, []);
});
