// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The 내 기록 dialog of the title menu: the sessions that the game's own log reader gives, drawn
// by the page, reachable and closable by keyboard, passing the accessibility checks (axe-core,
// the engine of Lighthouse's accessibility audit), and changing nothing the game sends or takes.
"use strict";

const assert = require("node:assert/strict");
const test = require("./time_limit");
const {addAxe, holdGameUntilReleased, openGame, TEXTS} = require("./game_page");

// The WCAG rules that the page is held to.
const AXE_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "best-practice"];

// Runs axe-core on the page as it stands and fails with every violation's rule and targets.
async function assertAccessible(page) {
  await addAxe(page);
  const violations = await page.evaluate(async (tags) => {
    const result = await window.axe.run(document, {runOnly: {type: "tag", values: tags}});
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
  }, AXE_TAGS);
  assert.deepEqual(violations, []);
}

async function dialogOpen(page) {
  return page.evaluate(() => {
    const dialog = document.getElementById("records-dialog");
    return Boolean(dialog && dialog.open);
  });
}

test("after one level, 내 기록 shows that one session with its right counts", async (t) => {
  const game = await openGame(t);
  const page = game.page;
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await game.focusCanvas();
  await game.press("Enter");

  // Level 1 by keyboard: the first answer wrong, the other three right.
  let current = await game.waitForQuestion(1, 1, 0);
  for (let question = 1; question <= 4; question++) {
    await game.answerWithKeys(current.state, {wrong: question === 1});
    if (question < 4) {
      current = await game.waitForQuestion(1, question + 1, current.index + 1);
    }
  }
  const levelDone = await game.waitForState((s) => s.modalVisible, {from: current.index + 1, what: "a dialog"});
  assert.equal(levelDone.state.modalTitle, TEXTS.levelCompleteTitle);
  await page.click("#modal-secondary");
  const menu = await game.waitForState((s) => s.menuVisible, {from: levelDone.index + 1, what: "the menu"});

  // What the game has sent and taken up to here, to hold the dialog to it.
  const statesBefore = await game.states();
  const actionsBefore = await game.actions();
  const logBefore = await game.readLog();

  await page.click("#records-button");
  // Its module comes with the first press.
  await page.waitForSelector("#records-dialog[open]");
  assert.equal(await dialogOpen(page), true);
  assert.equal(await page.evaluate(() => document.activeElement.id), "records-close");

  const rows = await page.locator("#records-dialog tbody tr").evaluateAll((trs) =>
    trs.map((tr) => Array.from(tr.cells, (cell) => cell.textContent))
  );
  assert.equal(rows.length, 1);
  const [when, result, right, levels, duration] = rows[0];
  assert.match(when, /^\d{1,2}월 \d{1,2}일 \([일월화수목금토]\) 오[전후] \d{1,2}:\d\d$/);
  assert.equal(result, "그만둠");
  assert.equal(right, "3 / 4");
  assert.equal(levels, "1");
  assert.match(duration, /^(\d+분 )?\d+초$|^\d+분$/);
  const headers = await page.locator("#records-dialog thead th").evaluateAll((ths) =>
    ths.map((th) => [th.textContent, th.getAttribute("scope")])
  );
  assert.deepEqual(headers, [
    ["날짜와 시간", "col"],
    ["결과", "col"],
    ["맞힌 문제", "col"],
    ["푼 단계", "col"],
    ["걸린 시간", "col"],
  ]);

  const summary = await page.locator("#records-dialog .records-summary div").evaluateAll((items) =>
    items.map((item) => item.querySelector("dt").textContent + "=" + item.querySelector("dd").textContent)
  );
  assert.equal(summary[0], "한 횟수=1번");
  assert.equal(summary[1], "끝까지 한 횟수=0번");
  assert.equal(summary[2], "맞힌 문제=3 / 4 (75%)");
  assert.equal(summary[5], "가장 높은 점수=3점");

  // The charts of the sessions (records_transfer.test.js looks at the answer times'), each an
  // image named by its title and described by its caption; one bar of 75 % in the first, and
  // today's bar in the second.
  const chartsOfSessions = "#records-dialog svg:is([aria-labelledby=records-accuracy-title], [aria-labelledby=records-minutes-title])";
  const charts = await page.locator(chartsOfSessions).evaluateAll((svgs) =>
    svgs.map((svg) => ({
      role: svg.getAttribute("role"),
      name: document.getElementById(svg.getAttribute("aria-labelledby")).textContent,
      description: document.getElementById(svg.getAttribute("aria-describedby")).textContent,
      bars: svg.querySelectorAll("rect").length,
      tips: Array.from(svg.querySelectorAll("rect title"), (title) => title.textContent).filter((tip) => !/: 0분$/.test(tip)),
    }))
  );
  assert.equal(charts.length, 2);
  assert.deepEqual(
    charts.map((chart) => [chart.role, chart.name]),
    [
      ["img", "최근 1번의 맞힌 비율"],
      ["img", "지난 4주 동안 날마다 한 시간(분)"],
    ]
  );
  assert.match(charts[0].description, /마지막에 한 것은 75%입니다\.$/);
  assert.deepEqual(charts[0].tips.map((tip) => tip.replace(/^[\d/]+/, "")), [": 3 / 4 (75%)"]);
  assert.equal(charts[1].bars, 28);
  assert.match(charts[1].description, /^지난 4주 동안 날마다 한 시간입니다\. (1일 동안|이 기간에는)/);

  await assertAccessible(page);
  await game.screenshot("web_records.png");

  // Tab goes round the open dialog: the close button, the part that scrolls (which the arrow
  // keys scroll), the buttons that send and bring in the files, 알림 만들기, the chosen range,
  // the calendar (which scrolls sideways where it does not fit), the table and the print button
  // beside the close button; Escape closes it and gives the focus back to its button.
  const focusAfter = async (key) => {
    await game.press(key);
    return page.evaluate(() => document.activeElement.id || document.activeElement.className);
  };
  const tabs = [];
  for (const key of ["Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Shift+Tab", "Tab", "Tab"]) {
    tabs.push(await focusAfter(key));
  }
  assert.deepEqual(tabs, [
    "records-body",
    "records-send",
    "records-import",
    "records-reminder",
    "records-range-all",
    "week-wrap",
    "records-table-wrap",
    "records-print",
    "records-table-wrap",
    "records-print",
    "records-close",
  ]);
  await focusAfter("Tab");
  await game.press("PageDown");
  // The browser scrolls smoothly, so the scroll is waited for rather than sampled.
  await page.waitForFunction(() => document.querySelector(".records-body").scrollTop > 0);
  await game.press("Escape");
  assert.equal(await dialogOpen(page), false);
  assert.equal(await page.evaluate(() => document.activeElement.id), "records-button");
  // Opened again with the keyboard, it closes with its own button.
  await game.press("Enter");
  assert.equal(await dialogOpen(page), true);
  await game.press("Enter");
  assert.equal(await dialogOpen(page), false);
  // A button pressed before the dialog's closing has run its course keeps the keyboard: the
  // dialog's close event comes a task later and gives nothing back over the player's choice.
  await game.press("Enter");
  assert.equal(await dialogOpen(page), true);
  await page.evaluate(() => {
    document.getElementById("records-dialog").close();
    document.getElementById("guide-button").focus();
  });
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 50)));
  assert.equal(await page.evaluate(() => document.activeElement.id), "guide-button");

  // The game was sent nothing and sent nothing new: its last text is still the menu it sent
  // before the dialog, the same bytes as the first menu of the visit, and the log is unchanged.
  assert.deepEqual(await game.actions(), actionsBefore);
  const statesAfter = await game.states();
  assert.equal(statesAfter.length, statesBefore.length);
  assert.equal(statesAfter[statesAfter.length - 1].text, statesBefore[menu.index].text);
  assert.equal(statesBefore[menu.index].text, statesBefore[0].text);
  assert.equal(await game.readLog(), logBefore);
  assert.deepEqual(game.errors, []);
});

