// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The page for failing eyes and shaking hands: every text at 7:1 against what lies behind it
// and every control, panel and mark told apart at 3:1 on every screen at every text size (the
// computed colours, and axe-core's own AAA check), targets of 48 CSS px, the keyboard's ring an
// outline that forced colours keep, Tab kept inside an open dialog, the marks after a wrong
// answer clear of the amounts however the text is enlarged or spaced, and answers far enough
// apart for a finger.
"use strict";

const assert = require("node:assert/strict");
const test = require("./time_limit");
const {addAxe, openGame} = require("./game_page");
const {SIZES} = require("./layout_measure");
const {legibilityFaults} = require("./legibility");
const {chooseSize, nextFrame, playLevel, startGame, waitForView} = require("./play_steps");

const PHONE = {viewport: {width: 360, height: 740}, hasTouch: true, isMobile: true, how: "tap"};
const DESKTOP = {viewport: {width: 1440, height: 900}, hasTouch: false, isMobile: false, how: "click"};
const LIMITS = {textRatio: 7, edgeRatio: 3, target: 48};

// WCAG 1.4.12's text spacing, as a reader's own style sheet sets it.
const TEXT_SPACING =
  "* { line-height: 1.5 !important; letter-spacing: 0.12em !important; word-spacing: 0.16em !important; }" +
  " p { margin-bottom: 2em !important; }";

// axe-core's AAA contrast rule alone.
async function axeContrast(page) {
  await addAxe(page);
  return page.evaluate(async () => {
    const result = await window.axe.run(document, {runOnly: {type: "rule", values: ["color-contrast-enhanced"]}});
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
  });
}

async function checkScreen(page, where) {
  await page.evaluate(nextFrame);
  assert.deepEqual(await page.evaluate(legibilityFaults, LIMITS), [], where);
  assert.deepEqual(await axeContrast(page), [], `axe-core at ${where}`);
}

async function kickerShown(page, kicker) {
  await page.waitForFunction((word) => document.getElementById("modal-kicker").textContent === word, kicker);
}

async function openDialog(page, id) {
  await page.waitForFunction((which) => document.getElementById(which) && document.getElementById(which).open, id);
}

// Every screen of a game at text size `size`, from the title menu back to it: the title, the
// play screen, a wrong answer's marks, the level's dialog, the review, the guide, 내 기록 and
// 사람 관리, each passed to `check` with its name; resolves with the title menu shown again.
async function everyScreen(game, how, size, check) {
  const page = game.page;
  const press = (selector) => (how === "tap" ? page.tap(selector) : page.click(selector));
  await chooseSize(game, size);
  await check("the title");
  const from = await game.stateCount();
  await press("#start-button");
  const first = await game.waitForQuestion(1, 1, from);
  await check("the play screen");
  const {dialog} = await playLevel(game, 1, first, {
    wrong: [1],
    how,
    onFeedback: async (trial) => {
      if (trial.wrong) {
        await check("a wrong answer's marks");
      }
    },
  });
  await kickerShown(page, "단계 완료");
  await check("the level's dialog");
  await press("#modal-tertiary");
  const review = await waitForView(game, (s) => s.modalVisible && s.review, {from: dialog.index + 1, what: "the review"});
  await kickerShown(page, "다시 보기");
  await check("the review");
  await page.keyboard.press("Escape");
  const back = await waitForView(game, (s) => s.modalVisible && !s.review, {from: review.index + 1, what: "the dialog again"});
  await press("#modal-secondary");
  const menu = await waitForView(game, (s) => s.menuVisible, {from: back.index + 1, what: "the menu"});
  await press("#guide-button");
  const guide = await waitForView(game, (s) => s.modalVisible, {from: menu.index + 1, what: "the guide"});
  await kickerShown(page, "안내");
  await check("the guide");
  await press("#modal-primary");
  await waitForView(game, (s) => s.menuVisible, {from: guide.index + 1, what: "the menu after the guide"});
  await press("#records-button");
  await openDialog(page, "records-dialog");
  await page.waitForSelector("#records-dialog .records-figure, #records-dialog .records-empty");
  await check("내 기록");
  await press("#records-close");
  await press("#players-button");
  await openDialog(page, "manager");
  await check("사람 관리");
  await press("#manager .people-close");
}

for (const [name, device] of [
  ["a phone", PHONE],
  ["a desktop", DESKTOP],
]) {
  test(`${name}: texts at 7:1, edges at 3:1 and targets of 48 px on every screen at every text size`, {timeout: 300000}, async (t) => {
    const game = await openGame(t, device);
    await game.waitForState((s) => s.menuVisible, {what: "the menu"});
    for (const size of SIZES) {
      await everyScreen(game, device.how, size.name, (where) => checkScreen(game.page, `${where} at ${size.label}`));
    }
    assert.deepEqual(game.errors, []);
  });
}

