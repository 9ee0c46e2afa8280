// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The session log kept in the browser: tabs of one browser that start, finish, hide and close
// sessions in any order leave every session in the log exactly once; a save that fails is
// told, tried again and loses nothing; a log kept by an earlier version (Emscripten's IDBFS)
// is carried over; and 기록 내려받기 offers the log before the game has loaded.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const test = require("./time_limit");
const {openGame} = require("./game_page");

const HEADER =
  "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,correct_actions,wrong_actions,hints_used,restarts,score";

function rowsOf(log) {
  return log === null ? [] : log.split("\r\n").slice(1, -1);
}

// A row as its status and its right answers, which tell the tests' sessions apart.
function sessionsOf(log) {
  return rowsOf(log).map((row) => {
    const fields = row.split(",");
    return `${fields[1]} ${fields[7]}`;
  });
}

async function toMenu(game) {
  return game.waitForState((s) => s.menuVisible, {what: "the menu"});
}

// Starts a game from the menu and answers `answers` questions of level 1 right.
async function play(game, answers) {
  const from = await game.stateCount();
  await game.page.click("#start-button");
  let current = await game.waitForQuestion(1, 1, from);
  await game.focusCanvas();
  for (let question = 1; question <= answers; question++) {
    await game.answerWithKeys(current.state);
    current = await game.waitForQuestion(1, question + 1, current.index + 1);
  }
  return current;
}

// Escape leaves the game, which writes its row as "stopped".
async function leave(game) {
  const from = await game.stateCount();
  await game.press("Escape");
  await game.waitForState((s) => s.menuVisible, {from, what: "the menu after Escape"});
}

// Resolves once the tab's store has read the log and has no change waiting.
async function settled(game) {
  await game.page.waitForFunction(() => {
    const store = window.Module && window.Module.salimLogStore;
    return Boolean(store) && store.loaded && !store.saving;
  });
}

