// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// 내 기록 is made by a program of its own (web/records_engine.js), from a copy of the game's two
// log files: whatever becomes of those files between two openings (rows appended, a file
// written anew with as many bytes, one cut shorter, one gone and back), 내 기록 shows what the
// files hold when it opens, with the goal the player chose, and 내 기록 waits for its program as it
// waits for its module.
"use strict";

const assert = require("node:assert/strict");
const test = require("./time_limit");
const {openGame} = require("./game_page");

const GAME = "torvek_68_salimsem";
const SESSION_HEAD =
  "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,correct_actions,wrong_actions,hints_used,restarts,score";
const ANSWER_HEAD = "game,session_started_at,level,question,kind,correct,chosen_option,correct_option,answer_ms";
// The day before the page's clock (below), so that every session is in the past.
const DAY = "2026-03-02";

// A session of `right` and `wrong` answers at the hour `hour` of DAY, with its answers (all of
// the kind "left").
function session(hour, right, wrong) {
  const start = `${DAY}T${String(hour).padStart(2, "0")}:00:00`;
  const end = `${DAY}T${String(hour).padStart(2, "0")}:10:00`;
  const answers = [];
  for (let i = 0; i < right + wrong; i++) {
    const correct = i < right ? 1 : 0;
    answers.push(`${GAME},${start},1,${i + 1},left,${correct},${correct ? 2 : 3},2,${4000 + i}`);
  }
  return {
    row: `${GAME},stopped,${start},${end},600,ko,0,${right},${wrong},0,0,${right}`,
    answers,
  };
}

function file(head, rows) {
  return rows === null ? null : [head, ...rows].join("\r\n") + "\r\n";
}

// What 내 기록 should show for `sessions`: how many, the right answers of all, and the
// sentence of the one kind of question.
function expected(sessions) {
  if (sessions.length === 0) {
    return {count: 0};
  }
  const right = sessions.reduce((sum, s) => sum + s.right, 0);
  const all = sessions.reduce((sum, s) => sum + s.right + s.wrong, 0);
  return {
    count: sessions.length,
    right: `${right} / ${all} (${Math.round((100 * right) / all)}%)`,
    kind: `${all}문제 중 ${right}문제 (${Math.round((100 * right) / all)}%)`,
  };
}

// The game's files as a table of changes, each applied to the files the previous one left.
// `sessions` are {hour, right, wrong}; `write` says how the game's files change: "append" the
// rows beyond those written before, "rewrite" both files whole, "remove" them.
const STEPS = [
  {what: "a first session", write: "rewrite", sessions: [{hour: 9, right: 3, wrong: 1}]},
  {what: "a second session appended", write: "append", sessions: [{hour: 9, right: 3, wrong: 1}, {hour: 10, right: 2, wrong: 2}]},
  {
    what: "a session written anew with as many bytes, the clock standing still",
    write: "rewrite",
    sessions: [{hour: 9, right: 3, wrong: 1}, {hour: 10, right: 1, wrong: 3}],
  },
  {what: "a third appended to the rewritten files", write: "append", sessions: [{hour: 9, right: 3, wrong: 1}, {hour: 10, right: 1, wrong: 3}, {hour: 11, right: 4, wrong: 0}]},
  {what: "the files cut shorter", write: "rewrite", sessions: [{hour: 9, right: 3, wrong: 1}]},
  {what: "no files", write: "remove", sessions: []},
  {what: "files again", write: "rewrite", sessions: [{hour: 12, right: 2, wrong: 0}]},
];

// Runs in the page: makes the game's files hold `texts` ({sessions, answers}, null for none),
// appended to what they hold (`append`) or written whole.
function writeFiles([texts, append]) {
  const game = window.Module;
  const paths = {sessions: game.salimLogPath, answers: game.salimLogPath.replace(/_sessions\.csv$/, "_answers.csv")};
  for (const [log, text] of Object.entries(texts)) {
    const path = paths[log];
    if (text === null) {
      if (game.FS.analyzePath(path).exists) {
        game.FS.unlink(path);
      }
    } else if (append) {
      const bytes = new TextEncoder().encode(text);
      const stream = game.FS.open(path, "a");
      game.FS.write(stream, bytes, 0, bytes.length);
      game.FS.close(stream);
    } else {
      game.FS.writeFile(path, text);
    }
  }
}

async function shownRecords(page) {
  await page.click("#records-button");
  await page.waitForSelector("#records-dialog[open]");
  await page.waitForFunction(() => {
    // Past the word that the logs are being read (or the game loaded).
    const body = document.querySelector("#records-dialog .records-body");
    return body && !body.querySelector(".records-empty[role=status]");
  });
  const shown = await page.evaluate(() => {
    const summary = {};
    document.querySelectorAll("#records-dialog .records-summary div").forEach((item) => {
      summary[item.querySelector("dt").textContent] = item.querySelector("dd").textContent;
    });
    return {
      text: document.querySelector("#records-dialog .records-body").textContent.slice(0, 300),
      summary,
      rows: document.querySelectorAll("#records-dialog .records-table-wrap tbody tr").length,
      kinds: Array.from(document.querySelectorAll("#records-dialog .records-kind-text"), (kind) => kind.textContent),
    };
  });
  await page.click("#records-close");
  await page.waitForSelector("#records-dialog:not([open])", {state: "attached"});
  return shown;
}