test("the chosen text size is shown by a check, not by its colour alone", async (t) => {
  const game = await openGame(t, DESKTOP);
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  for (const size of SIZES) {
    await chooseSize(game, size.name);
    const checks = await game.page.evaluate(() =>
      Array.from(document.querySelectorAll(".size-option"), (option) => {
        const mark = getComputedStyle(option, "::before");
        return mark.content !== "none" && parseFloat(mark.borderRightWidth) > 0 && parseFloat(mark.borderBottomWidth) > 0;
      })
    );
    assert.deepEqual(checks, SIZES.map((s) => s === size), `the check at ${size.label}`);
  }
});

// In the page: how the ring of the answer with the game's focus is drawn, and its dark part's
// contrast against what lies around the answer.
function ringOfFocusedAnswer() {
  const answer = document.querySelector("#answers .game-focus");
  if (!answer) {
    return null;
  }
  const style = getComputedStyle(answer);
  const parse = (text) => (/rgba?\(([\d.]+),? ([\d.]+),? ([\d.]+)/.exec(text) || [0, 0, 0, 0]).slice(1).map(Number);
  const luminance = (c) =>
    c
      .map((v) => (v / 255 <= 0.04045 ? v / 255 / 12.92 : ((v / 255 + 0.055) / 1.055) ** 2.4))
      .reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);
  let around = [255, 255, 255];
  for (let e = answer.parentElement; e; e = e.parentElement) {
    const bg = /rgba?\(([\d.]+),? ([\d.]+),? ([\d.]+)(?:,? ([\d.]+))?\)/.exec(getComputedStyle(e).backgroundColor);
    if (bg && (bg[4] === undefined || Number(bg[4]) === 1)) {
      around = bg.slice(1, 4).map(Number);
      break;
    }
  }
  const [hi, lo] = [luminance(parse(style.outlineColor)), luminance(around)].sort((a, b) => b - a);
  return {style: style.outlineStyle, wide: parseFloat(style.outlineWidth) >= 4, ratio: Math.round(((hi + 0.05) / (lo + 0.05)) * 10) / 10};
}

for (const forced of [false, true]) {
  for (const [name, viewport] of [
    ["the page's column", {width: 800, height: 900}],
    ["the picture", {width: 1440, height: 900}],
  ]) {
    test(`${forced ? "forced colours" : "the page's colours"}, ${name}: the focused answer's ring is an outline at 3:1`, async (t) => {
      const game = await openGame(t, {viewport});
      const page = game.page;
      if (forced) {
        await page.emulateMedia({forcedColors: "active"});
      }
      const first = await startGame(game);
      assert.equal(await page.evaluate(() => document.documentElement.classList.contains("layout-picture")), name === "the picture");
      await game.focusCanvas();
      await game.press("ArrowRight");
      await page.waitForFunction(() => document.querySelector("#answers .game-focus"));
      const ring = await page.evaluate(ringOfFocusedAnswer);
      assert.equal(ring.style, "solid");
      assert.ok(ring.wide, "at least 4 px wide");
      assert.ok(ring.ratio >= 3, `the ring's dark part at ${ring.ratio}:1`);
      if (forced && name === "the page's column") {
        // Everything else of the play screen and its marks in the system's colours.
        await checkScreen(page, "the play screen in forced colours");
        await playLevel(game, 1, first, {
          wrong: [1],
          how: "click",
          onFeedback: async (trial) => {
            if (trial.wrong) {
              assert.deepEqual(await page.evaluate(legibilityFaults, LIMITS), [], "the marks in forced colours");
            }
          },
        });
      }
      await game.screenshot(`web_ring_${forced ? "forced" : "own"}_${name === "the picture" ? "picture" : "column"}.png`);
    });
  }
}

