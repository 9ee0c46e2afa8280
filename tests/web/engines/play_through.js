// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// One play-through of the browser version in any engine of browsers.js: the title menu, the
// start button, a level answered right by keyboard with one answer by mouse, the level-complete
// dialog's 다음 단계, a second level, its 메인으로, 내 기록 with the session, and the "stopped"
// row in the session log.
// Along the way it checks what an engine can get wrong: the page's texts and where they lie,
// the keyboard focus, the canvas's colours and where a click lands.
"use strict";

const assert = require("node:assert/strict");
const {rightAnswer, TEXTS} = require("../game_page");

// The game's background colour and the white of the question board (content/constants.h).
const BACKGROUND = [249, 248, 252, 255];
const WHITE = [255, 255, 255, 255];
// A press on an answer that comes sooner than this after its question appeared is not taken
// (the guard against the second press of a double click), so the mouse waits a little longer.
const POINTER_PAUSE_MS = 600;

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// The keys that move the focus ring from the top-left answer to answer `index` of the 2 × 2 grid.
function arrowsTo(index) {
  return [index % 2 === 1 ? "ArrowRight" : null, index >= 2 ? "ArrowDown" : null].filter(Boolean);
}

// ---- Run in the page ---------------------------------------------------------------------------

function recordedStates(from) {
  const record = window.__salimEngineTest;
  return {
    texts: record ? record.states.slice(from).map((entry) => entry.text) : [],
    errors: record ? record.errors.slice() : [],
  };
}

// What the page shows: its layout, each element's box in viewport pixels (null when not shown)
// and text, the keyboard focus, the answer that shows the game's focus, how far each text block's
// text reaches beyond its box, and the viewport and the page's size.
function pageView() {
  function box(element) {
    if (!element || element.getClientRects().length === 0 || getComputedStyle(element).visibility === "hidden") {
      return null;
    }
    const rect = element.getBoundingClientRect();
    return {x: rect.left, y: rect.top, w: rect.width, h: rect.height, text: element.textContent};
  }
  // The question board and the answers: text blocks placed by the game in the picture layout,
  // page buttons in both.
  function block(element) {
    const shown = box(element);
    if (!shown) {
      return null;
    }
    const inner = element.firstChild.getBoundingClientRect();
    const style = getComputedStyle(element);
    // The picture's layer is scaled; its padding is given in game pixels.
    const scale = shown.w / element.offsetWidth;
    const padX = parseFloat(style.paddingLeft) * scale;
    const padY = parseFloat(style.paddingTop) * scale;
    shown.overflow = Math.max(
      0,
      shown.x + padX - inner.left,
      inner.right - (shown.x + shown.w - padX),
      shown.y + padY - inner.top,
      inner.bottom - (shown.y + shown.h - padY)
    );
    return shown;
  }
  const byId = (id) => box(document.getElementById(id));
  const texts = (selector) => Array.from(document.querySelectorAll(selector), (element) => element.textContent);
  const answers = Array.from(document.querySelectorAll("#answers .answer"));
  return {
    picture: document.documentElement.classList.contains("layout-picture"),
    viewport: {w: window.innerWidth, h: window.innerHeight},
    scroll: {w: document.documentElement.scrollWidth, h: document.documentElement.scrollHeight},
    focus: document.activeElement ? document.activeElement.id : "",
    marked: answers.findIndex((answer) => answer.classList.contains("game-focus")),
    menu: byId("menu"),
    start: byId("start-button"),
    hud: byId("hud"),
    hudParts: ["hud-left", "hud-center", "hud-right", "hud-tools"].map((id) => [id, byId(id)]),
    hudLeft: texts("#hud-left > *"),
    hudCenter: (document.getElementById("hud-center") || {}).textContent,
    hudRight: texts("#hud-right > *"),
    toast: byId("toast"),
    board: block(document.querySelector("#blocks .block")),
    ledger: Array.from(document.querySelectorAll("#ledger-rows tr"), (tr) =>
      Array.from(tr.cells, (cell) => cell.textContent).join("  ")
    ),
    ledgerQuestion: byId("ledger-question"),
    answers: answers.map(block),
    modal: byId("modal"),
    modalTitle: byId("modal-title"),
    primary: byId("modal-primary"),
    secondary: byId("modal-secondary"),
  };
}

