// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A game left after two answers, in Firefox ESR and WebKit (as engines.test.js runs its
// play-through there): by a reload, and by closing its tab and opening the site again in a new
// one. The next visit finds the session's one row, "stopped" with both answers, and both
// answers. WebKit does not finish the storage work that a page begins while it goes away, so
// there the row has to be stored as the answers are given. SALIM_ENGINES chooses the engines,
// as for engines.test.js.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const test = require("./time_limit");
const {WEB_DIR} = require("./game_page");
const {serve} = require("./static_server");
const {ENGINES, missingParts} = require("./engines/browsers");
const {ReviewThrough} = require("./engines/review_through");

const VIEWPORT = {width: 1440, height: 900};

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// ---- Run in the page ---------------------------------------------------------------------------

// Counts the times the page is hidden from now on: a hidden page stores its session's row there
// and then, which would stand in for the row that the answers keep.
function countHides() {
  window.__salimKeptHides = 0;
  document.addEventListener("visibilitychange", () => {
    if (document.hidden) {
      window.__salimKeptHides += 1;
    }
  });
}

// The logs as this visit has them, once the store has read them: the game's files and the
// store's rows, each without its header, and the entries of sessions that tabs left unended.
function keptLogs() {
  const store = window.Module.salimLogStore;
  return store.ready.then(() => {
    const rows = (bytes) => (bytes ? new TextDecoder().decode(bytes).split("\r\n").slice(1).filter(Boolean) : []);
    const file = (name) => (name && window.Module.FS.analyzePath(name).exists ? window.Module.FS.readFile(name) : null);
    const sessionFile = window.Module.salimLogPath;
    const answerFile = sessionFile ? sessionFile.replace(/_sessions\.csv$/, "_answers.csv") : null;
    return {
      loaded: store.loaded,
      saving: store.saving,
      hides: window.__salimKeptHides === undefined ? null : window.__salimKeptHides,
      sessionFile: rows(file(sessionFile)),
      answerFile: rows(file(answerFile)),
      sessions: rows(store.csvBytes("sessions")),
      answers: rows(store.csvBytes("answers")),
      unended: JSON.parse(window.localStorage.getItem("salimsem.unendedSessions") || "[]"),
    };
  });
}

// ---- The steps ---------------------------------------------------------------------------------

// A server of its own (a new origin, so empty storage) that keeps the game's WebAssembly back on
// each load until the recorder is in, as engines_review.test.js's does; with no service worker,
// which would hand a later load the WebAssembly past the hold.
async function heldServer(t) {
  let release = () => {};
  let recorderIn = null;
  const {server, origin} = await serve(WEB_DIR, [], null, null, (file) => (file === "/salimsem.wasm" ? recorderIn : null), {
    missing: ["/sw.js"],
  });
  t.after(() => release());
  t.after(() => server.close());
  // Loads the page by `load` (a tab's goto or reload) with the game held until the recorder is in.
  return {
    origin,
    async load(label, load) {
      recorderIn = new Promise((resolve) => (release = resolve));
      const whole = await load();
      release();
      if (!whole) {
        throw new Error(`${label}: the recorder came in after the game's first state`);
      }
    },
  };
}

// Starts a game and answers its first question wrong and its second right, by keys; resolves
// once the third question is shown and the store has saved what the answers gave it, the
// page never hidden meanwhile.
async function playTwoAnswers(tab, label) {
  const play = new ReviewThrough(tab, label);
  const menu = await play.waitForState((s) => s.menuVisible, {what: "the title menu"});
  await tab.evaluate(countHides);
  await play.clickCentre("#start-button");
  const first = await play.waitForQuestion(1, 1, menu.index + 1);
  const wrong = await play.answerWrong(first);
  const second = await play.waitForQuestion(1, 2, wrong.feedback.index + 1);
  const right = await play.answer(second, {key: "Enter"});
  await play.waitForQuestion(1, 3, right.index + 1);
  play.finish();

  let logs = await tab.evaluate(keptLogs);
  for (let tries = 0; tries < 400 && logs.saving; tries++) {
    await sleep(50);
    logs = await tab.evaluate(keptLogs);
  }
  assert.equal(logs.saving, false, `${label}: the store has saved the answers`);
  assert.equal(logs.hides, 0, `${label}: the page was not hidden during the game`);
  // The page's own view before it goes: the session's row so far, with both answers, and the
  // two answers.
  assert.equal(logs.sessions.length, 1, `${label}: the store has the open session's row`);
  assert.deepEqual(logs.sessionFile, logs.sessions, `${label}: the game's log is the store's`);
  assert.deepEqual(logs.sessions[0].split(",").slice(7, 9), ["1", "1"], `${label}: the open row counts both answers`);
  assert.equal(logs.answers.length, 2, `${label}: the store has both answers`);
  return play;
}

