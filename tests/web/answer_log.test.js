// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The answer log kept in the browser: every answer given in the page becomes one row of its own
// under the session's start, tabs that answer at once keep each other's answers, a tab of the
// previous version of the page still open goes on saving its sessions beside it, and the time
// the page is hidden is not counted.
"use strict";

const assert = require("node:assert/strict");
const test = require("./time_limit");
const {failingStore, openGame, storedLog, storeSettled} = require("./game_page");

const ANSWER_HEADER = "game,session_started_at,level,question,kind,correct,chosen_option,correct_option,answer_ms";

// The question kind each question line asks.
const KINDS = new Map([
  ["남은 돈은 얼마일까요?", "left"],
  ["쓴 돈은 모두 얼마일까요?", "spent"],
  ["가장 많이 쓴 곳은 어디일까요?", "most"],
  ["돈이 얼마나 모자랄까요?", "short"],
  ["수입 안에서 쓰려면 어느 것 하나를 줄여야 할까요?", "cut"],
]);

function rowsOf(text) {
  return text === null ? [] : text.split("\r\n").slice(1, -1);
}

async function toMenu(game) {
  return game.waitForState((s) => s.menuVisible, {what: "the menu"});
}

const settled = storeSettled;

async function leave(game) {
  const from = await game.stateCount();
  await game.press("Escape");
  await game.waitForState((s) => s.menuVisible, {from, what: "the menu after Escape"});
}

const stored = storedLog;

// A file of the game's file system as text, or null.
async function fsFile(game, path) {
  return game.page.evaluate((file) => {
    const fs = window.Module.FS;
    return fs.analyzePath(file).exists ? new TextDecoder().decode(fs.readFile(file)) : null;
  }, path);
}

// Starts a game and answers `count` questions of level 1 by keyboard, wrong where `wrong(n)`
// says so; returns what each question showed and which answer was pressed.
async function answer(game, count, wrong = () => false) {
  const from = await game.stateCount();
  await game.page.click("#start-button");
  let current = await game.waitForQuestion(1, 1, from);
  await game.focusCanvas();
  const given = [];
  for (let question = 1; question <= count; question++) {
    const prompt = current.state.contentBlocks[0].text;
    const options = current.state.contentBlocks.slice(1).map((block) => block.text);
    given.push({question, kind: KINDS.get(prompt.split("\n").pop()), options, wrong: wrong(question)});
    await game.answerWithKeys(current.state, {wrong: wrong(question)});
    if (question < 4) {
      current = await game.waitForQuestion(1, question + 1, current.index + 1);
    }
  }
  return given;
}

