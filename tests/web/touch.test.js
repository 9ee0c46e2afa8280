// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Everything by touch: 게임 안내 from the title menu by a tap, no hint that names a key on a
// phone without a keyboard (and the hints still there on a desktop), no keyboard ring until a
// key is pressed, a phone held sideways showing the whole play screen, and the message after an
// answer clear of every answer at every screen and text size that scripts/measure_layouts.sh
// measures.
"use strict";

const assert = require("node:assert/strict");
const test = require("./time_limit");
const {openGame} = require("./game_page");
const {SCREENS, SIZES, measureScreen} = require("./layout_measure");
const {
  boxesOf,
  chooseSize,
  goOnAfterWrong,
  KEY_WORDS,
  nextFrame,
  overlap,
  playLevel,
  pressAnswer,
  rightIndexOf,
  startGame,
  visibleTexts,
  waitForView,
} = require("./play_steps");

const PHONE = {width: 360, height: 740};

const WORDING = [
  {name: "a phone without a keyboard", viewport: PHONE, touch: true, how: "tap", keysNamed: false},
  {name: "a desktop", viewport: {width: 1440, height: 900}, touch: false, how: "click", keysNamed: true},
];

function keyTexts(texts) {
  return texts.filter((text) => KEY_WORDS.test(text));
}

for (const c of WORDING) {
  test(`${c.name}: 게임 안내 from the menu's button, and keys named ${c.keysNamed ? "in the hints" : "nowhere"}`, {timeout: 120000}, async (t) => {
    const game = await openGame(t, {viewport: c.viewport, hasTouch: c.touch, isMobile: c.touch});
    const page = game.page;
    const press = (selector) => (c.how === "tap" ? page.tap(selector) : page.click(selector));
    const menu = await waitForView(game, (s) => s.menuVisible, {what: "the menu"});
    const menuKeys = keyTexts(await page.evaluate(visibleTexts));
    if (c.keysNamed) {
      assert.equal(menuKeys.length, 3, `the three hints of the keys: ${menuKeys}`);
    } else {
      assert.deepEqual(menuKeys, [], "no hint names a key");
      assert.ok((await page.evaluate(visibleTexts)).includes("게임 중에 읽어 주기 버튼을 누르면 문제와 답을 소리 내어 읽어 줍니다."));
    }

    await press("#guide-button");
    const guide = await waitForView(game, (s) => s.modalVisible, {from: menu.index + 1, what: "the guide"});
    assert.equal(guide.state.modalTitle, "게임 안내");
    assert.deepEqual(await game.actions(), ["guide"]);
    await page.evaluate(nextFrame);
    const body = await page.textContent("#modal-body");
    assert.equal(body, c.touch ? guide.state.modalBodyTouch : guide.state.modalBody);
    assert.equal(KEY_WORDS.test(body), c.keysNamed, `the guide's body: ${body}`);
    if (!c.keysNamed) {
      assert.deepEqual(keyTexts(await page.evaluate(visibleTexts)), []);
    }
    await press("#modal-primary");
    await waitForView(game, (s) => s.menuVisible, {from: guide.index + 1, what: "the menu again"});

    // The level-complete dialog is worded for the device too.
    const first = await startGame(game, c.how);
    const {dialog} = await playLevel(game, 1, first, {how: c.how});
    await page.evaluate(nextFrame);
    const dialogBody = await page.textContent("#modal-body");
    assert.equal(dialogBody, c.touch ? dialog.state.modalBodyTouch : dialog.state.modalBody);
    assert.equal(KEY_WORDS.test(dialogBody), c.keysNamed, `the dialog's body: ${dialogBody}`);
    if (!c.keysNamed) {
      assert.deepEqual(keyTexts(await page.evaluate(visibleTexts)), []);
    }
    assert.deepEqual(game.errors, []);
  });
}

// In the page: whether the answers show the game's ring and how the focused element is outlined.
function ringShown() {
  const focused = document.activeElement;
  return {
    answer: Array.from(document.querySelectorAll("#answers .answer")).findIndex((a) => a.classList.contains("game-focus")),
    active: document.getElementById("canvas").getAttribute("aria-activedescendant"),
    focused: focused ? focused.id : "",
    outline: focused ? getComputedStyle(focused).outlineStyle : "",
  };
}

test("a phone without a keyboard draws no keyboard ring until a key is pressed", {timeout: 120000}, async (t) => {
  const game = await openGame(t, {viewport: PHONE, hasTouch: true, isMobile: true});
  const page = game.page;
  const first = await startGame(game, "tap");
  await page.evaluate(nextFrame);
  assert.deepEqual(await page.evaluate(ringShown), {answer: -1, active: null, focused: "canvas", outline: "none"});

  const {dialog} = await playLevel(game, 1, first, {how: "tap"});
  await page.evaluate(nextFrame);
  assert.deepEqual(await page.evaluate(ringShown), {answer: -1, active: null, focused: "modal-primary", outline: "none"});
  // A key: the page's ring is drawn from then on.
  await game.press("Tab");
  assert.deepEqual(await page.evaluate(ringShown), {answer: -1, active: null, focused: "modal-secondary", outline: "solid"});

  // A touch hides it again, and the next question shows the game's ring only after a key.
  await page.tap("#modal-primary");
  const second = await game.waitForQuestion(2, 1, dialog.index + 1);
  await page.evaluate(nextFrame);
  assert.equal((await page.evaluate(ringShown)).answer, -1);
  await game.press("ArrowRight");
  await page.waitForFunction(() => document.querySelector("#answers .game-focus") !== null);
  const shown = await page.evaluate(ringShown);
  assert.equal(shown.active, `answer-${shown.answer}`);
  assert.ok(second.index > 0);
  assert.deepEqual(game.errors, []);
});