// The page as a phone switching apps leaves it, or as it comes back: the browser's own
// visibility cannot be changed in a headless browser, so the page is told, as it would be.
async function setHidden(game, hidden) {
  await game.page.evaluate((value) => {
    Object.defineProperty(document, "hidden", {configurable: true, get: () => value});
    Object.defineProperty(document, "visibilityState", {configurable: true, get: () => (value ? "hidden" : "visible")});
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

// The log of a tab opened afresh, as the game reads it, in 내 기록 and as downloaded.
async function freshLog(from) {
  const fresh = await from.newTab();
  await toMenu(fresh);
  const log = await fresh.readLog();
  await fresh.page.click("#records-button");
  await fresh.page.waitForSelector("#records-dialog[open]");
  const tableRows = await fresh.page.locator("#records-dialog .records-table-wrap tbody tr").count();
  await fresh.press("Escape");
  const [download] = await Promise.all([fresh.page.waitForEvent("download"), fresh.page.click("#download-button")]);
  const downloaded = fs.readFileSync(await download.path(), "utf8");
  await fresh.page.close();
  return {log, tableRows, downloaded};
}

test("tabs that finish, hide and close sessions in any order leave each session once", {timeout: 180000}, async (t) => {
  const a = await openGame(t, {backForwardCache: true});
  const b = await a.newTab();
  await toMenu(a);
  await toMenu(b);

  // Both tabs play at once; A finishes first, while B's session is still open.
  await play(a, 1);
  const bQuestion = await play(b, 2);
  await leave(a);
  await settled(a);

  // B is hidden: a phone may throw it away now, so its session is in the store already, once.
  await setHidden(b, true);
  await settled(b);
  let now = await freshLog(b);
  assert.deepEqual(sessionsOf(now.log), ["stopped 1", "stopped 2"]);

  // Shown again, B takes its row back and plays on; then it finishes.
  await setHidden(b, false);
  await b.focusCanvas();
  await b.answerWithKeys(bQuestion.state);
  await b.waitForQuestion(1, 4, bQuestion.index + 1);
  await leave(b);
  await settled(b);

  // A plays again, goes to another page and back through the back/forward cache, and its tab
  // is closed in the middle of the game.
  await play(a, 1);
  await a.page.goto(a.origin + "/fonts/OFL.txt");
  await a.page.goBack({waitUntil: "commit"});
  await a.waitForState((s) => s.hudVisible, {what: "the game after coming back"});
  const closed = a.page.waitForEvent("close");
  await a.page.close({runBeforeUnload: true});
  await closed;

  now = await freshLog(b);
  assert.deepEqual(sessionsOf(now.log), ["stopped 1", "stopped 3", "stopped 1"]);
  assert.equal(now.log.split("\r\n")[0], HEADER);
  assert.equal(now.tableRows, 3);
  assert.equal(now.downloaded, now.log);
  // B's own file now holds A's rows too, in the same order.
  await b.page.evaluate(() => window.Module.salimLogStore.refresh());
  assert.equal(await b.readLog(), now.log);
  assert.deepEqual(b.errors, []);
});

// Counts the reads of every stored row (getAll) in each store, in window.__salimReadsAll.
function countingReadsAll() {
  window.__salimReadsAll = {};
  const getAll = IDBObjectStore.prototype.getAll;
  IDBObjectStore.prototype.getAll = function (...args) {
    window.__salimReadsAll[this.name] = (window.__salimReadsAll[this.name] || 0) + 1;
    return getAll.apply(this, args);
  };
}

test("a save reads back every stored row only when another tab has changed them, and then takes that tab's rows", {timeout: 180000}, async (t) => {
  const a = await openGame(t, {initScript: countingReadsAll});
  const b = await a.newTab();
  await toMenu(a);
  await toMenu(b);
  await play(b, 1);
  await leave(b);
  await settled(b);

  // Alone, B's saves need no reading back: years of rows would hold the page at every answer.
  const readsBefore = await b.page.evaluate(() => Object.assign({}, window.__salimReadsAll));
  await play(b, 2);
  await leave(b);
  await settled(b);
  assert.deepEqual(await b.page.evaluate(() => window.__salimReadsAll), readsBefore);

  // A stores a session; B's next save finds that and brings A's row into B's own file.
  await play(a, 3);
  await leave(a);
  await settled(a);
  await play(b, 1);
  await leave(b);
  await settled(b);
  assert.deepEqual(sessionsOf(await b.readLog()), ["stopped 1", "stopped 2", "stopped 3", "stopped 1"]);
  assert.deepEqual(a.errors, []);
  assert.deepEqual(b.errors, []);
});

// Makes every IndexedDB transaction that writes abort while window.__salimFailSaves is set, as
// a full disk or an exhausted quota does.
function failingSaves() {
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (...args) {
    const request = put.apply(this, args);
    if (window.__salimFailSaves) {
      // Aborted once the write has been made, as a quota that runs out at the commit does.
      const transaction = this.transaction;
      request.addEventListener("success", () => transaction.abort());
    }
    return request;
  };
}

test("a save that fails is told, tried again and loses no session", {timeout: 120000}, async (t) => {
  const game = await openGame(t, {initScript: failingSaves});
  const page = game.page;
  await toMenu(game);
  await settled(game);
  await page.evaluate(() => {
    window.__salimFailSaves = true;
  });

  await play(game, 1);
  await leave(game);
  await page.waitForFunction(() => document.getElementById("log-notice").textContent !== "");
  assert.match(await page.textContent("#log-notice"), /저장하지 못하고 있습니다/);
  // A second session while saving still fails: it is not held up and not counted as saved.
  await play(game, 2);
  await leave(game);
  assert.equal(await page.evaluate(() => window.Module.salimLogStore.saves), 0);
  assert.equal(await page.evaluate(() => window.Module.salimLogStore.saving), true);
  await page.click("#records-button");
  assert.match(await page.textContent("#records-dialog .records-note"), /저장하지 못하고 있습니다/);
  await game.press("Escape");
  // The file can be had meanwhile, with both sessions.
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#download-button")]);
  assert.deepEqual(sessionsOf(fs.readFileSync(await download.path(), "utf8")), ["stopped 1", "stopped 2"]);

  // Once saving works again, the retry stores both, once each, and the notice goes.
  await page.evaluate(() => {
    window.__salimFailSaves = false;
  });
  await page.waitForFunction(() => document.getElementById("log-notice").textContent === "", null, {timeout: 60000});
  await settled(game);
  const fresh = await game.newTab();
  await toMenu(fresh);
  assert.deepEqual(sessionsOf(await fresh.readLog()), ["stopped 1", "stopped 2"]);
  assert.deepEqual(game.errors, []);
});

// A log file as Emscripten's IDBFS kept it for earlier versions of the page: a database named
// after the mounted folder, version 21, whose store FILE_DATA holds each file under its path.
async function writeLegacyLog(page, text) {
  await page.evaluate(
    (contents) =>
      new Promise((resolve, reject) => {
        const request = indexedDB.open("/session_logs", 21);
        request.onupgradeneeded = () => {
          const store = request.result.createObjectStore("FILE_DATA");
          store.createIndex("timestamp", "timestamp", {unique: false});
        };
        request.onsuccess = () => {
          const db = request.result;
          const transaction = db.transaction("FILE_DATA", "readwrite");
          const store = transaction.objectStore("FILE_DATA");
          store.put({timestamp: new Date(), mode: 16895}, "/session_logs");
          store.put(
            {timestamp: new Date(), mode: 33206, contents: new TextEncoder().encode(contents)},
            "/session_logs/torvek_68_salimsem_sessions.csv"
          );
          transaction.oncomplete = () => {
            db.close();
            resolve();
          };
          transaction.onabort = () => reject(transaction.error);
        };
        request.onerror = () => reject(request.error);
      }),
    text
  );
}

test("a log kept by an earlier version is carried over, with what it gains later, once", {timeout: 120000}, async (t) => {
  const game = await openGame(t);
  const page = game.page;
  await toMenu(game);
  const old = [
    "torvek_68_salimsem,completed,2026-11-02T09:00:00,2026-11-02T09:20:00,1200,ko,20,80,0,0,0,80",
    "torvek_68_salimsem,stopped,2026-11-03T10:00:00,2026-11-03T10:05:00,300,ko,1,5,1,0,0,5",
  ];
  await writeLegacyLog(page, [HEADER, ...old, ""].join("\r\n"));

  await page.reload();
  await toMenu(game);
  assert.equal(await game.readLog(), [HEADER, ...old, ""].join("\r\n"));

  await play(game, 2);
  await leave(game);
  await settled(game);
  // A tab of the earlier version, still open somewhere, adds a row to its own log.
  const later = "torvek_68_salimsem,stopped,2026-11-04T10:00:00,2026-11-04T10:01:00,60,ko,0,1,0,0,0,1";
  await writeLegacyLog(page, [HEADER, ...old, later, ""].join("\r\n"));

  for (const visit of ["the next visit", "the visit after"]) {
    await page.reload();
    await toMenu(game);
    await settled(game);
    const rows = rowsOf(await game.readLog());
    assert.deepEqual(rows.slice(0, 3), [...old, later], visit);
    assert.deepEqual(sessionsOf(await game.readLog()).slice(3), ["stopped 2"], visit);
  }
  // The earlier version's own database is left as it was.
  const legacy = await page.evaluate(
    () =>
      new Promise((resolve) => {
        const request = indexedDB.open("/session_logs");
        request.onsuccess = () => {
          const get = request.result
            .transaction("FILE_DATA")
            .objectStore("FILE_DATA")
            .get("/session_logs/torvek_68_salimsem_sessions.csv");
          get.onsuccess = () => resolve(new TextDecoder().decode(get.result.contents));
        };
      })
  );
  assert.equal(legacy, [HEADER, ...old, later, ""].join("\r\n"));
  assert.deepEqual(game.errors, []);
});

test("an earlier version's log whose last row was cut short, carried over and played on, keeps both rows whole", {timeout: 120000}, async (t) => {
  const game = await openGame(t);
  const page = game.page;
  await toMenu(game);
  // The earlier version stopped writing in the middle of a row, which has no line end.
  const cut = "torvek_68_salimsem,completed,2026-11-02T09:00:00,2026-11-02T09:20:00,1200,ko,20,80,0,0,0,8";
  await writeLegacyLog(page, [HEADER, cut].join("\r\n"));
  await page.reload();
  await toMenu(game);
  await play(game, 1);
  await leave(game);
  await settled(game);

  await page.reload();
  await toMenu(game);
  await settled(game);
  const rows = rowsOf(await game.readLog());
  assert.equal(rows.length, 2, `two rows, each on its own line: ${JSON.stringify(rows)}`);
  assert.equal(rows[0], cut);
  assert.deepEqual(sessionsOf(await game.readLog()).slice(1), ["stopped 1"]);
  assert.deepEqual(game.errors, []);
});

test("two rows that one tab adds in the same millisecond are both kept", {timeout: 120000}, async (t) => {
  const game = await openGame(t);
  const page = game.page;
  await toMenu(game);
  await settled(game);
  const rows = [
    "torvek_68_salimsem,stopped,2026-11-05T10:00:00,2026-11-05T10:01:00,60,ko,0,1,0,0,0,1",
    "torvek_68_salimsem,stopped,2026-11-05T10:02:00,2026-11-05T10:03:00,60,ko,0,2,0,0,0,2",
  ];
  await page.evaluate((both) => {
    const store = window.Module.salimLogStore;
    // The clock held still, as it is for two rows within one millisecond.
    const now = Date.now;
    const at = now();
    Date.now = () => at;
    try {
      both.forEach((row) => store.add(new TextEncoder().encode(row + "\r\n")));
    } finally {
      Date.now = now;
    }
    store.flush();
  }, rows);
  await settled(game);

  await page.reload();
  await toMenu(game);
  await settled(game);
  assert.deepEqual(rowsOf(await game.readLog()), rows);
  assert.deepEqual(game.errors, []);
});

test("기록 내려받기 offers the stored log before the game has loaded", {timeout: 120000}, async (t) => {
  const game = await openGame(t);
  await toMenu(game);
  await play(game, 1);
  await leave(game);
  await settled(game);
  const log = await game.readLog();

  // A page whose game never arrives (a slow line): the store is read all the same.
  const page = await game.page.context().newPage();
  await page.addInitScript(() => {
    const append = Node.prototype.appendChild;
    Node.prototype.appendChild = function (child) {
      if (child instanceof HTMLScriptElement && /salimsem\.js$/.test(child.src)) {
        return child;
      }
      return append.call(this, child);
    };
  });
  await page.goto(game.origin + "/index.html");
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#download-button")]);
  assert.equal(fs.readFileSync(await download.path(), "utf8"), log);
  assert.equal(await page.evaluate(() => typeof window.Module.salimWhenLogsRead), "undefined", "the game never loaded");
  await page.close();
});
