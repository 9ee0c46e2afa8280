// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// After a wrong answer the page marks the right one (정답, in its name too) and the chosen one,
// with the message clear of every answer; the level-complete dialog then offers 틀린 문제 다시
// 보기, which shows each wrong answer with its ledger, question, both answers and the worked
// lines, moves on and back, and returns to the dialog. On a phone by taps and on a desktop by
// the mouse, and read out by read-aloud.
"use strict";

const assert = require("node:assert/strict");
const test = require("./time_limit");
const {openGame, TEXTS} = require("./game_page");
const {speechSpy, spokenOnce, KOREAN} = require("./speech_spy");
const {axeViolations, boxesOf, goOnAfterWrong, nextFrame, overlap, playLevel, pressAnswer, rightIndexOf, startGame, waitForView} =
  require("./play_steps");

const REVIEW_LABEL = "틀린 문제 다시 보기";
const SIZES = ["normal", "large", "larger"];

const CASES = [
  {name: "phone", viewport: {width: 360, height: 740}, touch: true, how: "tap"},
  {name: "desktop", viewport: {width: 1440, height: 900}, touch: false, how: "click"},
];

// In the page: what the page shows of the answers, by name as assistive technology reads them.
async function markedAnswers(page) {
  const correct = page.getByRole("button", {name: /정답/});
  const chosen = page.getByRole("button", {name: /고른 답/});
  return {
    correct: await correct.evaluateAll((buttons) => buttons.map((b) => b.id)),
    chosen: await chosen.evaluateAll((buttons) => buttons.map((b) => b.id)),
  };
}

// In the page: the review as shown, or null.
function shownReview() {
  const review = document.getElementById("review");
  if (!review || review.hidden) {
    return null;
  }
  const cells = (tr) => Array.from(tr.cells, (cell) => cell.textContent);
  const text = (selector) => {
    const element = review.querySelector(selector);
    return element ? element.textContent : null;
  };
  return {
    title: document.getElementById("modal-title").textContent,
    ledger: Array.from(review.querySelectorAll("tbody tr"), cells),
    question: text(".review-question"),
    chosen: text(".review-chosen .review-value"),
    correct: text(".review-correct .review-value"),
    correctLabel: text(".review-correct .review-label"),
    worked: Array.from(review.querySelectorAll(".review-worked-lines li"), (li) => li.textContent),
    buttons: ["modal-primary", "modal-secondary", "modal-tertiary"].map((id) => {
      const button = document.getElementById(id);
      return button.hidden ? "" : button.textContent;
    }),
    focus: document.activeElement ? document.activeElement.id : "",
  };
}

// What the review of `trial` must show: the month's lines of its prompt as rows, its question,
// the chosen and the right option.
function expectedReview(trial) {
  const lines = trial.prompt.split("\n");
  const question = lines.pop();
  return {
    // The first line is the month's income, the others its spending, and the table says so.
    ledger: lines.map((line, i) => {
      const [, name, amount] = /^(.+?) {2,}(\S+)$/.exec(line);
      return [`${i === 0 ? "수입" : "지출"} ${name}`, amount];
    }),
    question,
    chosen: trial.options[trial.chosen],
    correct: trial.options[trial.right],
  };
}

function checkReview(shown, trial, index, count, where) {
  const want = expectedReview(trial);
  assert.ok(shown, `${where}: the review is shown`);
  assert.deepEqual(
    {ledger: shown.ledger, question: shown.question, chosen: shown.chosen, correct: shown.correct},
    want,
    `${where}: review ${index} shows level ${trial.level} question ${trial.question} as it was asked`
  );
  assert.equal(shown.correctLabel, "정답");
  assert.match(shown.title, new RegExp(`${index} / ${count}`));
  assert.ok(shown.worked.length > 0, `${where}: the worked lines are shown`);
  assert.ok(
    shown.worked[shown.worked.length - 1].includes(want.correct),
    `${where}: the worked lines end on the right answer ${want.correct}: ${shown.worked.join(" | ")}`
  );
}

