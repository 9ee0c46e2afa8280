// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Nothing lost, whatever ends the tab: a renderer that crashes (as Android ends a background tab
// to free memory), one of two tabs crashing while the other plays on, and a tab that crashes
// between storing an answer and storing its session's row. Each time the next visit finds
// exactly one row for each session, counting its answers; and a session whose answers came in
// from a file is never given a made-up row.
"use strict";

const assert = require("node:assert/strict");
const test = require("./time_limit");
const {failingStore, openGame, storedLog, storeSettled} = require("./game_page");

function rowsOf(text) {
  return text === null ? [] : text.split("\r\n").slice(1, -1);
}

async function toMenu(game) {
  return game.waitForState((s) => s.menuVisible, {what: "the menu"});
}

const settled = storeSettled;
const stored = storedLog;

// Starts a game and answers `count` questions of level 1 by keyboard, the second of them wrong;
// resolves once the question after the last answer shows.
async function play(game, count) {
  const from = await game.stateCount();
  await game.page.click("#start-button");
  let current = await game.waitForQuestion(1, 1, from);
  await game.focusCanvas();
  for (let question = 1; question <= count; question++) {
    await game.answerWithKeys(current.state, {wrong: question === 2});
    current = await game.waitForQuestion(1, question + 1, current.index + 1);
  }
  return current;
}

// Ends the tab's renderer as a crash or an out-of-memory kill does: no pagehide, no unload.
async function crash(game) {
  const cdp = await game.page.context().newCDPSession(game.page);
  const crashed = new Promise((resolve) => game.page.once("crash", resolve));
  cdp.send("Page.crash").catch(() => {});
  await crashed;
}

// The fields of a session row, by name.
function fieldsOf(row) {
  const [, status, started, ended, , , , right, wrong, , , score] = row.split(",");
  return {status, started, ended, right: Number(right), wrong: Number(wrong), score: Number(score)};
}

test("a crashed renderer after three answers: the next visit finds one stopped row with three answers", async (t) => {
  const game = await openGame(t);
  await toMenu(game);
  await play(game, 3);
  await settled(game);
  await crash(game);

  const again = await game.newTab();
  await toMenu(again);
  await settled(again);
  const rows = rowsOf(await stored(again, "sessions"));
  assert.equal(rows.length, 1, rows.join("\n"));
  const row = fieldsOf(rows[0]);
  assert.equal(row.status, "stopped");
  assert.deepEqual([row.right, row.wrong, row.score], [2, 1, 2]);
  assert.ok(row.ended >= row.started);
  assert.equal(rowsOf(await stored(again, "answers")).length, 3);
  // The game's own view is the same, and its offer to go on stands on it.
  assert.equal(rowsOf(await again.readLog()).length, 1);

  // A second visit adds nothing more.
  const third = await again.newTab();
  await toMenu(third);
  await settled(third);
  assert.equal(rowsOf(await stored(third, "sessions")).length, 1);
  assert.deepEqual(again.errors, []);
});

test("two tabs, one crashed while the other plays on: both sessions are kept once", async (t) => {
  const first = await openGame(t);
  await toMenu(first);
  await play(first, 2);
  const second = await first.newTab();
  await toMenu(second);
  const secondAt = await play(second, 1);
  await settled(first);
  await crash(first);

  // The other tab plays on and leaves its game.
  await second.answerWithKeys(secondAt.state);
  await second.waitForQuestion(1, 3, secondAt.index + 1);
  const from = await second.stateCount();
  await second.press("Escape");
  await second.waitForState((s) => s.menuVisible, {from, what: "the menu after Escape"});
  await settled(second);

  const later = await second.newTab();
  await toMenu(later);
  await settled(later);
  const rows = rowsOf(await stored(later, "sessions")).map(fieldsOf);
  assert.equal(rows.length, 2, JSON.stringify(rows));
  assert.notEqual(rows[0].started, rows[1].started);
  for (const row of rows) {
    assert.equal(row.status, "stopped");
    assert.equal(row.right + row.wrong, 2);
  }
  assert.equal(rowsOf(await stored(later, "answers")).length, 4);
});

test("a tab that crashed after an answer was stored and before its row: a later tab gives the session its row", {timeout: 180000}, async (t) => {
  const game = await openGame(t, {initScript: failingStore});
  await toMenu(game);
  await settled(game);
  // The session rows cannot be stored from here on in this tab; the answers can.
  await game.page.evaluate(() => {
    window.__salimFailStore = "rows";
  });
  await play(game, 2);
  await game.page.waitForFunction(() => window.Module.salimLogStore.failing);
  await crash(game);

  const again = await game.newTab();
  await toMenu(again);
  await settled(again);
  assert.equal(rowsOf(await stored(again, "answers")).length, 2);
  // The crashed tab's session is given its row once the tab has been gone long enough that it
  // cannot be one that is still playing.
  for (let look = 0; look < 120 && rowsOf(await stored(again, "sessions")).length === 0; look++) {
    await new Promise((resolve) => setTimeout(resolve, 500));
  }
  await settled(again);
  const rows = rowsOf(await stored(again, "sessions"));
  assert.equal(rows.length, 1, rows.join("\n"));
  const row = fieldsOf(rows[0]);
  assert.equal(row.status, "stopped");
  assert.deepEqual([row.right, row.wrong, row.score], [1, 1, 1]);
  assert.ok(row.ended >= row.started);

  // Once given, never again.
  const third = await again.newTab();
  await toMenu(third);
  await settled(third);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  assert.equal(rowsOf(await stored(third, "sessions")).length, 1);
});
