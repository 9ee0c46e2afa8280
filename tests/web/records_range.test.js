// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The range of days of the 내 기록 dialog on a phone: 지난 4주, 지난 3달, 전체 and two chosen
// days each show only the sessions of their days, with the first and the most recent games of
// them compared, and 기록 보내기 sends the report of the range shown, headed by the player's name.
"use strict";

const assert = require("node:assert/strict");
const test = require("./time_limit");
const {holdButton, openGame} = require("./game_page");
const {axeViolations, chooseSize, playLevel, startGame, waitForView} = require("./play_steps");

const PHONE = {viewport: {width: 390, height: 844}, hasTouch: true, isMobile: true};
const SESSION_HEADER =
  "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,correct_actions," +
  "wrong_actions,hints_used,restarts,score";
const ANSWER_HEADER = "game,session_started_at,level,question,kind,correct,chosen_option,correct_option,answer_ms";
const KINDS = ["left", "spent", "most", "short"];
// The days before today of the sessions the test brings in.
const DAYS_BACK = [80, 40, 20, 10, 5];

// Runs before the page: a share sheet that completes and keeps the files it was given.
function shareSpy() {
  window.__shared = [];
  Navigator.prototype.canShare = (data) => Boolean(data && data.files && data.files.length);
  Navigator.prototype.share = async (data) => {
    window.__shared.push(await Promise.all(data.files.map(async (file) => ({name: file.name, text: await file.text()}))));
  };
}

function dayBefore(days) {
  const date = new Date();
  date.setDate(date.getDate() - days);
  return date;
}

function isoDay(date) {
  return `${date.getFullYear()}-${String(date.getMonth() + 1).padStart(2, "0")}-${String(date.getDate()).padStart(2, "0")}`;
}

function koreanDay(date) {
  return `${date.getFullYear()}년 ${date.getMonth() + 1}월 ${date.getDate()}일`;
}

// "12월 17일 (목) 오전 9:00" of the table, without the weekday and time; a day of another year
// than today's has its year in front ("2026년 12월 29일").
function tableDay(date) {
  const year = date.getFullYear() === new Date().getFullYear() ? "" : `${date.getFullYear()}년 `;
  return `${year}${date.getMonth() + 1}월 ${date.getDate()}일`;
}

// Sessions of the days of DAYS_BACK, written as the game writes its logs, each with its answers:
// the older ones slower and more often wrong, so that the comparison has something to say.
function pastLogs() {
  const sessions = [];
  const answers = [];
  DAYS_BACK.forEach((back, i) => {
    const at = `${isoDay(dayBefore(back))}T09:00:00`;
    const right = 2 + (i % 3);
    sessions.push(`torvek_68_salimsem,stopped,${at},${at.slice(0, 14)}05:00,300,ko,0,${right},${4 - right},0,0,${right}`);
    KINDS.forEach((kind, q) => {
      const correct = q < right ? 1 : 0;
      answers.push(`torvek_68_salimsem,${at},1,${q + 1},${kind},${correct},${correct ? 2 : 3},2,${9000 - 800 * i + 100 * q}`);
    });
  });
  const file = (header, rows) => Buffer.from([header, ...rows].join("\r\n") + "\r\n");
  return {sessions: file(SESSION_HEADER, sessions), answers: file(ANSWER_HEADER, answers)};
}

async function importFile(page, name, buffer) {
  await page.evaluate(() => {
    document.getElementById("records-status").textContent = "";
  });
  // Bringing records in is a caregiver's step: a finger held on the button, then the file.
  await holdButton(page, "#records-import", "finger");
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.tap("#records-import-choose")]);
  await chooser.setFiles({name, mimeType: "text/csv", buffer});
  const status = await page.waitForFunction(() => {
    const text = document.getElementById("records-status").textContent;
    return text && !/읽고 있습니다|가져오고 있습니다/.test(text) ? text : null;
  });
  return status.jsonValue();
}