// Scrolls the element of `selector` into the middle of the viewport (the flowing layout may be
// taller than the window) and gives its box.
function scrolledBox(selector) {
  const element = document.querySelector(selector);
  if (!element) {
    return null;
  }
  element.scrollIntoView({block: "center", inline: "center"});
  const rect = element.getBoundingClientRect();
  return {x: rect.left, y: rect.top, w: rect.width, h: rect.height};
}

// The colours of the canvas at `points`, in the game's pixels, and how many of its pixels are
// not fully opaque.
function canvasColours(points) {
  const canvas = document.getElementById("canvas");
  const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
  let seeThrough = 0;
  for (let i = 3; i < data.length; i += 4) {
    if (data[i] !== 255) {
      seeThrough += 1;
    }
  }
  const colours = points.map(([x, y]) => Array.from(data.slice((y * canvas.width + x) * 4, (y * canvas.width + x) * 4 + 4)));
  return {seeThrough, colours};
}

// The 내 기록 dialog: open or not, its box, the focus, and the cells of its table's rows.
function recordsView() {
  const dialog = document.getElementById("records-dialog");
  if (!dialog || !dialog.open) {
    return {open: false};
  }
  const rect = dialog.getBoundingClientRect();
  const body = dialog.querySelector(".records-body");
  const maxHeight = parseFloat(getComputedStyle(dialog).maxHeight);
  return {
    open: true,
    box: {x: rect.left, y: rect.top, w: rect.width, h: rect.height},
    // Whether the dialog's body scrolls, and the height the dialog may take at most.
    bodyScrolls: Boolean(body) && body.scrollHeight > body.clientHeight + 1,
    maxHeight: Number.isFinite(maxHeight) ? Math.min(maxHeight, window.innerHeight) : window.innerHeight,
    focus: document.activeElement ? document.activeElement.id : "",
    rows: Array.from(dialog.querySelectorAll(".records-table-wrap tbody tr"), (tr) => Array.from(tr.cells, (cell) => cell.textContent)),
    charts: Array.from(dialog.querySelectorAll("svg[role=img]"), (svg) => svg.getAttribute("aria-labelledby")),
  };
}

function readLog() {
  const fs = window.Module.FS;
  const file = window.Module.salimLogPath;
  if (!file || !fs.analyzePath(file).exists) {
    return null;
  }
  return new TextDecoder().decode(fs.readFile(file));
}

// The guide's text as the page shows it (guide.js), its lines one per line; "" when not shown.
function guideText() {
  const guide = document.getElementById("guide");
  return guide && !guide.hidden && guide.getClientRects().length > 0 ? guide.innerText : "";
}

// What the guide must show in every engine: a research hint, how to play, that there is no time
// limit, and what the game is not.
const GUIDE_LINES = [
  "돈을 다루는 힘의 저하는 일상 기능이 흔들리는 이른 신호로 다뤄집니다.",
  "남은 돈, 쓴 돈, 가장 많이 쓴 곳, 모자란 돈을 골라 누르세요.",
  "시간 제한이 없습니다.",
  "이 게임은 인지 훈련을 돕는 도구이며, 치매를 진단하거나 치료하지 않습니다.",
];

// ---- The steps ---------------------------------------------------------------------------------

class PlayThrough {
  constructor(tab, label) {
    this.tab = tab;
    this.label = label;
    // Faults of the page's layout (what lies where), each once: the play goes on past them, so
    // that one misplaced text hides nothing else, and finish() fails with them all.
    this.faults = new Set();
  }

  expect(condition, message) {
    if (!condition) {
      this.faults.add(`${this.label}: ${message}`);
    }
  }

  // Fails with every layout fault seen since the last call.
  finish() {
    const faults = Array.from(this.faults);
    this.faults.clear();
    assert.deepEqual(faults, [], "faults of the page's layout");
  }

  // Waits for a text handed over from the `from`-th on whose parsed state passes `test`;
  // resolves to {state, index}.
  async waitForState(test, {from = 0, timeout = 30000, what = "a state"} = {}) {
    const deadline = Date.now() + timeout;
    let last = "(none)";
    for (;;) {
      const {texts, errors} = await this.tab.evaluate(recordedStates, from);
      assert.deepEqual(errors, [], `${this.label}: errors in the page`);
      for (let i = 0; i < texts.length; i++) {
        const state = JSON.parse(texts[i]);
        if (test(state)) {
          return {state, index: from + i};
        }
      }
      if (texts.length) {
        last = JSON.stringify(JSON.parse(texts[texts.length - 1]));
      }
      if (Date.now() > deadline) {
        throw new Error(`${this.label}: timed out waiting for ${what}; last state: ${last}`);
      }
      await sleep(50);
    }
  }