test("with no sessions yet, 내 기록 says so in a friendly sentence", async (t) => {
  const game = await openGame(t);
  const page = game.page;
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await page.focus("#records-button");
  await game.press("Enter");
  await page.waitForSelector("#records-dialog[open]");
  assert.equal(await dialogOpen(page), true);
  assert.equal(
    await page.textContent("#records-dialog .records-empty"),
    "아직 기록이 없습니다. 게임을 한 판 하고 나면 여기에서 볼 수 있습니다."
  );
  assert.equal(await page.locator("#records-dialog svg, #records-dialog table").count(), 0);
  await assertAccessible(page);
  await game.screenshot("web_records_empty.png");
  await game.press("Escape");
  assert.equal(await dialogOpen(page), false);
  assert.deepEqual(await game.actions(), []);
  assert.deepEqual(game.errors, []);
});

test("opened before the game has loaded, 내 기록 says it is loading, then shows the records", async (t) => {
  const game = await openGame(t, {initScript: holdGameUntilReleased});
  const page = game.page;
  await page.waitForFunction(() => typeof window.__releaseGame === "function");
  await page.click("#records-button");
  await page.waitForSelector("#records-dialog[open]");
  assert.equal(await dialogOpen(page), true);
  const waiting = page.locator("#records-dialog .records-empty");
  assert.equal(await waiting.textContent(), "게임을 불러오는 중입니다. 기록은 곧 나타납니다.");
  assert.equal(await waiting.getAttribute("role"), "status");
  await assertAccessible(page);

  await page.evaluate(() => window.__releaseGame());
  await page.waitForFunction(
    () => document.querySelector("#records-dialog .records-empty")?.textContent ===
      "아직 기록이 없습니다. 게임을 한 판 하고 나면 여기에서 볼 수 있습니다.",
    null, {timeout: 30000});
  assert.equal(await dialogOpen(page), true);
  assert.deepEqual(game.errors, []);
});
