// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Closing the tab in the middle of a game must not lose its session.
"use strict";

const assert = require("node:assert/strict");
const test = require("./time_limit");
const {openGame} = require("./game_page");

test("closing the tab during a game leaves its row as stopped", async (t) => {
  const game = await openGame(t);
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await game.page.click("#start-button");
  const first = await game.waitForQuestion(1, 1, 0);
  await game.answerWithKeys(first.state);
  await game.waitForQuestion(1, 2, first.index + 1);
  // From its first answer on the session has its row, as "stopped", so that a tab that is
  // never closed properly (crashed, thrown out) leaves it too.
  const during = (await game.readLog()).trim().split("\r\n");
  assert.equal(during.length, 2);
  assert.deepEqual(during[1].split(",").slice(6), ["0", "1", "0", "0", "0", "1"]);

  // The page is hidden for good; what it saves while going away must be there in a new tab.
  const closed = game.page.waitForEvent("close");
  await game.page.close({runBeforeUnload: true});
  await closed;

  const again = await game.newTab();
  await again.waitForState((s) => s.menuVisible, {what: "the menu in a new tab"});
  const rows = (await again.readLog()).trim().split("\r\n");
  assert.equal(rows.length, 2);
  const row = rows[1].split(",");
  assert.equal(row[1], "stopped");
  assert.deepEqual(row.slice(6), ["0", "1", "0", "0", "0", "1"]);
});