// In the page: the top bar's shown parts (its lines and buttons) and whether they share one row.
function topBarRow() {
  const parts = Array.from(document.querySelectorAll("#hud-left p, #hud-right p, #hud-tools button"))
    .filter((element) => element.getClientRects().length > 0 && !element.closest(".visually-hidden"))
    .map((element) => element.getBoundingClientRect());
  return {
    parts: parts.length,
    oneRow: Math.max(...parts.map((r) => r.top)) < Math.min(...parts.map((r) => r.bottom)),
  };
}

for (const viewport of [{width: 740, height: 360}, {width: 844, height: 390}]) {
  test(`a phone held sideways at ${viewport.width} × ${viewport.height} shows the whole play screen at 보통`, {timeout: 60000}, async (t) => {
    const game = await openGame(t, {viewport, hasTouch: true, isMobile: true});
    const page = game.page;
    await startGame(game, "tap");
    await page.evaluate(nextFrame);
    const measured = await page.evaluate(measureScreen);
    assert.equal(measured.layout, "flow");
    assert.equal(measured.fitsHeight, true, "no scrolling down");
    assert.equal(measured.sideways, false);
    assert.deepEqual(measured.outside, []);
    const answers = await page.evaluate(boxesOf, "#answers .answer");
    assert.equal(answers.length, 4);
    answers.forEach((box, index) =>
      assert.ok(box && box.top >= 0 && box.bottom <= viewport.height && box.right <= viewport.width, `answer ${index} in view`)
    );
    const [ledger] = await page.evaluate(boxesOf, "#ledger");
    assert.ok(ledger.bottom <= viewport.height, "the question in view");
    assert.deepEqual(await page.evaluate(topBarRow), {parts: 5, oneRow: true}, "단계, 문항, 점수 and the two buttons in one row");
    t.diagnostic(await game.screenshot(`web_sideways_${viewport.width}x${viewport.height}.png`));
    assert.deepEqual(game.errors, []);
  });
}

test("the message after a wrong answer covers no answer, at every screen and text size measured", {timeout: 600000}, async (t) => {
  const faults = [];
  for (const screen of SCREENS) {
    const viewport = {width: screen.width, height: screen.height};
    const game = await openGame(t, {viewport, hasTouch: screen.touch, isMobile: screen.touch});
    const page = game.page;
    let menu = await waitForView(game, (s) => s.menuVisible, {what: "the menu"});
    for (const size of SIZES) {
      const where = `${screen.width} × ${screen.height} at ${size.label}`;
      await chooseSize(game, size.name);
      await page.click("#start-button");
      const question = await game.waitForQuestion(1, 1, menu.index + 1);
      await pressAnswer(game, (rightIndexOf(question.state) + 1) % 4, "keys");
      const marks = await waitForView(game, (s) => s.toastText !== "" && s.correctOption >= 0, {
        from: question.index + 1,
        what: "the marks",
      });
      await page.evaluate(nextFrame);
      const [toast] = await page.evaluate(boxesOf, "#toast");
      const answers = await page.evaluate(boxesOf, "#answers .answer");
      if (!toast) {
        faults.push(`${where}: no message`);
      } else {
        answers.forEach((box, index) => {
          if (overlap(toast, box)) {
            faults.push(`${where}: the message covers answer ${index}`);
          }
        });
        // The marks come first: the message is in view too wherever both fit in the window.
        const marked = answers.filter((box, index) => box && (index === marks.state.correctOption || index === marks.state.chosenOption));
        const span = [toast, ...marked];
        const top = Math.min(...span.map((box) => box.top));
        const bottom = Math.max(...span.map((box) => box.bottom));
        const shown = bottom - top <= screen.height ? span : marked;
        shown.forEach((box) => {
          if (box.top < -1 || box.bottom > screen.height + 1) {
            faults.push(`${where}: "${box.text}" lies outside the window (${Math.round(box.top)} to ${Math.round(box.bottom)})`);
          }
        });
      }
      // Back to the menu from the next question, which 다음 문제 brings.
      await goOnAfterWrong(game, marks.index, "keys");
      const next = await game.waitForQuestion(1, 2, marks.index + 1);
      await game.press("Escape");
      menu = await waitForView(game, (s) => s.menuVisible, {from: next.index + 1, what: "the menu again"});
    }
  }
  assert.deepEqual(faults, []);
});