async function setHidden(game, hidden) {
  await game.page.evaluate((value) => {
    Object.defineProperty(document, "hidden", {configurable: true, get: () => value});
    Object.defineProperty(document, "visibilityState", {configurable: true, get: () => (value ? "hidden" : "visible")});
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

test("every answer of a level is one row under its session, in the store and the game's file", {timeout: 120000}, async (t) => {
  const game = await openGame(t);
  await toMenu(game);
  const from = await game.stateCount();
  const given = await answer(game, 4, (n) => n === 2 || n === 3);
  const dialog = await game.waitForState((s) => s.modalVisible, {from, what: "the level's end"});
  // On to level 2, and out of the game there, which ends the session.
  await game.press("Space");
  await game.waitForQuestion(2, 1, dialog.index + 1);
  await leave(game);
  await settled(game);

  const sessions = rowsOf(await stored(game, "sessions"));
  assert.equal(sessions.length, 1);
  const startedAt = sessions[0].split(",")[2];
  const answers = await stored(game, "answers");
  assert.equal(answers.split("\r\n")[0], ANSWER_HEADER);
  const rows = rowsOf(answers).map((row) => row.split(","));
  assert.equal(rows.length, 4);
  rows.forEach((row, i) => {
    const want = given[i];
    assert.deepEqual(row.slice(0, 6), [
      "torvek_68_salimsem",
      startedAt,
      "1",
      String(want.question),
      want.kind,
      want.wrong ? "0" : "1",
    ]);
    // A wrong answer is the one after the right one, in button order.
    const right = Number(row[7]);
    assert.equal(Number(row[6]), want.wrong ? (right % 4) + 1 : right);
    assert.match(row[8], /^\d+$/);
  });
  // The game's own file holds the same, for the page's reader.
  assert.equal(await fsFile(game, "/session_logs/torvek_68_salimsem_answers.csv"), answers);
  // A fresh tab reads them from the store.
  const fresh = await game.newTab();
  await toMenu(fresh);
  assert.equal(await fsFile(fresh, "/session_logs/torvek_68_salimsem_answers.csv"), answers);
  assert.deepEqual(game.errors, []);
});

test("two tabs answering at once keep both tabs' answers", {timeout: 120000}, async (t) => {
  const a = await openGame(t);
  const b = await a.newTab();
  await toMenu(a);
  await toMenu(b);
  await answer(a, 1);
  await answer(b, 2);
  await leave(a);
  await leave(b);
  await settled(a);
  await settled(b);

  const fresh = await a.newTab();
  await toMenu(fresh);
  await settled(fresh);
  const starts = rowsOf(await stored(fresh, "sessions")).map((row) => row.split(",")[2]);
  const answers = rowsOf(await stored(fresh, "answers")).map((row) => row.split(","));
  assert.equal(starts.length, 2);
  assert.equal(answers.length, 3);
  assert.deepEqual(answers.map((row) => row[3]).sort(), ["1", "1", "2"]);
  // Each answer is under the start of one of the two sessions.
  for (const row of answers) {
    assert.ok(starts.includes(row[1]), row.join(","));
  }
  assert.deepEqual(a.errors, []);
  assert.deepEqual(b.errors, []);
});

// Session rows as the previous version of the page writes them: one record of "rows" in the
// database "salimsem-log" at version 1, under [time, tab, number].
const OLDER_ROWS = [
  "torvek_68_salimsem,completed,2026-11-02T09:00:00,2026-11-02T09:20:00,1200,ko,20,80,0,0,0,80\r\n",
  "torvek_68_salimsem,stopped,2026-11-03T10:00:00,2026-11-03T10:05:00,300,ko,1,5,1,0,0,5\r\n",
  "torvek_68_salimsem,stopped,2026-11-04T11:00:00,2026-11-04T11:02:00,120,ko,0,2,0,0,0,2\r\n",
];

// A tab of the previous version of the page, on another page of the site: it opens
// "salimsem-log" at version 1 as that version does, lets go when asked to (noting that it was),
// and keeps its connection open to save later.
async function openOlderTab(game) {
  const older = await game.page.context().newPage();
  await older.goto(game.origin + "/fonts/OFL.txt");
  await older.evaluate(
    () =>
      new Promise((resolve, reject) => {
        window.__olderOpen = () =>
          new Promise((opened, failed) => {
            const request = indexedDB.open("salimsem-log", 1);
            request.onupgradeneeded = () => request.result.createObjectStore("rows");
            request.onerror = () => failed(request.error);
            request.onsuccess = () => {
              const db = request.result;
              db.onversionchange = () => {
                window.__olderAskedToClose = true;
                db.close();
              };
              opened(db);
            };
          });
        window.__olderAskedToClose = false;
        window.__olderOpen().then((db) => {
          window.__olderDb = db;
          resolve();
        }, reject);
      })
  );
  return older;
}

// The older tab saves a session row as the previous version does: on the connection it holds,
// or, `again`, on a connection it opens anew (as it does once its connection was closed).
async function olderSaves(older, row, number, again) {
  return older.evaluate(
    ({text, i, reopen}) =>
      (reopen ? window.__olderOpen() : Promise.resolve(window.__olderDb)).then(
        (db) =>
          new Promise((resolve) => {
            let transaction;
            try {
              transaction = db.transaction("rows", "readwrite");
            } catch (error) {
              resolve("failed: " + error.name);
              return;
            }
            transaction.objectStore("rows").put(new TextEncoder().encode(text), [Date.now(), "older-tab", i]);
            transaction.oncomplete = () => resolve("stored");
            transaction.onabort = () => resolve("failed: " + transaction.error);
          }),
        (error) => "failed: " + error.name
      ),
    {text: row, i: number, reopen: again}
  );
}

test("a tab of the previous version holding the session log open keeps saving while the page stores answers", {timeout: 180000}, async (t) => {
  const game = await openGame(t);
  await toMenu(game);
  // The browser as the previous version left it: the older tab made the database, not the page.
  await game.page.goto(game.origin + "/fonts/OFL.txt");
  await game.page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const drop = indexedDB.deleteDatabase("salimsem-log");
        drop.onsuccess = resolve;
        drop.onerror = () => reject(drop.error);
      })
  );
  const older = await openOlderTab(game);
  assert.equal(await olderSaves(older, OLDER_ROWS[0], 0, false), "stored");
  // The page of this version comes while the older tab holds the database open, and plays.
  await game.page.goto(game.origin + "/index.html");
  await toMenu(game);
  await answer(game, 2);
  assert.equal(await olderSaves(older, OLDER_ROWS[1], 1, false), "stored");
  await leave(game);
  await settled(game);
  // The older tab was never asked to let go, and can open the database again as it always did.
  assert.equal(await older.evaluate(() => window.__olderAskedToClose), false);
  assert.equal(await olderSaves(older, OLDER_ROWS[2], 2, true), "stored");

  const fresh = await game.newTab();
  await toMenu(fresh);
  await settled(fresh);
  const sessions = rowsOf(await stored(fresh, "sessions"));
  assert.deepEqual(sessions.slice(0, 2), OLDER_ROWS.slice(0, 2).map((row) => row.slice(0, -2)));
  assert.equal(sessions.length, 4);
  assert.equal(sessions[3], OLDER_ROWS[2].slice(0, -2));
  const startedAt = sessions[2].split(",")[2];
  const answers = rowsOf(await stored(fresh, "answers")).map((row) => row.split(","));
  assert.deepEqual(
    answers.map((row) => [row[1], row[3]]),
    [
      [startedAt, "1"],
      [startedAt, "2"],
    ]
  );
  // The session log's database is as the previous version made it, and the older tab reads
  // every session row from it, the page's among them and no answer.
  const seen = await older.evaluate(
    () =>
      new Promise((resolve) => {
        const db = window.__olderDb;
        const get = db.transaction("rows").objectStore("rows").getAll();
        get.onsuccess = () =>
          resolve({
            version: db.version,
            stores: Array.from(db.objectStoreNames),
            rows: get.result.map((bytes) => new TextDecoder().decode(bytes)),
          });
      })
  );
  assert.equal(seen.version, 1);
  assert.deepEqual(seen.stores, ["rows"]);
  assert.deepEqual(seen.rows.map((row) => row.split(",")[2]).sort(), [
    "2026-11-02T09:00:00",
    "2026-11-03T10:00:00",
    "2026-11-04T11:00:00",
    startedAt,
  ].sort());
  assert.deepEqual(game.errors, []);
});

