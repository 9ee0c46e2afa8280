// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// After a wrong answer the marks and the message naming the right answer stay until 다음 문제;
// a right answer's message goes after its second, and so does a wrong one's with
// 틀려도 바로 넘어가기 chosen, which the page keeps. At 400 % zoom with 아주 크게 the marks stay in
// view.
"use strict";

const assert = require("node:assert/strict");
const test = require("./time_limit");
const {openGame, sleep} = require("./game_page");
const {boxesOf, chooseSize, goOnAfterWrong, pressAnswer, rightIndexOf, startGame, waitForView} = require("./play_steps");

// What the page shows of the message and the marks now.
function shownFeedback() {
  const visible = (element) => element && !element.hidden && element.getClientRects().length > 0;
  const next = document.getElementById("next-question-button");
  return {
    toast: document.getElementById("toast").textContent,
    answer: document.getElementById("toast-answer").textContent,
    next: visible(next) ? next.textContent : "",
    correct: document.querySelectorAll("#answers .answer-correct").length,
    chosen: document.querySelectorAll("#answers .answer-chosen").length,
  };
}

// Answers the question on screen, rightly or not, and resolves to the message's screen and the
// time the next question came (null when none came within `within` ms).
async function answerAndWatch(game, question, right, within) {
  const correct = rightIndexOf(question.state);
  await pressAnswer(game, right ? correct : (correct + 1) % 4, "click");
  const message = await waitForView(game, (s) => s.toastText !== "", {from: question.index + 1, what: "the message"});
  const shownAt = Date.now();
  const deadline = shownAt + within;
  while (Date.now() < deadline) {
    const screens = await game.states();
    const last = JSON.parse(screens[screens.length - 1].text);
    if (last.toastText === "" && last.hudVisible) {
      return {message, after: Date.now() - shownAt, correct};
    }
    await sleep(50);
  }
  return {message, after: null, correct};
}

test("a wrong answer's marks and named answer stay 5 s and more, until 다음 문제 brings the next question", async (t) => {
  const game = await openGame(t);
  const first = await startGame(game);
  const right = await answerAndWatch(game, first, true, 3000);
  assert.ok(right.after !== null && right.after < 2000, `a right answer goes on after its second (${right.after} ms)`);
  const second = await game.waitForQuestion(1, 2, right.message.index + 1);
  const wrong = await answerAndWatch(game, second, false, 5500);
  assert.equal(wrong.after, null, "no next question while the message waits");
  const shown = await game.page.evaluate(shownFeedback);
  const options = second.state.contentBlocks.slice(1).map((block) => block.text);
  assert.deepEqual(shown, {
    toast: "살림셈표를 한 번 더 살펴보세요.",
    answer: `정답은 ${options[wrong.correct]}입니다`,
    next: "다음 문제",
    correct: 1,
    chosen: 1,
  });
  await game.page.click("#next-question-button");
  const third = await game.waitForQuestion(1, 3, wrong.message.index + 1);
  assert.ok(third);
  assert.deepEqual(await game.page.evaluate(shownFeedback), {toast: "", answer: "", next: "", correct: 0, chosen: 0});
  assert.deepEqual(game.errors, []);
});

test("with 틀려도 바로 넘어가기 chosen a wrong answer goes on by itself, also after a reload", async (t) => {
  const game = await openGame(t);
  await waitForView(game, (s) => s.menuVisible, {what: "the menu"});
  assert.equal(await game.page.isChecked("#quick-after-wrong"), false, "the quick pace is never the default");
  await game.page.check("#quick-after-wrong");
  await game.goto();
  await game.page.waitForFunction(() => document.getElementById("loading").hidden);
  assert.equal(await game.page.isChecked("#quick-after-wrong"), true, "the choice is kept");
  const first = await startGame(game);
  for (const right of [false, true]) {
    const question = right ? await game.waitForQuestion(1, 2, first.index + 1) : first;
    const watched = await answerAndWatch(game, question, right, 3000);
    assert.ok(watched.after !== null && watched.after < 2000, `${right ? "right" : "wrong"}: ${watched.after} ms`);
  }
  assert.deepEqual(game.errors, []);
});

test("at 400 % zoom (320 CSS px) with 아주 크게 the marks are in view after a wrong answer", async (t) => {
  const viewport = {width: 320, height: 256};
  const game = await openGame(t, {viewport});
  await waitForView(game, (s) => s.menuVisible, {what: "the menu"});
  await chooseSize(game, "larger");
  let question = await startGame(game);
  // The answers stand in one column: a wrong answer next to the right one, whose marks fit in
  // the window together, and one three places on, where only the right answer's mark can.
  for (const [step, place] of [[1, 1], [2, 3]]) {
    const correct = rightIndexOf(question.state);
    const chosenIndex = correct + place < 4 ? correct + place : correct - place >= 0 ? correct - place : (correct + 1) % 4;
    await pressAnswer(game, chosenIndex, "click");
    const marks = await waitForView(game, (s) => s.correctOption >= 0, {from: question.index + 1, what: "the marks"});
    await game.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const answers = await game.page.evaluate(boxesOf, "#answers .answer");
    const inView = (box) => box.top >= -1 && box.bottom <= viewport.height + 1;
    const right = answers[correct];
    const chosen = answers[chosenIndex];
    assert.ok(inView(right), `step ${step}: 정답 at ${right.top}..${right.bottom}`);
    if (Math.max(right.bottom, chosen.bottom) - Math.min(right.top, chosen.top) <= viewport.height) {
      assert.ok(inView(chosen), `step ${step}: 고른 답 at ${chosen.top}..${chosen.bottom}`);
    }
    await game.page.screenshot({path: require("node:path").join(require("node:os").tmpdir(), `marks_zoom_${step}.png`)});
    const waiting = await goOnAfterWrong(game, marks.index, "click");
    question = await game.waitForQuestion(1, step + 1, waiting.index + 1);
  }
  assert.deepEqual(game.errors, []);
});