test("내 기록 shows what the game's files hold at each opening, however they changed", async (t) => {
  const game = await openGame(t);
  const page = game.page;
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  // A clock that stands still: two files of as many bytes written in turn have the same time.
  await page.clock.setFixedTime(new Date(`2026-03-03T10:00:00`));
  let written = [];
  for (const step of STEPS) {
    const made = step.sessions.map((s) => ({...session(s.hour, s.right, s.wrong), ...s}));
    const append = step.write === "append";
    const rows = append ? made.slice(written.length) : made;
    assert.ok(!append || rows.length > 0, `${step.what}: rows to append`);
    const texts =
      step.write === "remove"
        ? {sessions: null, answers: null}
        : {
            sessions: append ? rows.map((s) => s.row + "\r\n").join("") : file(SESSION_HEAD, rows.map((s) => s.row)),
            answers: append ? rows.flatMap((s) => s.answers.map((a) => a + "\r\n")).join("") : file(ANSWER_HEAD, rows.flatMap((s) => s.answers)),
          };
    await page.evaluate(writeFiles, [texts, append]);
    written = made;

    const shown = await shownRecords(page);
    const want = expected(made);
    if (want.count === 0) {
      assert.equal(shown.rows, 0, step.what);
      assert.equal(shown.summary["한 횟수"], undefined, step.what);
      continue;
    }
    assert.equal(shown.summary["한 횟수"], `${want.count}번`, `${step.what}: ${shown.text}`);
    assert.equal(shown.summary["맞힌 문제"], want.right, step.what);
    assert.equal(shown.rows, want.count, step.what);
    assert.equal(shown.kinds.length, 1, step.what);
    assert.ok(shown.kinds[0].endsWith(want.kind), `${step.what}: ${shown.kinds[0]}`);
  }
  assert.deepEqual(game.errors, []);
});

// The player's weekly goal, chosen on the title menu, and the line of 내 기록's calendar with one
// day trained this week, which the HTML report that 기록 보내기 sends shows too.
const GOALS = [
  {goal: "1", line: "이번 주 1일 했습니다 · 목표 1일을 채웠습니다"},
  {goal: "5", line: "이번 주 1일 했습니다 · 목표 5일"},
  {goal: "2", line: "이번 주 1일 했습니다 · 목표 2일"},
];

test("내 기록's calendar and the report count against the goal the player chose", async (t) => {
  const game = await openGame(t);
  const page = game.page;
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  // DAY is the Monday of this week.
  await page.clock.setFixedTime(new Date(`2026-03-03T10:00:00`));
  const one = session(9, 3, 1);
  await page.evaluate(writeFiles, [{sessions: file(SESSION_HEAD, [one.row]), answers: file(ANSWER_HEAD, one.answers)}, false]);
  for (const {goal, line} of GOALS) {
    await page.selectOption("#week-goal", goal);
    await page.click("#records-button");
    const shown = await page.waitForSelector("#records-dialog[open] .week-calendar .week-line");
    assert.equal(await shown.textContent(), line, `the goal of ${goal}`);
    const report = await page.evaluate(() => window.Module.salimRecordsEngine.salimReportHtml());
    assert.ok(report.includes(line), `the report with the goal of ${goal}`);
    await page.click("#records-close");
    await page.waitForSelector("#records-dialog:not([open])", {state: "attached"});
  }
  assert.deepEqual(game.errors, []);
});

test("내 기록 waits for its own program, says it is opening, and opens once", async (t) => {
  let release;
  const held = new Promise((resolve) => {
    release = resolve;
  });
  const game = await openGame(t, {hold: (file) => (file === "/salimsem_records.wasm" ? held : null)});
  const page = game.page;
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await page.click("#records-button");
  await page.waitForFunction(() => document.querySelector("#records-button").textContent === "여는 중입니다…");
  // records.js and the rest have come meanwhile; the dialog waits for the program.
  await page.waitForFunction(() => performance.getEntriesByType("resource").some((entry) => /\/records-\w+\.js$/.test(entry.name)));
  await page.waitForTimeout(300);
  assert.equal(await page.locator("#records-dialog[open]").count(), 0);
  await page.click("#records-button");
  release();
  await page.waitForSelector("#records-dialog[open]");
  assert.equal(await page.textContent("#records-button"), "내 기록");
  assert.equal(await page.locator("#records-dialog").count(), 1);
  assert.deepEqual(game.errors, []);
});