test("the time the page is hidden is not counted in the answer's time", {timeout: 120000}, async (t) => {
  const game = await openGame(t);
  await toMenu(game);
  const from = await game.stateCount();
  await game.page.click("#start-button");
  const current = await game.waitForQuestion(1, 1, from);
  const HIDDEN_MS = 8000;
  await setHidden(game, true);
  await new Promise((resolve) => setTimeout(resolve, HIDDEN_MS));
  await setHidden(game, false);
  await game.focusCanvas();
  await game.answerWithKeys(current.state);
  await game.waitForQuestion(1, 2, current.index + 1);
  await leave(game);
  await settled(game);
  const rows = rowsOf(await stored(game, "answers")).map((row) => row.split(","));
  assert.equal(rows.length, 1);
  const answerMs = Number(rows[0][8]);
  // Counted, the hidden time alone would make it longer than this.
  assert.ok(answerMs < HIDDEN_MS, `answer_ms ${answerMs}`);
  // The session went on after the page was shown again: one session, joined by its start.
  const sessions = rowsOf(await stored(game, "sessions"));
  assert.equal(sessions.length, 1);
  assert.equal(rows[0][1], sessions[0].split(",")[2]);
  assert.deepEqual(game.errors, []);
});

// Makes every IndexedDB transaction that writes abort while window.__salimFailSaves is set.
function failingSaves() {
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (...args) {
    const request = put.apply(this, args);
    if (window.__salimFailSaves) {
      const transaction = this.transaction;
      request.addEventListener("success", () => transaction.abort());
    }
    return request;
  };
}