  waitForQuestion(level, question, from) {
    return this.waitForState(
      (s) =>
        s.hudVisible &&
        s.leftLines[0] === `단계 ${level}` &&
        s.leftLines[1] === `문항 ${question} / 4` &&
        s.toastText === "",
      {from, what: `level ${level} question ${question}`}
    );
  }

  async view() {
    // The page draws what it was handed before the next frame; look after that frame.
    await this.tab.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
    return this.tab.evaluate(pageView);
  }

  // `box` (an element's box in the view) is shown and lies within the viewport's width and, in
  // the picture layout, which never scrolls, within its height too.
  assertInViewport(view, box, what) {
    assert.ok(box, `${this.label}: ${what} is shown`);
    const across = box.x >= -0.5 && box.x + box.w <= view.viewport.w + 0.5;
    const down = !view.picture || (box.y >= -0.5 && box.y + box.h <= view.viewport.h + 0.5);
    const where = [box.x, box.y, box.x + box.w, box.y + box.h].map(Math.round).join(", ");
    this.expect(across && down, `${what} lies in the ${view.viewport.w} × ${view.viewport.h} viewport (it spans ${where})`);
  }

  // A click of the mouse on the middle of the element of `selector`, scrolled into view first.
  async clickCentre(selector) {
    const box = await this.tab.evaluate(scrolledBox, selector);
    assert.ok(box && box.w > 0 && box.h > 0, `${this.label}: ${selector} is there to click`);
    await this.tab.click(box.x + box.w / 2, box.y + box.h / 2);
  }

  // The play screen shows what the game handed over for `state`, inside the viewport's width
  // and without sideways scrolling; in the picture layout the canvas shows the game's colours.
  // The keyboard focus is on the canvas.
  async checkPlayScreen(state) {
    const view = await this.view();
    assert.equal(view.focus, "canvas", `${this.label}: the canvas has the keyboard focus`);
    assert.deepEqual(view.hudLeft, state.leftLines, `${this.label}: the top bar's left lines`);
    assert.equal(view.hudCenter, state.centerLine, `${this.label}: the top bar's centre line`);
    assert.deepEqual(view.hudRight, state.rightLines, `${this.label}: the top bar's right lines`);
    this.assertInViewport(view, view.hud, "the top bar");
    for (const [id, part] of view.hudParts) {
      if (part) {
        const within = part.y >= view.hud.y - 1 && part.y + part.h <= view.hud.y + view.hud.h + 1;
        this.expect(
          within,
          `#${id} lies within the top bar (it spans ${Math.round(part.y)} to ${Math.round(part.y + part.h)} px ` +
            `of a bar from ${Math.round(view.hud.y)} to ${Math.round(view.hud.y + view.hud.h)} px)`
        );
      }
    }
    const prompt = state.contentBlocks[0].text;
    const options = state.contentBlocks.slice(1).map((block) => block.text);
    if (view.picture) {
      this.assertInViewport(view, view.board, "the question board");
      assert.equal(view.board.text, prompt, `${this.label}: the question board's text`);
    } else {
      // The flowing layout: the month's lines as a table, each named income or spending, then
      // the question.
      const lines = prompt.split("\n");
      const named = lines.slice(0, -1).map((line, i) => `${i === 0 ? "수입" : "지출"} ${line}`);
      assert.deepEqual(view.ledger, named, `${this.label}: the ledger's lines`);
      this.assertInViewport(view, view.ledgerQuestion, "the question");
      assert.equal(view.ledgerQuestion.text, lines[lines.length - 1]);
    }
    assert.deepEqual(
      view.answers.map((answer) => answer && answer.text),
      options,
      `${this.label}: the page's answers are the game's options, in order`
    );
    const blocks = [["the question board", view.picture ? view.board : null]].concat(
      view.answers.map((answer, index) => [`answer ${index}`, answer])
    );
    for (const [what, block] of blocks) {
      if (block) {
        this.assertInViewport(view, block, what);
        this.expect(block.overflow <= 1, `the text of ${what} reaches ${block.overflow.toFixed(1)} px beyond its box:\n${block.text}`);
      }
    }
    this.expect(view.scroll.w <= view.viewport.w, "the page does not scroll sideways");

    if (view.picture) {
      const board = state.contentBlocks[0];
      const canvas = await this.tab.evaluate(canvasColours, [[5, 5], [Math.round(board.x + 4), Math.round(board.y + 4)]]);
      assert.equal(canvas.seeThrough, 0, `${this.label}: the canvas is opaque`);
      assert.deepEqual(canvas.colours, [BACKGROUND, WHITE], `${this.label}: the background and the board in the game's colours`);
    }
    return view;
  }