test("forced colours: the charts of 내 기록 keep their bars and labels", async (t) => {
  const game = await openGame(t, DESKTOP);
  const page = game.page;
  await page.emulateMedia({forcedColors: "active"});
  const first = await startGame(game);
  await playLevel(game, 1, first, {how: "click"});
  await page.click("#modal-secondary");
  await game.waitForState((s) => s.menuVisible, {from: 1, what: "the menu"});
  await page.click("#records-button");
  await openDialog(page, "records-dialog");
  await page.waitForSelector("#records-dialog .records-figure rect");
  const faults = await page.evaluate(() => {
    const dialog = getComputedStyle(document.getElementById("records-dialog")).backgroundColor;
    const bad = [];
    for (const rect of document.querySelectorAll(".records-figure rect, .records-figure text")) {
      if (getComputedStyle(rect).fill === dialog) {
        bad.push(`${rect.tagName} filled like the dialog`);
      }
    }
    for (const bar of document.querySelectorAll(".records-kind-bar")) {
      if (getComputedStyle(bar).backgroundColor === getComputedStyle(bar.parentElement).backgroundColor) {
        bad.push("a kind's bar in its track's colour");
      }
    }
    return bad;
  });
  assert.deepEqual(faults, []);
  assert.deepEqual(await page.evaluate(legibilityFaults, LIMITS), []);
});

// In the page: where the keyboard is, and whether it is inside `selector` and on the screen.
function focusIn(selector) {
  const focused = document.activeElement;
  const inside = Boolean(focused && focused.closest(selector));
  const seen = Boolean(focused) && focused.getClientRects().length > 0 && getComputedStyle(focused).visibility !== "hidden";
  return {inside, seen, at: focused ? focused.id || focused.textContent.trim().slice(0, 20) : ""};
}

async function tabAround(page, selector, where) {
  for (const key of ["Tab", "Shift+Tab"]) {
    for (let i = 0; i < 10; i++) {
      await page.keyboard.press(key);
      const focus = await page.evaluate(focusIn, selector);
      assert.ok(focus.inside && focus.seen, `${key} ${i + 1} in ${where} went to ${focus.at}`);
    }
  }
}

test("the keyboard starts on 시작하기, goes into each dialog and back, and Tab stays inside it", {timeout: 180000}, async (t) => {
  const game = await openGame(t, DESKTOP);
  const page = game.page;
  const menu = await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  // The game has given its first state: the loading line is gone.
  await page.waitForFunction(() => document.getElementById("loading").hidden);
  assert.equal(await page.evaluate(() => document.activeElement.id), "start-button");

  // The guide, opened from its button, gives the keyboard back to it.
  await page.focus("#guide-button");
  await game.press("Enter");
  const guide = await game.waitForState((s) => s.modalVisible, {from: menu.index + 1, what: "the guide"});
  await page.evaluate(nextFrame);
  assert.equal(await page.evaluate(() => document.activeElement.id), "modal-primary");
  await tabAround(page, "#modal .modal", "the guide");
  await game.press("Escape");
  const after = await game.waitForState((s) => s.menuVisible, {from: guide.index + 1, what: "the menu again"});
  await page.evaluate(nextFrame);
  assert.equal(await page.evaluate(() => document.activeElement.id), "guide-button");

  // The level's dialog and the review, from a game begun by Return on 시작하기.
  await page.focus("#start-button");
  await game.press("Enter");
  const first = await game.waitForQuestion(1, 1, after.index + 1);
  assert.equal(await page.evaluate(() => document.activeElement.id), "canvas");
  const {dialog} = await playLevel(game, 1, first, {wrong: [1], how: "keys"});
  await page.evaluate(nextFrame);
  assert.equal(await page.evaluate(() => document.activeElement.id), "modal-primary");
  await tabAround(page, "#modal .modal", "the level's dialog");
  await page.focus("#modal-tertiary");
  await game.press("Enter");
  const review = await waitForView(game, (s) => s.modalVisible && s.review, {from: dialog.index + 1, what: "the review"});
  await page.evaluate(nextFrame);
  await tabAround(page, "#modal .modal", "the review");
  await game.press("Escape");
  const back = await waitForView(game, (s) => s.modalVisible && !s.review, {from: review.index + 1, what: "the dialog again"});
  await page.evaluate(nextFrame);
  assert.equal(await page.evaluate(() => document.activeElement.id), "modal-tertiary");
  await page.focus("#modal-secondary");
  await game.press("Enter");
  await waitForView(game, (s) => s.menuVisible, {from: back.index + 1, what: "the menu after the game"});
  await page.evaluate(nextFrame);
  assert.equal(await page.evaluate(() => document.activeElement.id), "start-button");

  // The page's own dialogs.
  for (const [button, id] of [
    ["#records-button", "records-dialog"],
    ["#players-button", "manager"],
    ["#keep-button", "keep-dialog"],
  ]) {
    await page.focus(button);
    await game.press("Enter");
    await openDialog(page, id);
    await tabAround(page, `#${id}`, id);
    await game.press("Escape");
    await page.waitForFunction((which) => !(document.getElementById(which) || {}).open, id);
    assert.equal(await page.evaluate(() => "#" + document.activeElement.id), button);
  }
  assert.deepEqual(game.errors, []);
});

