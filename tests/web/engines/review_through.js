// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The marks, the review of the wrong answers and 이어 하기 in any engine of browsers.js: level 1
// with two answers wrong (each marking the right answer, the message clear of the answers), its
// review opened, moved through and left, level 2, the page opened again and the game continued
// from level 3 as a session of its own.
"use strict";

const assert = require("node:assert/strict");
const {rightAnswer, TEXTS} = require("../game_page");
const {PlayThrough} = require("./play_through");

const REVIEW_LABEL = "틀린 문제 다시 보기";
const CONTINUE_LABEL = "3단계부터 이어 하기";

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// ---- Run in the page ---------------------------------------------------------------------------

// The answers after a wrong one: each one's classes and text, and the boxes of the answers and of
// the message.
function markedView() {
  const box = (element) => {
    const rect = element.getBoundingClientRect();
    return {left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom};
  };
  const answers = Array.from(document.querySelectorAll("#answers .answer"));
  const toast = document.getElementById("toast");
  return {
    answers: answers.map((a) => ({
      correct: a.classList.contains("answer-correct"),
      chosen: a.classList.contains("answer-chosen"),
      text: a.textContent,
      box: box(a),
    })),
    toast: toast.textContent ? box(toast) : null,
  };
}

function reviewView() {
  const review = document.getElementById("review");
  if (!review || review.hidden) {
    return null;
  }
  const text = (selector) => {
    const element = review.querySelector(selector);
    return element ? element.textContent : null;
  };
  return {
    ledger: Array.from(review.querySelectorAll("tbody tr"), (tr) => Array.from(tr.cells, (cell) => cell.textContent)),
    question: text(".review-question"),
    chosen: text(".review-chosen .review-value"),
    correct: text(".review-correct .review-value"),
    buttons: ["modal-primary", "modal-secondary", "modal-tertiary"].map((id) => {
      const button = document.getElementById(id);
      return button.hidden ? "" : button.textContent;
    }),
  };
}

function menuButtons() {
  const shown = (id) => {
    const element = document.getElementById(id);
    return element && element.getClientRects().length > 0 ? element.textContent : null;
  };
  return {start: shown("start-button"), continue: shown("continue-button"), guide: shown("guide-button")};
}

// The screens handed over from the `from`-th state on, each state merged with the extras handed
// over with it or before it (as play_steps.js's mergedStates), and the page's errors.
function mergedStates(from) {
  const record = window.__salimEngineTest;
  const screens = [];
  let extras = {};
  let next = 0;
  for (let i = 0; record && i < record.states.length; i++) {
    while (next < record.extras.length && record.extras[next].states <= i + 1) {
      extras = JSON.parse(record.extras[next].text);
      next += 1;
    }
    if (i >= from) {
      screens.push(Object.assign({}, JSON.parse(record.states[i].text), extras));
    }
  }
  return {screens, errors: record ? record.errors.slice() : []};
}

function logRows() {
  const fs = window.Module.FS;
  const file = window.Module.salimLogPath;
  if (!file || !fs.analyzePath(file).exists) {
    return [];
  }
  return new TextDecoder().decode(fs.readFile(file)).trim().split("\r\n").slice(1);
}

// ---- The steps ---------------------------------------------------------------------------------

function overlap(a, b) {
  return a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
}