test("rows brought in are stored together, or not at all when the store fails", {timeout: 120000}, async (t) => {
  const game = await openGame(t, {initScript: failingSaves});
  await toMenu(game);
  await settled(game);
  const imported = [
    "torvek_68_salimsem,2026-11-02T09:00:00,1,1,left,1,2,2,5000\r\n",
    "torvek_68_salimsem,2026-11-02T09:00:00,1,2,spent,0,3,1,7000\r\n",
  ];
  const importRows = (file, text) =>
    game.page.evaluate(
      ({name, rows}) =>
        window.Module.salimLogStore.importRows(name, new TextEncoder().encode(rows)).then(
          () => "stored",
          (error) => "failed: " + error
        ),
      {name: file, rows: text}
    );

  // A failing store keeps none of them, in the view or the game's file.
  await game.page.evaluate(() => {
    window.__salimFailSaves = true;
  });
  assert.match(await importRows("answers", imported.join("")), /^failed/);
  assert.equal(await fsFile(game, "/session_logs/torvek_68_salimsem_answers.csv"), null);
  assert.equal(await game.page.evaluate(() => window.Module.salimLogStore.csvBytes("answers")), null);

  await game.page.evaluate(() => {
    window.__salimFailSaves = false;
  });
  // Rows cut short are not taken.
  assert.match(await importRows("answers", imported[0].slice(0, -2)), /^failed/);
  // Once committed, the view and the game's file hold them, and another tab finds them stored.
  const viewChanged = game.page.evaluate(() => new Promise((resolve) => window.Module.salimLogStore.onViewChange(resolve)));
  assert.equal(await importRows("answers", imported.join("")), "stored");
  await viewChanged;
  const want = ANSWER_HEADER + "\r\n" + imported.join("");
  assert.equal(await fsFile(game, "/session_logs/torvek_68_salimsem_answers.csv"), want);
  const fresh = await game.newTab();
  await toMenu(fresh);
  await settled(fresh);
  assert.equal(await stored(fresh, "answers"), want);
  // The session log gained nothing.
  assert.equal(await stored(fresh, "sessions"), null);
  assert.deepEqual(game.errors, []);
});

for (const {failing, store, other} of [
  {failing: "answers", store: "answers", other: "sessions"},
  {failing: "sessions", store: "rows", other: "answers"},
]) {
  test(`while the ${failing} cannot be saved, the ${other} are saved all the same`, {timeout: 180000}, async (t) => {
    const game = await openGame(t, {initScript: failingStore});
    await toMenu(game);
    await settled(game);
    await game.page.evaluate((name) => {
      window.__salimFailStore = name;
    }, store);
    // Two sessions, so that the failing log's rows are still waiting when the other gains more.
    await answer(game, 1);
    await leave(game);
    await answer(game, 2);
    await leave(game);
    await game.page.waitForFunction(() => document.getElementById("log-notice").textContent !== "");
    // The other log is stored meanwhile: a fresh tab comes to read all of it, and nothing of
    // the failing one.
    const want = {sessions: 2, answers: 3};
    const fresh = await game.newTab();
    await toMenu(fresh);
    let otherRows = [];
    for (let look = 0; look < 60 && otherRows.length < want[other]; look++) {
      await new Promise((resolve) => setTimeout(resolve, 500));
      otherRows = rowsOf(await stored(fresh, other));
    }
    assert.equal(otherRows.length, want[other]);
    assert.equal(await stored(fresh, failing), null);
    assert.equal(await game.page.evaluate(() => window.Module.salimLogStore.failing), true);

    // Once the failing one saves again, its rows are stored too, and the notice goes.
    await game.page.evaluate(() => {
      window.__salimFailStore = null;
    });
    await game.page.waitForFunction(() => document.getElementById("log-notice").textContent === "", null, {timeout: 60000});
    await settled(game);
    assert.equal(rowsOf(await stored(fresh, failing)).length, want[failing]);
    assert.equal(rowsOf(await stored(fresh, other)).length, want[other]);
    assert.deepEqual(game.errors, []);
  });
}