// Escape held down leaves the game, and the title menu takes the keyboard before it is let go:
// the game must still get its release, or it takes the next Escape for the same key held.
test("a key let go after the title menu took the keyboard is the game's: Escape leaves a second game", async (t) => {
  const game = await openGame(t, DESKTOP);
  const page = game.page;
  const menu = await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await page.click("#start-button");
  const first = await game.waitForQuestion(1, 1, menu.index + 1);
  await game.focusCanvas();
  await page.keyboard.down("Escape");
  const back = await game.waitForState((s) => s.menuVisible, {from: first.index + 1, what: "the menu"});
  await page.evaluate(nextFrame);
  assert.equal(await page.evaluate(() => document.activeElement.id), "start-button");
  await page.keyboard.up("Escape");
  await page.click("#start-button");
  const second = await game.waitForQuestion(1, 1, back.index + 1);
  await game.focusCanvas();
  await game.press("Escape");
  await game.waitForState((s) => s.menuVisible, {from: second.index + 1, what: "the menu after the second Escape"});
  assert.deepEqual(game.errors, []);
});

// In the page: each mark after a wrong answer against the amount of its answer, and the least
// room between two answers, in CSS px.
function marksAndGaps() {
  const answers = Array.from(document.querySelectorAll("#answers .answer"));
  const covered = [];
  for (const answer of answers) {
    const mark = answer.querySelector(".answer-mark");
    if (!mark) {
      continue;
    }
    const range = document.createRange();
    range.selectNodeContents(answer.firstChild);
    const m = mark.getBoundingClientRect();
    for (const r of range.getClientRects()) {
      if (m.left < r.right - 0.5 && r.left < m.right - 0.5 && m.top < r.bottom - 0.5 && r.top < m.bottom - 0.5) {
        covered.push(`${mark.textContent.trim()} over ${answer.firstChild.textContent} (${(m.bottom - r.top).toFixed(1)} px)`);
      }
    }
  }
  let least = Infinity;
  const boxes = answers.map((a) => a.getBoundingClientRect());
  boxes.forEach((a, i) =>
    boxes.slice(i + 1).forEach((b) => {
      const dx = Math.max(b.left - a.right, a.left - b.right);
      const dy = Math.max(b.top - a.bottom, a.top - b.bottom);
      least = Math.min(least, Math.max(dx, dy));
    })
  );
  return {marks: answers.filter((a) => a.querySelector(".answer-mark")).length, covered, least: Math.round(least * 10) / 10};
}

const ROOMS = [
  {name: "a phone", device: PHONE, gap: 16},
  {name: "a phone held sideways", device: {...PHONE, viewport: {width: 740, height: 360}}, gap: 16},
  // A window of 1280 × 1024 at 400 % zoom.
  {name: "400 % zoom", device: {...DESKTOP, viewport: {width: 320, height: 256}}, gap: 16},
  {name: "a phone with WCAG's text spacing", device: PHONE, gap: 16, spacing: true},
  {name: "a tablet", device: {...PHONE, viewport: {width: 768, height: 1024}}, gap: 24},
  {name: "a desktop", device: DESKTOP, gap: 24},
];

for (const room of ROOMS) {
  test(`${room.name}: the marks never cover an amount at any text size, answers ${room.gap} px apart`, {timeout: 180000}, async (t) => {
    const game = await openGame(t, room.device);
    const page = game.page;
    await game.waitForState((s) => s.menuVisible, {what: "the menu"});
    if (room.spacing) {
      await page.evaluate((rules) => {
        const sheet = new CSSStyleSheet();
        sheet.replaceSync(rules);
        document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
      }, TEXT_SPACING);
    }
    const first = await startGame(game, room.device.how);
    // A wrong answer at each size, the size stepped on by the top bar's button while the marks show.
    const seen = [];
    await playLevel(game, 1, first, {
      wrong: [1, 2, 3],
      how: room.device.how,
      onFeedback: async (trial) => {
        if (!trial.wrong) {
          return;
        }
        await page.evaluate(nextFrame);
        const shown = await page.evaluate(marksAndGaps);
        const size = await page.textContent("#size-button");
        seen.push(size);
        assert.equal(shown.marks, 2, `both marks at ${size}`);
        assert.deepEqual(shown.covered, [], size);
        assert.ok(shown.least >= room.gap - 0.5, `answers ${shown.least} px apart at ${size}`);
        await game.screenshot(`web_marks_${room.name.replace(/\W+/g, "_")}_${trial.question}.png`);
        await page.click("#size-button");
      },
    });
    assert.equal(seen.length, 3);
    assert.deepEqual(game.errors, []);
  });
}
