// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The answer log kept in the browser: every answer given in the page becomes one row of its own
// under the session's start, tabs that answer at once keep each other's answers, a store kept
// by the previous version of the page is upgraded with every session row kept, also when a tab
// of that version holds the store open, and the time the page is hidden is not counted.
"use strict";

const assert = require("node:assert/strict");
const test = require("node:test");
const {openGame} = require("./game_page");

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

async function settled(game) {
  await game.page.waitForFunction(() => {
    const store = window.salimLogStore;
    return store.loaded && !store.saving;
  });
}

async function leave(game) {
  const from = await game.stateCount();
  await game.press("Escape");
  await game.waitForState((s) => s.menuVisible, {from, what: "the menu after Escape"});
}

// A log as the store holds it now ("sessions" or "answers"), as text, or null.
async function stored(game, file) {
  return game.page.evaluate(async (name) => {
    const bytes = await window.salimLogStore.csvForDownload(name);
    return bytes ? new TextDecoder().decode(bytes) : null;
  }, file);
}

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

const OLD_ROWS = [
  "torvek_68_salimsem,completed,2026-11-02T09:00:00,2026-11-02T09:20:00,1200,ko,20,80,0,0,0,80\r\n",
  "torvek_68_salimsem,stopped,2026-11-03T10:00:00,2026-11-03T10:05:00,300,ko,1,5,1,0,0,5\r\n",
];

// Leaves the game's page for another page of the site, where the store is made as the previous
// version of the page left it: version 1, its session rows in "rows". With `hold`, that page
// keeps its connection open and does not let go when asked, as a tab that will not close.
async function seedVersionOne(game, hold) {
  await game.page.goto(game.origin + "/fonts/OFL.txt");
  await game.page.evaluate(
    ({rows, keep}) =>
      new Promise((resolve, reject) => {
        const drop = indexedDB.deleteDatabase("salimsem-log");
        drop.onerror = () => reject(drop.error);
        drop.onsuccess = () => {
          const request = indexedDB.open("salimsem-log", 1);
          request.onupgradeneeded = () => request.result.createObjectStore("rows");
          request.onerror = () => reject(request.error);
          request.onsuccess = () => {
            const db = request.result;
            const transaction = db.transaction("rows", "readwrite");
            rows.forEach((row, i) => transaction.objectStore("rows").put(new TextEncoder().encode(row), [1700000000000 + i, "older-tab", i]));
            transaction.oncomplete = () => {
              if (keep) {
                window.__heldDb = db;
              } else {
                db.close();
              }
              resolve();
            };
            transaction.onabort = () => reject(transaction.error);
          };
        };
      }),
    {rows: OLD_ROWS, keep: hold}
  );
}

for (const hold of [false, true]) {
  const name = hold ? "while a tab of that version holds it open" : "at once";
  test(`a store of the previous version is upgraded ${name}, every session row kept`, {timeout: 180000}, async (t) => {
    const game = await openGame(t);
    await toMenu(game);
    const older = hold ? await game.page.context().newPage() : null;
    await seedVersionOne(hold ? {page: older, origin: game.origin} : game, hold);
    if (hold) {
      await game.page.reload();
    } else {
      await game.page.goto(game.origin + "/index.html");
    }
    await toMenu(game);
    await answer(game, 1);
    await leave(game);
    if (hold) {
      // The page plays on meanwhile; once the older tab lets go, what waited is stored.
      await older.evaluate(() => window.__heldDb.close());
    }
    await settled(game);

    const fresh = await game.newTab();
    await toMenu(fresh);
    await settled(fresh);
    const sessions = rowsOf(await stored(fresh, "sessions"));
    assert.deepEqual(sessions.slice(0, 2), OLD_ROWS.map((row) => row.slice(0, -2)));
    assert.equal(sessions.length, 3);
    assert.equal(rowsOf(await stored(fresh, "answers")).length, 1);
    // The session rows' store holds session rows alone, as the previous version reads it.
    const rowsStore = await fresh.page.evaluate(
      () =>
        new Promise((resolve) => {
          const request = indexedDB.open("salimsem-log");
          request.onsuccess = () => {
            const db = request.result;
            const get = db.transaction("rows").objectStore("rows").getAll();
            get.onsuccess = () => {
              resolve({version: db.version, rows: get.result.map((bytes) => new TextDecoder().decode(bytes))});
              db.close();
            };
          };
        })
    );
    assert.equal(rowsStore.version, 2);
    assert.equal(rowsStore.rows.length, 3);
    for (const row of rowsStore.rows) {
      assert.match(row, /^torvek_68_salimsem,(stopped|completed),/);
    }
    assert.deepEqual(game.errors, []);
  });
}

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
        window.salimLogStore.importRows(name, new TextEncoder().encode(rows)).then(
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
  assert.equal(await game.page.evaluate(() => window.salimLogStore.csvBytes("answers")), null);

  await game.page.evaluate(() => {
    window.__salimFailSaves = false;
  });
  // Rows cut short are not taken.
  assert.match(await importRows("answers", imported[0].slice(0, -2)), /^failed/);
  // Once committed, the view and the game's file hold them, and another tab finds them stored.
  const viewChanged = game.page.evaluate(() => new Promise((resolve) => window.salimLogStore.onViewChange(resolve)));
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
