// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Read-aloud in the browser: the 읽어 주기 button and the key R hand the game's sentences to the
// browser's speech synthesis, which is replaced here by a spy that records what it is given.
"use strict";

const assert = require("node:assert/strict");
const test = require("./time_limit");
const {openGame} = require("./game_page");
const {speechSpy, spokenOnce, KOREAN, NO_KOREAN} = require("./speech_spy");

// An amount in won as Korean says it: an oracle written apart from the game's own.
function spokenWon(amount) {
  const digits = ["", "일", "이", "삼", "사", "오", "육", "칠", "팔", "구"];
  const say4 = (n) =>
    [
      [1000, "천"],
      [100, "백"],
      [10, "십"],
      [1, ""],
    ]
      .map(([unit, name]) => {
        const d = Math.floor(n / unit) % 10;
        return d === 0 ? "" : (d === 1 && name ? "" : digits[d]) + name;
      })
      .join("");
  const negative = amount < 0;
  let n = Math.abs(amount);
  if (n === 0) {
    return "영 원";
  }
  const parts = [];
  for (const group of ["", "만", "억"]) {
    const part = n % 10000;
    if (part) {
      parts.unshift((part === 1 && group === "만" ? "" : say4(part)) + group);
    }
    n = Math.floor(n / 10000);
  }
  return (negative ? "마이너스 " : "") + parts.join(" ") + " 원";
}

function said(text) {
  return text.replace(/-?\d{1,3}(?:,\d{3})*원/g, (money) => spokenWon(Number(money.replace(/[,원]/g, ""))));
}

// What read-aloud must say for the trial in `state`.
function expectedLines(state) {
  const [prompt, ...options] = state.contentBlocks.map((block) => block.text);
  const ordinals = ["첫째", "둘째", "셋째", "넷째"];
  return [
    ...prompt.split("\n").map((line) => said(line).replace("  ", ", ")),
    ...options.map((option, i) => `${ordinals[i]} 답, ${said(option)}`),
  ];
}

async function speech(game) {
  return game.page.evaluate(() => window.__salimSpeech);
}

async function startPlaying(game) {
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await game.page.click("#start-button");
  return game.waitForQuestion(1, 1, 0);
}

test("the read-aloud button and the key R read the trial in Korean, and again or an answer stops", async (t) => {
  const game = await openGame(t, {initScript: [speechSpy, KOREAN]});
  // The title menu tells of it; the button itself is in the play screen's top bar only.
  assert.match(await game.page.textContent("#menu"), /읽어 주기 버튼이나 R 키/);
  assert.equal(await game.page.isVisible("#read-aloud-button"), false);
  const first = await startPlaying(game);
  const button = game.page.locator("#read-aloud-button");
  assert.equal(await button.isVisible(), true);
  assert.equal(await button.textContent(), "읽어 주기");
  await game.screenshot("web_read_aloud.png");

  await button.click();
  let record = await spokenOnce(game.page);
  const want = expectedLines(first.state);
  assert.deepEqual(
    record.spoken.map((u) => u.text),
    want
  );
  for (const utterance of record.spoken) {
    assert.equal(utterance.lang, "ko-KR");
    assert.equal(utterance.voice, "Korean");
    assert.ok(utterance.rate > 0.5 && utterance.rate < 1, `a calm rate: ${utterance.rate}`);
    assert.doesNotMatch(utterance.text, /\d/, "every figure is said in words");
  }
  assert.equal(await button.textContent(), "읽기 멈추기");

  // Pressed again, it stops; the click gave the keys back to the game, where R reads again.
  const cancelsBefore = record.cancels;
  await button.click();
  record = await speech(game);
  assert.ok(record.cancels > cancelsBefore);
  assert.equal(await button.textContent(), "읽어 주기");
  await game.press("r");
  record = await speech(game);
  assert.equal(record.spoken.length, 2 * want.length);
  assert.equal(await button.textContent(), "읽기 멈추기");

  // Answering stops the reading.
  const cancelsBeforeAnswer = record.cancels;
  await game.answerWithKeys(first.state);
  await game.waitForState((s) => s.toastText !== "", {from: first.index + 1, what: "the message"});
  await game.page.waitForFunction(() => document.getElementById("read-aloud-button").textContent === "읽어 주기");
  record = await speech(game);
  assert.ok(record.cancels > cancelsBeforeAnswer);
  assert.equal(record.spoken.length, 2 * want.length);
  assert.deepEqual(game.errors, []);
});

test("without a Korean voice the button says so and nothing is spoken", async (t) => {
  const game = await openGame(t, {initScript: [speechSpy, NO_KOREAN]});
  await startPlaying(game);
  await game.page.click("#read-aloud-button");
  await game.page.waitForFunction(() => document.getElementById("read-aloud-button").textContent === "한국어 음성 없음");
  await game.press("r");
  assert.deepEqual((await speech(game)).spoken, []);
  assert.deepEqual(game.errors, []);
});

test("the key R does nothing outside the play screen", async (t) => {
  const game = await openGame(t, {initScript: [speechSpy, KOREAN]});
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await game.focusCanvas();
  await game.press("r");
  assert.deepEqual((await speech(game)).spoken, []);
  // Nor did it start anything: the menu is still there.
  assert.equal(await game.page.isVisible("#menu"), true);
});