// The visit after the game was left: once the game has read its logs, they hold the one row of
// the session, stopped with one wrong and one right answer, and its two answers; and so they
// do once the page has settled what ended tabs left unfinished.
async function checkKept(tab, label) {
  const play = new ReviewThrough(tab, label);
  await play.waitForState((s) => s.menuVisible, {what: "the title menu of the next visit"});
  const check = (logs, when) => {
    assert.equal(logs.loaded, true, `${label}: the stored logs were read`);
    assert.deepEqual(logs.sessionFile, logs.sessions, `${label}: the game's log is the store's (${when})`);
    assert.deepEqual(logs.answerFile, logs.answers, `${label}: the game's answer log is the store's (${when})`);
    assert.equal(logs.sessions.length, 1, `${label}: exactly one row for the session (${when}): ${JSON.stringify(logs.sessions)}`);
    const row = logs.sessions[0].split(",");
    assert.deepEqual([row[0], row[1]], ["torvek_68_salimsem", "stopped"], `${label}: the row is the game's, stopped`);
    const [correct, wrong] = [Number(row[7]), Number(row[8])];
    assert.equal(correct + wrong, 2, `${label}: the row counts both answers: ${logs.sessions[0]}`);
    assert.deepEqual([correct, wrong], [1, 1], `${label}: one right and one wrong`);
    // game, session_started_at, level, question and correct of each answer.
    assert.deepEqual(
      logs.answers.map((line) => line.split(",")).map((a) => [a[0], a[1], a[2], a[3], a[5]]),
      [
        ["torvek_68_salimsem", row[2], "1", "1", "0"],
        ["torvek_68_salimsem", row[2], "1", "2", "1"],
      ],
      `${label}: the two answers of the session, the first wrong (${when})`
    );
  };
  let logs = await tab.evaluate(keptLogs);
  check(logs, "as the visit began");
  const leftEntries = logs.unended.length;
  // The entry that the left tab may have kept of its session is settled once that tab would
  // have been seen since (web_main.js, SALIM_GONE_AFTER_MS): it must not give the session a
  // second row.
  for (let tries = 0; tries < 800 && logs.unended.length > 0; tries++) {
    await sleep(50);
    logs = await tab.evaluate(keptLogs);
  }
  assert.deepEqual(logs.unended, [], `${label}: the left session's entry has been settled`);
  check(logs, "after the settling");
  await play.waitForState((s) => s.menuVisible, {what: "the menu, no error since"});
  return {row: logs.sessions[0], leftEntries};
}

const wanted = (process.env.SALIM_ENGINES || "firefox,webkit").split(",").filter(Boolean);

for (const key of wanted) {
  const engine = ENGINES[key];
  if (!engine) {
    throw new Error(`SALIM_ENGINES: no engine "${key}" (${Object.keys(ENGINES).join(", ")})`);
  }
  const missing = missingParts(engine);
  const skip =
    missing && !process.env.SALIM_REQUIRE_ENGINES
      ? `${engine.name} is not installed (${missing}); scripts/install_deps.sh web installs ${engine.package}`
      : false;

  test(`${engine.name}: a game left after two answers keeps its one row`, {skip, timeout: 600000}, async (t) => {
    for (const file of ["index.html", "main.js", "salimsem.js", "salimsem.wasm"]) {
      if (!fs.existsSync(path.join(WEB_DIR, file))) {
        throw new Error(`${file} is not in ${WEB_DIR}; build it with make web`);
      }
    }
    const browser = await engine.launch(engine);
    t.after(() => browser.close());

    await t.test("a reload mid-game: the visit after it finds one stopped row with both answers", async (st) => {
      const label = `${engine.name}, reloaded`;
      const site = await heldServer(st);
      const tab = await browser.newTab(VIEWPORT);
      st.after(() => tab.close());
      await site.load(label, () => tab.goto(site.origin + "/index.html"));
      await playTwoAnswers(tab, label);
      await site.load(label, () => tab.reload());
      const {row, leftEntries} = await checkKept(tab, label);
      st.diagnostic(`kept: ${row}; entries of unended sessions the reloaded page left: ${leftEntries}`);
    });

    await t.test("the tab closed mid-game: a new tab of the site finds one stopped row with both answers", async (st) => {
      const label = `${engine.name}, tab closed`;
      const site = await heldServer(st);
      const tab = await browser.newTab(VIEWPORT);
      st.after(() => tab.close());
      // The tab of the next visit is opened first, showing nothing: WebDriver's session ends
      // with its last window.
      const next = await tab.openSibling(VIEWPORT);
      st.after(() => next.close());
      await site.load(label, () => tab.goto(site.origin + "/index.html"));
      await playTwoAnswers(tab, label);
      await tab.closeWindow();
      await site.load(label, () => next.goto(site.origin + "/index.html"));
      const {row, leftEntries} = await checkKept(next, label);
      st.diagnostic(`kept: ${row}; entries of unended sessions the closed tab left: ${leftEntries}`);
    });
  });
}