for (const c of CASES) {
  test(`${c.name}: a wrong answer marks the right one, and the level's wrong answers are reviewed one by one`, {timeout: 180000}, async (t) => {
    const game = await openGame(t, {viewport: c.viewport, hasTouch: c.touch, isMobile: c.touch});
    const page = game.page;
    const first = await startGame(game, c.how);
    let shotTaken = false;

    const {dialog, trials} = await playLevel(game, 1, first, {
      wrong: [1, 3],
      how: c.how,
      onFeedback: async (trial) => {
        const state = trial.feedback.state;
        await page.evaluate(nextFrame);
        const marked = await markedAnswers(page);
        if (!trial.wrong) {
          assert.equal(state.toastText, TEXTS.correct);
          assert.deepEqual([state.correctOption, state.chosenOption], [-1, -1], "no marks after a right answer");
          assert.deepEqual(marked, {correct: [], chosen: []});
          return;
        }
        assert.equal(state.toastText, TEXTS.wrong);
        // The game's right option is the one the ledger gives, and the page names that button.
        assert.deepEqual([state.correctOption, state.chosenOption], [trial.right, trial.chosen]);
        assert.deepEqual(marked, {correct: [`answer-${trial.right}`], chosen: [`answer-${trial.chosen}`]});
        const answers = await page.evaluate(boxesOf, "#answers .answer");
        const [toast] = await page.evaluate(boxesOf, "#toast");
        assert.ok(toast, "the message is shown");
        answers.forEach((box, index) => assert.ok(!overlap(toast, box), `the message lies over answer ${index}`));
        if (!shotTaken) {
          shotTaken = true;
          t.diagnostic(await game.screenshot(`web_marked_${c.name}.png`));
        }
      },
    });
    // The marks are gone with the message.
    assert.deepEqual(await markedAnswers(page), {correct: [], chosen: []});
    assert.equal(dialog.state.modalTitle, TEXTS.levelCompleteTitle);

    // The dialog offers the review as its third button.
    assert.deepEqual([dialog.state.tertiaryAction, dialog.state.tertiaryLabel], ["review", REVIEW_LABEL]);
    assert.equal(await page.textContent("#modal-tertiary"), REVIEW_LABEL);
    assert.equal(await page.isVisible("#modal-tertiary"), true);
    const press = (selector) => (c.how === "tap" ? page.tap(selector) : page.click(selector));

    await press("#modal-tertiary");
    let review = await waitForView(game, (s) => s.modalVisible && s.review, {from: dialog.index + 1, what: "the review"});
    const wrongs = trials.filter((trial) => trial.wrong);
    assert.deepEqual([review.state.review.index, review.state.review.count], [1, 2]);
    assert.deepEqual([review.state.review.level, review.state.review.question], [1, 1]);
    await page.evaluate(nextFrame);
    let shown = await page.evaluate(shownReview);
    checkReview(shown, wrongs[0], 1, 2, c.name);
    assert.deepEqual(shown.buttons, ["다음 문제", "돌아가기", ""], "no 이전 문제 on the first");
    assert.equal(shown.focus, "modal-primary");
    t.diagnostic(await game.screenshot(`web_review_${c.name}.png`));
    for (const size of SIZES) {
      // The menu's size buttons are out of sight behind the dialog; they still choose.
      await page.evaluate((name) => document.querySelector(`.size-option[data-size=${name}]`).click(), size);
      await page.evaluate(nextFrame);
      assert.deepEqual(await axeViolations(page), [], `the review at ${size} on the ${c.name}`);
    }
    await page.evaluate(() => document.querySelector(".size-option[data-size=normal]").click());

    await press("#modal-primary");
    review = await waitForView(game, (s) => s.modalVisible && s.review && s.review.index === 2, {from: review.index + 1, what: "the second review"});
    assert.deepEqual([review.state.review.level, review.state.review.question], [1, 3]);
    await page.evaluate(nextFrame);
    shown = await page.evaluate(shownReview);
    checkReview(shown, wrongs[1], 2, 2, c.name);
    assert.deepEqual(shown.buttons, ["돌아가기", "", "이전 문제"], "the last one goes back");

    await press("#modal-tertiary");
    review = await waitForView(game, (s) => s.modalVisible && s.review && s.review.index === 1, {from: review.index + 1, what: "the first review again"});
    await page.evaluate(nextFrame);
    checkReview(await page.evaluate(shownReview), wrongs[0], 1, 2, c.name);

    // 돌아가기 by a tap on the phone, Escape on the desktop.
    if (c.how === "tap") {
      await press("#modal-secondary");
    } else {
      await game.press("Escape");
    }
    const back = await waitForView(game, (s) => s.modalVisible && !s.review, {from: review.index + 1, what: "the dialog again"});
    assert.equal(back.state.modalTitle, TEXTS.levelCompleteTitle);
    assert.deepEqual(back.state.modalLines, dialog.state.modalLines);
    await page.evaluate(nextFrame);
    assert.equal(await page.isVisible("#review"), false);
    assert.equal(await page.evaluate(() => document.activeElement.id), "modal-tertiary", "back on the button that opened it");

    // The dialog it came back to goes on as before.
    await press("#modal-primary");
    await game.waitForQuestion(2, 1, back.index + 1);
    assert.deepEqual(game.errors, []);
  });
}