// What the dialog shows: the range in words, the days of the table's rows and the comparison.
async function shown(page) {
  return page.evaluate(() => {
    const dialog = document.getElementById("records-dialog");
    const text = (selector) => dialog.querySelector(selector)?.textContent ?? null;
    const table = dialog.querySelector(".records-comparison-table");
    return {
      checked: dialog.querySelector("input[name=records-range]:checked").value,
      range: text(".records-range-text"),
      empty: text(".records-empty"),
      days: Array.from(dialog.querySelectorAll(".records-table:not(.records-comparison-table) tbody tr"), (tr) =>
        tr.cells[0].textContent.replace(/ \(.*$/, "")
      ),
      comparison: table && {
        sentence: table.caption.textContent,
        head: Array.from(table.tHead.rows[0].cells, (cell) => cell.textContent),
        rows: Array.from(table.tBodies[0].rows, (tr) => Array.from(tr.cells, (cell) => cell.textContent)),
      },
    };
  });
}

// The records the game's reader gives for the days the dialog asks for (in 내 기록's own program).
async function readerRecords(page, from, to) {
  return page.evaluate(
    async ([f, t]) => JSON.parse(window.Module.salimRecordsEngine.salimRecordsJsonFor(f, t)),
    [from, to]
  );
}

async function chooseRange(page, value) {
  await page.tap(`.records-range-option:has(input[value=${value}])`);
  await page.waitForFunction((v) => document.querySelector("input[name=records-range]:checked").value === v, value);
}

async function chooseDays(page, from, to) {
  await page.fill("#records-from", isoDay(from));
  await page.fill("#records-to", isoDay(to));
  await page.waitForFunction(
    (text) => document.querySelector(".records-range-text").textContent === text,
    `${koreanDay(from)}부터 ${koreanDay(to)}까지`
  );
}

test("on a phone, the range of 내 기록 chooses the sessions shown, compares their first and latest games and is what 기록 보내기 sends", {timeout: 180000}, async (t) => {
  const game = await openGame(t, {...PHONE, initScript: shareSpy});
  const page = game.page;
  const first = await startGame(game, "tap");
  const {dialog} = await playLevel(game, 1, first, {wrong: [2]});
  await page.tap("#modal-secondary");
  await waitForView(game, (s) => s.menuVisible, {from: dialog.index + 1, what: "the menu"});
  await game.logSaved();

  await page.tap("#records-button");
  await page.waitForFunction(() => Boolean(document.getElementById("records-dialog")?.open));
  const logs = pastLogs();
  assert.equal(await importFile(page, "torvek_68_salimsem_sessions.csv", logs.sessions), "게임 5판의 기록을 더했습니다.");
  assert.equal(await importFile(page, "torvek_68_salimsem_answers.csv", logs.answers), "문제 기록 20개를 더했습니다.");
  const today = new Date();
  const past = DAYS_BACK.map(dayBefore);
  await page.waitForFunction((n) => document.querySelectorAll("#records-dialog .records-table-wrap tbody tr").length === n, past.length + 1);

  // 전체 at first: every session, the oldest three games against the latest three, as the
  // game's reader compares them.
  const all = await shown(page);
  assert.equal(all.checked, "all");
  assert.equal(all.range, "전체 기간");
  assert.deepEqual(all.days, [today, ...past.slice().reverse()].map(tableDay));
  const allRecords = await readerRecords(page, "", "");
  assert.equal(allRecords.comparison.compared, true);
  assert.deepEqual(all.comparison, {
    sentence: allRecords.comparison.sentence,
    head: ["문제 종류", "처음 3번", "최근 3번"],
    rows: allRecords.comparison.rows.map((row) => [row.label, row.first, row.recent]),
  });
  assert.match(all.comparison.sentence, /^처음 3번과 최근 3번을 견주면/);
  assert.ok(all.comparison.rows.some((row) => row[0] === "답하는 데 걸린 시간(가운데 값)"));
  assert.equal(await page.textContent(".records-comparison .records-caption"), allRecords.comparison.note);

  // Each range shows the sessions of its days alone, and its own comparison.
  const cases = [
    {what: "지난 4주", choose: () => chooseRange(page, "weeks"), from: dayBefore(27), to: today, days: [today, ...past.slice(2).reverse()]},
    {what: "지난 3달", choose: () => chooseRange(page, "months"), from: null, to: today, days: [today, ...past.slice().reverse()]},
    {
      what: "two days before today's",
      choose: async () => {
        await chooseRange(page, "days");
        await chooseDays(page, dayBefore(45), dayBefore(1));
      },
      from: dayBefore(45),
      to: dayBefore(1),
      days: past.slice(1).reverse(),
    },
  ];
  for (const c of cases) {
    await c.choose();
    const view = await shown(page);
    assert.deepEqual(view.days, c.days.map(tableDay), c.what);
    assert.match(view.range, new RegExp(`부터 ${koreanDay(c.to)}까지$`), c.what);
    if (c.from) {
      assert.equal(view.range, `${koreanDay(c.from)}부터 ${koreanDay(c.to)}까지`, c.what);
    }
    const games = c.days.length;
    const group = Math.min(5, Math.floor(games / 2));
    assert.deepEqual(view.comparison.head, ["문제 종류", `처음 ${group}번`, `최근 ${group}번`], c.what);
  }
  // Today's session is not among the chosen days.
  assert.ok(!(await shown(page)).days.includes(tableDay(today)));
  await page.locator(".records-comparison").evaluate((part) => part.closest("section").scrollIntoView({block: "center"}));
  await game.screenshot("web_records_range_390x844.png");
  await page.locator(".records-range").evaluate((part) => part.scrollIntoView({block: "start"}));
  await game.screenshot("web_records_range_choice_390x844.png");

  // 기록 보내기 sends the report of those days, headed by the player's name where there is one.
  const players = [
    {what: "no players' list", players: null, title: "살림셈표 기록"},
    {what: "the one unnamed player", players: {id: "", name: ""}, title: "살림셈표 기록"},
    {what: "a named player", players: {id: "p2", name: "김영희"}, title: "김영희님의 살림셈표 기록"},
  ];
  for (const p of players) {
    await page.evaluate((player) => {
      window.__shared = [];
      // The page's players; with no list of them, nobody named and nobody listed.
      const players = window.Module.salimPlayers;
      players.current = () => player || {id: "", name: ""};
      players.list = () => (player ? [player] : []);
    }, p.players);
    await page.tap("#records-send");
    await page.waitForFunction(() => window.__shared.length === 1);
    const report = (await page.evaluate(() => window.__shared[0])).find((file) => file.name.endsWith(".html"));
    assert.ok(report, p.what);
    assert.match(report.text, new RegExp(`<h1[^>]*>${p.title}</h1>`), p.what);
    assert.ok(report.text.includes(`기간: ${koreanDay(dayBefore(45))}부터 ${koreanDay(dayBefore(1))}까지`), p.what);
  }

  // Days with no session say so, and the choice stays to widen them.
  await chooseDays(page, dayBefore(3), dayBefore(2));
  const none = await shown(page);
  assert.equal(none.empty, "이 기간에는 기록이 없습니다. 기간을 넓혀 보세요.");
  assert.equal(none.comparison, null);

  // The dialog with two chosen days passes the accessibility checks and fits the phone at every
  // text size (chosen on the title menu, behind the dialog).
  await chooseDays(page, dayBefore(45), today);
  for (const size of ["normal", "large", "larger"]) {
    await page.tap("#records-close");
    await chooseSize(game, size);
    await page.tap("#records-button");
    await page.waitForFunction(() => document.querySelector("#records-dialog .records-comparison-table"));
    assert.equal((await shown(page)).checked, "days", size);
    assert.deepEqual(await axeViolations(page), [], size);
    const fits = await page.evaluate(() => {
      const body = document.querySelector("#records-dialog .records-body");
      const options = Array.from(document.querySelectorAll(".records-range-option, .records-date input"), (node) => node.getBoundingClientRect());
      return {
        body: body.scrollWidth <= body.clientWidth,
        targets: options.every((box) => box.height >= 48 && box.width >= 48),
      };
    });
    assert.deepEqual(fits, {body: true, targets: true}, size);
  }
  await game.screenshot("web_records_range_larger_390x844.png");
  assert.deepEqual(game.errors, []);
});
