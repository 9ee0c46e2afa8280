// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Steps of play shared by the tests of the marks after a wrong answer, the review of the wrong
// answers, 이어 하기 and the touch screen: a level played with chosen questions answered wrong,
// by taps, clicks or keys, and what the page then shows where.
"use strict";

const assert = require("node:assert/strict");
const {addAxe, rightAnswer, sleep} = require("./game_page");

// In the page: the screens handed over from the `from`-th state on, each state with the extras
// the game handed over with it (in the same frame, after it) or before it, as the page shows them.
function mergedStates(from) {
  const record = window.__salimTest;
  if (!record) {
    return [];
  }
  const screens = [];
  let extras = {};
  let next = 0;
  for (let i = 0; i < record.states.length; i++) {
    while (next < record.extras.length && record.extras[next].states <= i + 1) {
      extras = JSON.parse(record.extras[next].text);
      next += 1;
    }
    if (i >= from) {
      screens.push(Object.assign({}, JSON.parse(record.states[i].text), extras));
    }
  }
  return screens;
}

// As game.waitForState, with the extras merged into each state: resolves to {state, index}.
async function waitForView(game, test, {from = 0, timeout = 20000, what = "a screen"} = {}) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const screens = await game.page.evaluate(mergedStates, from);
    const found = screens.findIndex(test);
    if (found >= 0) {
      return {state: screens[found], index: from + found};
    }
    if (Date.now() > deadline) {
      const last = screens.length ? JSON.stringify(screens[screens.length - 1]) : "(none)";
      throw new Error(`timed out waiting for ${what}; last screen: ${last}`);
    }
    await sleep(25);
  }
}

// A press on an answer this soon after its question appeared is taken for the second half of a
// double press and dropped.
const DOUBLE_PRESS_MS = 500;

function optionsOf(state) {
  return state.contentBlocks.slice(1).map((block) => block.text);
}

// The right option of the trial that `state` shows, worked out from its ledger apart from the game.
function rightIndexOf(state) {
  const right = optionsOf(state).indexOf(rightAnswer(state.contentBlocks[0].text));
  assert.notEqual(right, -1, "the right answer is among the options");
  return right;
}

// In the page: the box of each element of `selector` (null when not shown), in viewport pixels.
function boxesOf(selector) {
  return Array.from(document.querySelectorAll(selector), (element) => {
    if (element.getClientRects().length === 0 || getComputedStyle(element).visibility === "hidden") {
      return null;
    }
    const rect = element.getBoundingClientRect();
    return {left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom, text: element.textContent};
  });
}

function overlap(a, b) {
  return a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
}

// Presses answer `index` of the question on screen as a player would: a tap of the finger on a
// touch screen, a click of the mouse, or the arrow keys and Space on the canvas. The page's
// answer lies exactly over the game's own button in either layout.
async function pressAnswer(game, index, how) {
  const page = game.page;
  if (how === "keys") {
    await game.focusCanvas();
    for (const key of [index % 2 === 1 ? "ArrowRight" : null, index >= 2 ? "ArrowDown" : null].filter(Boolean)) {
      await game.press(key);
    }
    await game.press("Space");
    return;
  }
  await sleep(DOUBLE_PRESS_MS + 100);
  const box = await page.evaluate((id) => {
    const element = document.getElementById(id);
    element.scrollIntoView({block: "nearest"});
    const rect = element.getBoundingClientRect();
    return {x: rect.left + rect.width / 2, y: rect.top + rect.height / 2};
  }, `answer-${index}`);
  if (how === "tap") {
    await page.touchscreen.tap(box.x, box.y);
  } else {
    await page.mouse.click(box.x, box.y);
  }
}

// Goes on from a wrong answer's message that waits: 다음 문제 tapped or clicked, or Space.
async function pressNextQuestion(game, how) {
  if (how === "keys") {
    await game.focusCanvas();
    await game.press("Space");
  } else if (how === "tap") {
    await game.page.tap("#next-question-button");
  } else {
    await game.page.click("#next-question-button");
  }
}