test("closed with 돌아가기, the review opens again at the first mistake with its own ledger and answers", {timeout: 120000}, async (t) => {
  const game = await openGame(t);
  const page = game.page;
  const first = await startGame(game, "click");
  const {dialog, trials} = await playLevel(game, 1, first, {wrong: [2, 4], how: "click"});
  const wrongs = trials.filter((trial) => trial.wrong);
  let from = dialog.index + 1;
  // Closed at the second mistake (its 돌아가기 is the first button), then at the first (the second).
  for (const c of [
    {at: 2, back: "#modal-primary"},
    {at: 1, back: "#modal-secondary"},
  ]) {
    await page.click("#modal-tertiary");
    let review = await waitForView(game, (s) => s.modalVisible && s.review, {from, what: "the review"});
    await page.evaluate(nextFrame);
    const opened = await page.evaluate(shownReview);
    checkReview(opened, wrongs[0], 1, 2, `opened before closing at ${c.at}`);
    assert.deepEqual(opened.buttons, ["다음 문제", "돌아가기", ""]);
    // Nothing is announced as it opens: the dialog's own name is read.
    assert.equal(await page.textContent("#review [aria-live]"), "");
    if (c.at === 2) {
      await page.click("#modal-primary");
      review = await waitForView(game, (s) => s.review && s.review.index === 2, {from: review.index + 1, what: "the second review"});
      await page.evaluate(nextFrame);
      checkReview(await page.evaluate(shownReview), wrongs[1], 2, 2, "the second");
    }
    assert.equal(await page.textContent(c.back), "돌아가기");
    await page.click(c.back);
    const back = await waitForView(game, (s) => s.modalVisible && !s.review, {from: review.index + 1, what: "the dialog again"});
    assert.equal(back.state.modalTitle, TEXTS.levelCompleteTitle);
    from = back.index + 1;
  }
  assert.deepEqual(game.errors, []);
});

test("read-aloud names the right answer after a wrong one to a question it read, and reads the review", {timeout: 120000}, async (t) => {
  const game = await openGame(t, {initScript: [speechSpy, KOREAN]});
  const page = game.page;
  const spoken = async () => (await page.evaluate(() => window.__salimSpeech.spoken)).map((u) => u.text);
  const first = await startGame(game);

  // Question 1 read out, then answered wrong: the message and the right answer follow.
  await page.click("#read-aloud-button");
  // The reader may come a moment after the press.
  const question = (await spokenOnce(page)).spoken.map((u) => u.text);
  const right = rightIndexOf(first.state);
  const ordinals = ["첫째", "둘째", "셋째", "넷째"];
  const rightSaid = question.find((line) => line.startsWith(`${ordinals[right]} 답, `)).slice(`${ordinals[right]} 답, `.length);
  await pressAnswer(game, (right + 1) % 4, "keys");
  const feedback = await waitForView(game, (s) => s.correctOption >= 0, {from: first.index + 1, what: "the marks"});
  await page.waitForFunction((count) => window.__salimSpeech.spoken.length > count, question.length);
  const after = (await spoken()).slice(question.length);
  assert.ok(
    after.some((line) => line.includes("정답") && line.includes(rightSaid)),
    `the right answer (${rightSaid}) is said: ${after.join(" | ")}`
  );

  // Question 2 not read out: a wrong answer says nothing.
  await goOnAfterWrong(game, feedback.index, "keys");
  const second = await game.waitForQuestion(1, 2, feedback.index + 1);
  const before = (await spoken()).length;
  await pressAnswer(game, (rightIndexOf(second.state) + 1) % 4, "keys");
  const marks = await waitForView(game, (s) => s.correctOption >= 0, {from: second.index + 1, what: "the marks"});
  await goOnAfterWrong(game, marks.index, "keys");
  let current = await game.waitForQuestion(1, 3, second.index + 1);
  assert.equal((await spoken()).length, before);
  for (const q of [3, 4]) {
    if (q > 3) {
      current = await game.waitForQuestion(1, q, current.index + 1);
    }
    await pressAnswer(game, rightIndexOf(current.state), "keys");
    current = await waitForView(game, (s) => s.toastText !== "", {from: current.index + 1});
  }
  const dialog = await waitForView(game, (s) => s.modalVisible, {from: current.index + 1, what: "the dialog"});
  await page.click("#modal-tertiary");
  const review = await waitForView(game, (s) => s.review, {from: dialog.index + 1, what: "the review"});
  const reviewed = review.state.review;

  // The review's own button reads the question shown, its answers and the worked lines.
  const heard = (await spoken()).length;
  // (The review's module may come a moment after the game's screen.)
  await page.waitForSelector("#review-read-button", {state: "visible"});
  await page.click("#review-read-button");
  const read = (await spoken()).slice(heard);
  const text = read.join("\n");
  assert.ok(text.includes(reviewed.questionLine), `the question is read: ${text}`);
  assert.ok(text.includes(rightSaid), `the right answer is read: ${text}`);
  assert.match(text, /정답/);
  assert.equal(await page.textContent("#review-read-button"), "읽기 멈추기");
  assert.equal(await page.evaluate(() => document.activeElement.id), "review-read-button", "the dialog keeps the focus");

  // The next question of the review ends the reading.
  await page.click("#modal-primary");
  await waitForView(game, (s) => s.review && s.review.index === 2, {from: review.index + 1, what: "the second review"});
  await page.waitForFunction(() => document.getElementById("review-read-button").textContent === "읽어 주기");
  assert.deepEqual(game.errors, []);
});