class ReviewThrough extends PlayThrough {
  // As PlayThrough's, with the extras merged into each state.
  async waitForState(test, {from = 0, timeout = 30000, what = "a state"} = {}) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const {screens, errors} = await this.tab.evaluate(mergedStates, from);
      assert.deepEqual(errors, [], `${this.label}: errors in the page`);
      const found = screens.findIndex(test);
      if (found >= 0) {
        return {state: screens[found], index: from + found};
      }
      if (Date.now() > deadline) {
        const last = screens.length ? JSON.stringify(screens[screens.length - 1]) : "(none)";
        throw new Error(`${this.label}: timed out waiting for ${what}; last state: ${last}`);
      }
      await sleep(50);
    }
  }

  // Answers the trial of `current` wrong by keys: the answer after the right one. Its message
  // waits for the player: Space goes on once 다음 문제 shows, unless `goOn` is false.
  async answerWrong(current, {goOn = true} = {}) {
    const options = current.state.contentBlocks.slice(1).map((block) => block.text);
    const right = options.indexOf(rightAnswer(current.state.contentBlocks[0].text));
    assert.notEqual(right, -1, "the right answer is among the options");
    const chosen = (right + 1) % 4;
    for (const arrow of [chosen % 2 === 1 ? "ArrowRight" : null, chosen >= 2 ? "ArrowDown" : null].filter(Boolean)) {
      await this.tab.press(arrow);
    }
    let marked = -1;
    for (let tries = 0; tries < 200 && marked !== chosen; tries++) {
      marked = (await this.view()).marked;
    }
    await this.tab.press("Space");
    const feedback = await this.waitForState((s) => s.toastText !== "", {from: current.index + 1, what: "the message after a wrong answer"});
    assert.equal(feedback.state.toastText, TEXTS.wrong);
    assert.deepEqual([feedback.state.correctOption, feedback.state.chosenOption], [right, chosen], `${this.label}: the game's marks`);
    await this.view();
    const shown = await this.tab.evaluate(markedView);
    assert.deepEqual(
      shown.answers.map((a) => [a.correct, a.chosen]),
      [0, 1, 2, 3].map((i) => [i === right, i === chosen]),
      `${this.label}: the page marks the right and the chosen answer`
    );
    assert.ok(shown.answers[right].text.includes("정답"), `${this.label}: the right answer's name says 정답`);
    assert.ok(shown.answers[chosen].text.includes("고른 답"), `${this.label}: the chosen answer's name says 고른 답`);
    assert.ok(shown.toast, `${this.label}: the message is shown`);
    shown.answers.forEach((a, index) => this.expect(!overlap(shown.toast, a.box), `the message covers answer ${index}`));
    const trial = {prompt: current.state.contentBlocks[0].text, options, right, chosen};
    return {feedback: goOn ? await this.goOn(feedback) : feedback, trial};
  }

  // Goes on from a wrong answer's message with Space once 다음 문제 shows; resolves to that screen.
  async goOn(feedback) {
    const waiting = await this.waitForState((s) => s.nextQuestionLabel === "다음 문제", {
      from: feedback.index,
      what: "다음 문제 after a wrong answer",
    });
    await this.tab.press("Space");
    return waiting;
  }

  // Level 1 with questions 1 and 3 wrong; resolves to its dialog and the two wrong trials.
  async playWithWrongs(start, shot) {
    const wrongs = [];
    let current = start;
    for (let question = 1; question <= 4; question++) {
      if (question > 1) {
        current = await this.waitForQuestion(1, question, current.index + 1);
      }
      let feedback;
      if (question === 1 || question === 3) {
        const answered = await this.answerWrong(current, {goOn: false});
        wrongs.push(answered.trial);
        if (question === 1) {
          await shot("marked");
        }
        feedback = await this.goOn(answered.feedback);
      } else {
        feedback = await this.answer(current, {key: "Enter"});
      }
      current = {state: current.state, index: feedback.index};
    }
    const dialog = await this.waitForState((s) => s.modalVisible, {from: current.index + 1, what: "the level-complete dialog"});
    return {dialog, wrongs};
  }

  checkReview(shown, trial, buttons) {
    const lines = trial.prompt.split("\n");
    const question = lines.pop();
    assert.deepEqual(
      shown,
      {
        ledger: lines.map((line, i) => {
          const [, name, amount] = /^(.+?) {2,}(\S+)$/.exec(line);
          return [`${i === 0 ? "수입" : "지출"} ${name}`, amount];
        }),
        question,
        chosen: trial.options[trial.chosen],
        correct: trial.options[trial.right],
        buttons,
      },
      `${this.label}: the review shows the question as it was asked`
    );
  }

  async reviewLevel(dialog, wrongs, shot) {
    assert.equal(dialog.state.tertiaryLabel, REVIEW_LABEL);
    await this.clickCentre("#modal-tertiary");
    let review = await this.waitForState((s) => s.review && s.review.index === 1, {from: dialog.index + 1, what: "the review"});
    await this.view();
    this.checkReview(await this.tab.evaluate(reviewView), wrongs[0], ["다음 문제", "돌아가기", ""]);
    await shot("review");
    await this.clickCentre("#modal-primary");
    review = await this.waitForState((s) => s.review && s.review.index === 2, {from: review.index + 1, what: "the second review"});
    await this.view();
    this.checkReview(await this.tab.evaluate(reviewView), wrongs[1], ["돌아가기", "", "이전 문제"]);
    await this.clickCentre("#modal-tertiary");
    review = await this.waitForState((s) => s.review && s.review.index === 1, {from: review.index + 1, what: "the first review again"});
    await this.view();
    this.checkReview(await this.tab.evaluate(reviewView), wrongs[0], ["다음 문제", "돌아가기", ""]);
    await this.clickCentre("#modal-secondary");
    const back = await this.waitForState((s) => s.modalVisible && !s.review, {from: review.index + 1, what: "the dialog again"});
    assert.equal(back.state.modalTitle, TEXTS.levelCompleteTitle);
    const view = await this.view();
    assert.equal(view.focus, "modal-tertiary", `${this.label}: back on the button that opened the review`);
    assert.equal(await this.tab.evaluate(reviewView), null);
    return back;
  }

  // Level 1 with its review, then level 2; the page is then left on level 2's dialog.
  async run({shot}) {
    const menu = await this.waitForState((s) => s.menuVisible, {what: "the title menu"});
    assert.deepEqual(await this.tab.evaluate(menuButtons), {start: "시작하기", continue: null, guide: "게임 안내"});
    await this.clickCentre("#start-button");
    const start = await this.waitForQuestion(1, 1, menu.index + 1);
    const {dialog, wrongs} = await this.playWithWrongs(start, shot);
    const back = await this.reviewLevel(dialog, wrongs, shot);
    await this.clickCentre("#modal-primary");
    const second = await this.waitForQuestion(2, 1, back.index + 1);
    const last = await this.playLevel(2, second);
    assert.equal(last.state.primaryLabel, "다음 단계");
    // The row of the session is written when the page is left; a moment for the store.
    await sleep(300);
  }

  // On the page opened again: 이어 하기 starts level 3, and leaving it writes one more row.
  // Resolves to the number of rows the log held before (the first session's, where the engine
  // kept the row that the page wrote as it was left).
  async continueGame({shot}) {
    const menu = await this.waitForState((s) => s.menuVisible && s.continueLevel > 0, {what: "the offer to continue"});
    assert.equal(menu.state.continueLabel, CONTINUE_LABEL);
    await this.view();
    assert.deepEqual(await this.tab.evaluate(menuButtons), {start: "시작하기", continue: CONTINUE_LABEL, guide: "게임 안내"});
    await shot("continue");
    const before = await this.tab.evaluate(logRows);
    await this.clickCentre("#continue-button");
    const third = await this.waitForQuestion(3, 1, menu.index + 1);
    assert.deepEqual(third.state.rightLines, ["점수 0"]);
    await this.tab.press("Escape");
    await this.waitForState((s) => s.menuVisible, {from: third.index + 1, what: "the menu after Escape"});
    const after = await this.tab.evaluate(logRows);
    assert.deepEqual(after.slice(0, before.length), before);
    assert.equal(after.length, before.length + 1, `${this.label}: one new row for the continued game`);
    assert.match(after[after.length - 1], /^torvek_68_salimsem,stopped,/);
    return before.length;
  }
}

module.exports = {ReviewThrough};