// A wrong answer's message waits for 다음 문제 once it has had its time: waits for the button
// (from screen `from` on), presses it by `how` and resolves to the waiting screen.
async function goOnAfterWrong(game, from, how) {
  const waiting = await waitForView(game, (s) => s.nextQuestionLabel === "다음 문제", {
    from,
    what: "다음 문제 after a wrong answer",
  });
  await pressNextQuestion(game, how);
  return waiting;
}

// Plays the four questions of `level` from `first` (its question 1), answering the questions of
// `wrong` (numbers from 1) wrong and the others right, pressed by `how`. Resolves to the dialog
// that follows and, for each question, what was asked and answered and the feedback state.
async function playLevel(game, level, first, {wrong = [], how = "tap", onFeedback = null} = {}) {
  const trials = [];
  let current = first;
  for (let question = 1; question <= 4; question++) {
    if (question > 1) {
      current = await game.waitForQuestion(level, question, current.index + 1);
    }
    const right = rightIndexOf(current.state);
    const isWrong = wrong.includes(question);
    const chosen = isWrong ? (right + 1) % 4 : right;
    await pressAnswer(game, chosen, how);
    const feedback = await waitForView(game, (s) => s.toastText !== "", {
      from: current.index + 1,
      what: `the message after level ${level} question ${question}`,
    });
    const trial = {
      level,
      question,
      prompt: current.state.contentBlocks[0].text,
      options: optionsOf(current.state),
      right,
      chosen,
      wrong: isWrong,
      feedback,
    };
    trials.push(trial);
    if (onFeedback) {
      await onFeedback(trial);
    }
    current = {state: current.state, index: feedback.index};
    if (isWrong) {
      const waiting = await goOnAfterWrong(game, feedback.index, how);
      current = {state: current.state, index: waiting.index};
    }
  }
  const dialog = await waitForView(game, (s) => s.modalVisible, {from: current.index + 1, what: `level ${level}'s dialog`});
  return {dialog, trials};
}

// Starts a game from the title menu by `how` and resolves to its first question.
async function startGame(game, how = "click") {
  const menu = await game.waitForState((s) => s.menuVisible, {what: "the title menu"});
  if (how === "tap") {
    await game.page.tap("#start-button");
  } else {
    await game.page.click("#start-button");
  }
  return game.waitForQuestion(1, 1, menu.index + 1);
}

// In the page: the texts that a player can see (not those for assistive technology alone).
function visibleTexts() {
  const texts = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const element = node.parentElement;
    if (!node.textContent.trim() || !element || element.closest(".visually-hidden, script, style")) {
      continue;
    }
    const range = document.createRange();
    range.selectNodeContents(node);
    const shown = Array.from(range.getClientRects()).some((r) => r.width > 0 && r.height > 0);
    const style = getComputedStyle(element);
    if (shown && style.visibility !== "hidden" && Number(style.opacity) > 0 && !element.closest("[aria-hidden=true]")) {
      texts.push(node.textContent.trim());
    }
  }
  return texts;
}

// Words that name a key of a keyboard, as the page's and the game's hints put them.
const KEY_WORDS = /키|스페이스|엔터|Esc|Space|Enter|Return|화살표/;

// Runs axe-core in the page and lists its violations.
async function axeViolations(page) {
  await addAxe(page);
  return page.evaluate(async () => {
    const result = await window.axe.run(document, {
      runOnly: {type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"]},
    });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
  });
}

// Chooses text size `size` ("normal", "large", "larger") on the title menu.
async function chooseSize(game, size) {
  await game.page.click(`.size-option[data-size=${size}]`);
}

function nextFrame() {
  return new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => resolve())));
}

module.exports = {
  axeViolations,
  boxesOf,
  chooseSize,
  goOnAfterWrong,
  KEY_WORDS,
  mergedStates,
  nextFrame,
  optionsOf,
  overlap,
  playLevel,
  pressAnswer,
  pressNextQuestion,
  rightIndexOf,
  startGame,
  visibleTexts,
  waitForView,
};