  // Answers the trial of `current` right: by keyboard (arrows, then `key`), the page showing the
  // game's focus on the right answer before the key chooses it, or with the mouse on the middle
  // of the answer. Resolves to the feedback state.
  async answer(current, {mouse = false, key = "Space"} = {}) {
    const options = current.state.contentBlocks.slice(1).map((block) => block.text);
    const right = options.indexOf(rightAnswer(current.state.contentBlocks[0].text));
    assert.notEqual(right, -1, "the right answer is among the options");
    if (mouse) {
      await sleep(POINTER_PAUSE_MS);
      // The page's answer button, the text block of that answer.
      await this.clickCentre(`#answer-${right}`);
    } else {
      for (const arrow of arrowsTo(right)) {
        await this.tab.press(arrow);
      }
      let marked = -1;
      for (let tries = 0; tries < 200 && marked !== right; tries++) {
        marked = (await this.view()).marked;
      }
      assert.equal(marked, right, `${this.label}: the page shows the game's focus on the answer the arrows chose`);
      await this.tab.press(key);
    }
    const feedback = await this.waitForState((s) => s.toastText !== "", {
      from: current.index + 1,
      what: `the message after ${mouse ? "a click on" : "keys to"} the right answer`,
    });
    assert.equal(feedback.state.toastText, TEXTS.correct, `${this.label}: the ${mouse ? "clicked" : "chosen"} answer is judged right`);
    const view = await this.view();
    assert.equal(view.toast && view.toast.text, TEXTS.correct, `${this.label}: the page shows the message`);
    return feedback;
  }

  // Plays the level whose first question `start` shows, every answer right; the answers of
  // `mouseQuestions` by mouse. Resolves to the dialog that follows.
  async playLevel(level, start, {mouseQuestions = [], shot = null} = {}) {
    let current = start;
    for (let question = 1; question <= 4; question++) {
      if (question > 1) {
        current = await this.waitForQuestion(level, question, current.index + 1);
      }
      await this.checkPlayScreen(current.state);
      assert.deepEqual(current.state.rightLines, [`점수 ${question - 1}`]);
      if (shot && question === 1) {
        await shot("play");
      }
      const feedback = await this.answer(current, {
        mouse: mouseQuestions.includes(question),
        key: question % 2 ? "Space" : "Enter",
      });
      current = {state: current.state, index: feedback.index};
    }
    return this.waitForState((s) => s.modalVisible, {from: current.index + 1, what: "the level-complete dialog"});
  }

  // The level-complete dialog of `dialog`: its texts, its buttons in the viewport, the focus on
  // its main button.
  async checkLevelComplete(dialog) {
    assert.equal(dialog.state.modalTitle, TEXTS.levelCompleteTitle);
    assert.deepEqual(dialog.state.modalLines, ["이번 단계 점수 4 / 4"]);
    const view = await this.view();
    assert.ok(view.modal, `${this.label}: the dialog is shown`);
    assert.equal(view.modalTitle && view.modalTitle.text, TEXTS.levelCompleteTitle);
    assert.equal(view.primary && view.primary.text, "다음 단계");
    assert.equal(view.secondary && view.secondary.text, "메인으로");
    this.assertInViewport(view, view.primary, "the 다음 단계 button");
    this.assertInViewport(view, view.secondary, "the 메인으로 button");
    assert.equal(view.focus, "modal-primary", `${this.label}: the dialog's main button has the keyboard focus`);
    return view;
  }

