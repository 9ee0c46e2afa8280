// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A page left for another one may be kept whole in the browser's back/forward cache. Its game
// must go on when the player comes back, its session must be safe if the browser throws the
// page out of the cache instead, and no session may end up in the log twice.
"use strict";

const assert = require("node:assert/strict");
const test = require("./time_limit");
const {openGame} = require("./game_page");

// Starts a game and answers its first question; resolves to the state of question 2.
async function playOneQuestion(game) {
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await game.page.click("#start-button");
  const first = await game.waitForQuestion(1, 1, 0);
  await game.answerWithKeys(first.state);
  return game.waitForQuestion(1, 2, first.index + 1);
}

// Leaves the game for another page of the same site and comes back with the browser's back
// button. Resolves to whether the page came back from the cache rather than loaded anew.
async function leaveAndComeBack(game, whileAway = async () => {}) {
  await game.page.evaluate(() => {
    window.__salimRestored = false;
    window.addEventListener("pageshow", (event) => {
      if (event.persisted) {
        window.__salimRestored = true;
      }
    });
  });
  await game.page.goto(game.origin + "/fonts/OFL.txt");
  await whileAway();
  // A page restored from the cache is not loaded again, so only the navigation is waited for.
  await game.page.goBack({waitUntil: "commit"});
  // A page loaded anew has no mark to set, and the wait runs out.
  return game.page
    .waitForFunction(() => window.__salimRestored === true, null, {timeout: 5000})
    .then(() => true, () => false);
}

function rowsOf(log) {
  return log === null ? [] : log.trim().split("\r\n").slice(1);
}

test("a game kept in the back/forward cache is safe while away and goes on when back", async (t) => {
  const game = await openGame(t, {backForwardCache: true});
  const second = await playOneQuestion(game);
  const statesBefore = await game.stateCount();

  let rowsWhileAway = null;
  const restored = await leaveAndComeBack(game, async () => {
    // The browser may throw the page out of the cache without telling it: the session's row
    // must already be in the store, as "stopped", for any later visit to find.
    const other = await game.newTab();
    await other.waitForState((s) => s.menuVisible, {what: "the menu in another tab"});
    rowsWhileAway = rowsOf(await other.readLog());
    await other.page.close();
  });
  assert.equal(restored, true, "the page came back from the back/forward cache");
  assert.equal(rowsWhileAway.length, 1);
  assert.deepEqual(rowsWhileAway[0].split(",").slice(1, 2), ["stopped"]);
  assert.deepEqual(rowsWhileAway[0].split(",").slice(6), ["0", "1", "0", "0", "0", "1"]);

  // The game is where it was: the same question, no return to the menu.
  const shown = JSON.parse((await game.states()).at(-1).text);
  assert.equal(shown.menuVisible, false);
  assert.deepEqual(shown.leftLines.slice(0, 2), ["단계 1", "문항 2 / 4"]);
  assert.equal(shown.contentBlocks[0].text, second.state.contentBlocks[0].text);
  // The session goes on with its one row, in the game's file and in the store, which its
  // next answer brings up to date.
  assert.equal(rowsOf(await game.readLog()).length, 1);
  await game.logSaved();
  const later = await game.newTab();
  await later.waitForState((s) => s.menuVisible, {what: "the menu in a later tab"});
  assert.equal(rowsOf(await later.readLog()).length, 1);
  await later.page.close();

  // And the game plays on from question 2.
  await game.focusCanvas();
  await game.answerWithKeys(second.state);
  await game.waitForQuestion(1, 3, statesBefore);
});

test("a session that went on after the back/forward cache is logged once", async (t) => {
  const game = await openGame(t, {backForwardCache: true});
  const second = await playOneQuestion(game);
  assert.equal(await leaveAndComeBack(game), true, "the page came back from the back/forward cache");
  await game.focusCanvas();
  await game.answerWithKeys(second.state, {wrong: true});
  await game.waitForQuestion(1, 3, second.index + 1);

  // Closed for good now: one row for the whole session, with both answers.
  const closed = game.page.waitForEvent("close");
  await game.page.close({runBeforeUnload: true});
  await closed;
  const again = await game.newTab();
  await again.waitForState((s) => s.menuVisible, {what: "the menu in a new tab"});
  const rows = rowsOf(await again.readLog());
  assert.equal(rows.length, 1);
  const row = rows[0].split(",");
  assert.equal(row[1], "stopped");
  assert.deepEqual(row.slice(6), ["0", "1", "1", "0", "0", "1"]);
});