  // 내 기록 from the menu after run(): a modal <dialog> of the page with the session just
  // played, closed again by Escape.
  async checkRecords({shot}) {
    const view = await this.view();
    this.assertInViewport(view, await this.tab.evaluate(scrolledBox, "#records-button"), "the 내 기록 button");
    await this.clickCentre("#records-button");
    let records = {open: false};
    for (let tries = 0; tries < 200 && !(records.open && records.rows.length); tries++) {
      await sleep(50);
      records = await this.tab.evaluate(recordsView);
    }
    assert.ok(records.open, `${this.label}: 내 기록 opens its dialog`);
    assert.equal(records.rows.length, 1, `${this.label}: 내 기록 lists the one session`);
    assert.deepEqual(records.rows[0].slice(1, 3), ["그만둠", "8 / 8"]);
    // The right answers and the minutes of each day, and the answer times of the session.
    assert.deepEqual(records.charts, ["records-accuracy-title", "records-times-title", "records-minutes-title"]);
    assert.equal(records.focus, "records-close", `${this.label}: the dialog's close button has the focus`);
    this.assertInViewport(view, records.box, "the 내 기록 dialog");
    await shot("records");
    // A dialog whose records have to scroll has grown as tall as it may first.
    if (records.bodyScrolls) {
      this.expect(
        records.box.h >= records.maxHeight - 1,
        `내 기록 scrolls its records in a dialog ${Math.round(records.box.h)} px high, ` +
          `though it may be ${Math.round(records.maxHeight)} px high`
      );
    }
    await this.tab.press("Escape");
    for (let tries = 0; tries < 200 && records.open; tries++) {
      await sleep(50);
      records = await this.tab.evaluate(recordsView);
    }
    assert.equal(records.open, false, `${this.label}: Escape closes 내 기록`);
    this.finish();
  }

  // 게임 안내 from the menu: the guide's text in the page's dialog, left again by Escape.
  async checkGuide({shot}) {
    const menu = await this.waitForState((s) => s.menuVisible, {what: "the title menu"});
    const from = (await this.tab.evaluate(recordedStates, 0)).texts.length;
    await this.clickCentre("#guide-button");
    const guide = await this.waitForState((s) => s.modalVisible && s.modalTitle === "게임 안내", {
      from: Math.max(from, menu.index + 1),
      what: "the guide",
    });
    let text = "";
    for (let tries = 0; tries < 100 && !text; tries++) {
      await sleep(50);
      text = await this.tab.evaluate(guideText);
    }
    for (const line of GUIDE_LINES) {
      this.expect(text.includes(line), `the guide shows "${line}"`);
    }
    await shot("guide");
    await this.tab.press("Escape");
    await this.waitForState((s) => s.menuVisible, {from: guide.index + 1, what: "the menu after the guide"});
    this.finish();
  }

  async run({shot}) {
    const menu = await this.waitForState((s) => s.menuVisible, {what: "the title menu"});
    assert.equal(menu.index, 0, `${this.label}: the menu is the first state`);
    let view = await this.view();
    this.assertInViewport(view, view.menu, "the title menu");
    this.assertInViewport(view, view.start, "the 시작하기 button");
    assert.equal(view.start.text, "시작하기");
    await shot("menu");

    // The start button by mouse; the game takes its action and gives the focus to the canvas.
    await this.clickCentre("#start-button");
    let start = await this.waitForQuestion(1, 1, menu.index + 1);
    assert.deepEqual(start.state.leftLines, ["단계 1", "문항 1 / 4"]);
    assert.equal(start.state.centerLine, TEXTS.pickAnswer);

    // Level 1: keys, then one answer by mouse, then keys again on the canvas that the click
    // left with the focus.
    let dialog = await this.playLevel(1, start, {mouseQuestions: [3], shot});
    view = await this.checkLevelComplete(dialog);
    await shot("level_complete");

    await this.clickCentre("#modal-primary");
    start = await this.waitForQuestion(2, 1, dialog.index + 1);
    assert.deepEqual(start.state.rightLines, ["점수 0"]);

    dialog = await this.playLevel(2, start);
    view = await this.checkLevelComplete(dialog);
    await this.clickCentre("#modal-secondary");
    await this.waitForState((s) => s.menuVisible, {from: dialog.index + 1, what: "the menu after 메인으로"});
    view = await this.view();
    assert.ok(view.menu, `${this.label}: the menu is shown again`);
    assert.equal(view.modal, null, `${this.label}: the dialog is gone`);

    const log = await this.tab.evaluate(readLog);
    assert.ok(log, `${this.label}: the game wrote its log`);
    const rows = log.split("\r\n");
    assert.equal(rows.length, 3, "header, one row and the final line end");
    const row = rows[1].split(",");
    assert.deepEqual([row[0], row[1], row[5]], ["torvek_68_salimsem", "stopped", "ko"]);
    assert.deepEqual(row.slice(6), ["0", "8", "0", "0", "0", "8"], "no level cleared, 8 right, score 8");
    // A last look for errors after the log was read.
    await this.waitForState((s) => s.menuVisible, {from: dialog.index + 1});
  }
}

module.exports = {PlayThrough};
