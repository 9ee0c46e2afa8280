// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// 게임 안내 in the page: the guide's whole text in its dialog on a phone held upright (by touch,
// worded without keys) and on a desktop (with its keys), at every text size; it scrolls to its
// end by finger, wheel and keys, 읽어 주기 reads what it shows, and its link opens the research
// document, offline too. No text on a touch phone names a key, whichever dialog is open over
// the title.
"use strict";

const assert = require("node:assert/strict");
const path = require("node:path");
const test = require("./time_limit");
const {openGame, SCREENSHOT_DIR} = require("./game_page");
const {SIZES} = require("./layout_measure");
const {speechSpy, spokenOnce, KOREAN} = require("./speech_spy");
const {axeViolations, chooseSize, KEY_WORDS, nextFrame, visibleTexts, waitForView} = require("./play_steps");

const PHONE = {name: "phone", viewport: {width: 360, height: 740}, touch: true};
const DESKTOP = {name: "desktop", viewport: {width: 1440, height: 900}, touch: false};

// What the guide must say, whatever the device: a research hint, how to play, that there is no
// time limit, and what the game is not.
const GUIDE_LINES = [
  "돈을 다루는 힘의 저하는 일상 기능이 흔들리는 이른 신호로 다뤄집니다.",
  "남은 돈, 쓴 돈, 가장 많이 쓴 곳, 모자란 돈을 골라 누르세요.",
  "시간 제한이 없습니다.",
  "이 게임은 인지 훈련을 돕는 도구이며, 치매를 진단하거나 치료하지 않습니다.",
];
const TOUCH_LINE = "답을 손가락으로 눌러 고릅니다.";
const KEY_LINE = "화살표 키로 답을 고르고, 스페이스 키나 엔터 키로 정합니다.";
const RESEARCH_TITLE = "살림셈표 연구 근거";

// In the page: the guide dialog's scroller and where its end (the 메인으로 button) lies.
function guideScroll() {
  const modal = document.querySelector(".modal");
  const end = document.getElementById("modal-primary").getBoundingClientRect();
  const box = modal.getBoundingClientRect();
  return {
    top: modal.scrollTop,
    max: modal.scrollHeight - modal.clientHeight,
    endShown: end.bottom <= Math.min(box.bottom, window.innerHeight) + 1 && end.top >= box.top - 1,
  };
}

async function openGuide(game, how) {
  const page = game.page;
  const menu = await waitForView(game, (s) => s.menuVisible, {what: "the menu"});
  await (how === "tap" ? page.tap("#guide-button") : page.click("#guide-button"));
  const guide = await waitForView(game, (s) => s.modalVisible && s.guide, {from: menu.index + 1, what: "the guide"});
  await page.evaluate(nextFrame);
  return guide;
}

async function leaveGuide(game, guide, how) {
  await (how === "tap" ? game.page.tap("#modal-primary") : game.page.click("#modal-primary"));
  await waitForView(game, (s) => s.menuVisible, {from: guide.index + 1, what: "the menu again"});
}

// Finger drags up the middle of the dialog, one after another, as the touch screen reports them.
async function swipeUp(page, swipes) {
  const client = await page.context().newCDPSession(page);
  const {x, y} = await page.evaluate(() => {
    const r = document.querySelector(".modal").getBoundingClientRect();
    return {x: Math.round(r.left + r.width / 2), y: Math.round(r.top + r.height * 0.7)};
  });
  for (let swipe = 0; swipe < swipes; swipe++) {
    await client.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [{x, y}]});
    for (let step = 1; step <= 10; step++) {
      await client.send("Input.dispatchTouchEvent", {type: "touchMove", touchPoints: [{x, y: y - step * 30}]});
    }
    await client.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
  }
  await client.detach();
}

for (const screen of [PHONE, DESKTOP]) {
  test(`${screen.name}: 게임 안내 shows the whole guide at every text size and scrolls to its end`, {timeout: 240000}, async (t) => {
    const how = screen.touch ? "tap" : "click";
    const faults = [];
    for (const size of SIZES) {
      const where = `${screen.name} at ${size.label}`;
      const game = await openGame(t, {viewport: screen.viewport, hasTouch: screen.touch, isMobile: screen.touch});
      const page = game.page;
      await waitForView(game, (s) => s.menuVisible, {what: "the menu"});
      await chooseSize(game, size.name);
      const guide = await openGuide(game, how);
      // The payload's guide dialog is as it was: its text comes in the extras.
      assert.deepEqual(guide.state.modalLines, []);
      const shown = await page.evaluate(() => document.getElementById("guide").innerText);
      for (const line of GUIDE_LINES.concat(screen.touch ? [TOUCH_LINE] : [KEY_LINE])) {
        if (!shown.includes(line)) {
          faults.push(`${where}: the guide does not show "${line}"`);
        }
      }
      if (screen.touch && shown.includes(KEY_LINE)) {
        faults.push(`${where}: the guide names keys on a touch phone`);
      }
      if (screen.touch) {
        const keyTexts = (await page.evaluate(visibleTexts)).filter((text) => KEY_WORDS.test(text));
        if (keyTexts.length) {
          faults.push(`${where}: texts naming keys: ${keyTexts.join(" | ")}`);
        }
      }
      const before = await page.evaluate(guideScroll);
      if (before.top !== 0) {
        faults.push(`${where}: the guide opens scrolled to ${before.top}`);
      }
      if (screen.touch) {
        await swipeUp(page, Math.ceil(before.max / 250) + 2);
      } else {
        await page.mouse.move(screen.viewport.width / 2, screen.viewport.height / 2);
        for (let i = 0; i < 30; i++) {
          await page.mouse.wheel(0, 400);
        }
      }
      await page.waitForTimeout(300);
      const after = await page.evaluate(guideScroll);
      if (before.max > 0 && after.top < after.max - 1) {
        faults.push(`${where}: ${screen.touch ? "a swipe" : "the wheel"} scrolled to ${after.top} of ${after.max}`);
      }
      if (!after.endShown) {
        faults.push(`${where}: the guide's 메인으로 button is not in view at its end`);
      }
      if (!screen.touch && before.max > 0) {
        // By keys: back to the top, then End from the dialog's button.
        await page.evaluate(() => (document.querySelector(".modal").scrollTop = 0));
        await page.focus("#modal-primary");
        await game.press("End");
        await page.waitForTimeout(300);
        const keyed = await page.evaluate(guideScroll);
        if (keyed.top < keyed.max - 1) {
          faults.push(`${where}: End scrolled to ${keyed.top} of ${keyed.max}`);
        }
      }
      if (size.name === "normal") {
        t.diagnostic(await game.screenshot(`web_guide_${screen.name}.png`));
        const violations = await axeViolations(page);
        if (violations.length) {
          faults.push(`${where}: axe-core: ${violations.join("; ")}`);
        }
      }
      await leaveGuide(game, guide, how);
      assert.deepEqual(game.errors, []);
    }
    assert.deepEqual(faults, []);
  });
}

test("읽어 주기 in the guide reads the guide as the phone shows it, without keys", {timeout: 60000}, async (t) => {
  const game = await openGame(t, {viewport: PHONE.viewport, hasTouch: true, isMobile: true, initScript: [speechSpy, KOREAN]});
  const page = game.page;
  const guide = await openGuide(game, "tap");
  assert.equal(await page.textContent("#guide-read-button"), "읽어 주기");
  await page.tap("#guide-read-button");
  const spoken = (await spokenOnce(page)).spoken.map((u) => u.text);
  for (const line of GUIDE_LINES.concat([TOUCH_LINE])) {
    assert.ok(spoken.includes(line), `spoken: ${line}`);
  }
  assert.ok(!spoken.some((line) => KEY_WORDS.test(line)), `nothing spoken names a key: ${spoken.join(" | ")}`);
  assert.ok(await page.evaluate(() => window.__salimSpeech.spoken.every((u) => u.lang === "ko-KR")));
  assert.equal(await page.textContent("#guide-read-button"), "읽기 멈추기");
  // Leaving the guide stops the reading.
  const cancels = await page.evaluate(() => window.__salimSpeech.cancels);
  await page.tap("#modal-primary");
  await waitForView(game, (s) => s.menuVisible, {from: guide.index + 1, what: "the menu again"});
  assert.ok((await page.evaluate(() => window.__salimSpeech.cancels)) > cancels, "the reading stopped");
  assert.deepEqual(game.errors, []);
});

test("the key R reads the guide on a desktop, with its keys", {timeout: 60000}, async (t) => {
  const game = await openGame(t, {initScript: [speechSpy, KOREAN]});
  await openGuide(game, "click");
  await game.press("r");
  const spoken = (await spokenOnce(game.page)).spoken.map((u) => u.text);
  assert.ok(spoken.includes(KEY_LINE), `spoken: ${spoken.join(" | ")}`);
  assert.ok(spoken.includes(GUIDE_LINES[3]));
  assert.deepEqual(game.errors, []);
});

test("the guide's link opens the research document, also with no network", {timeout: 120000}, async (t) => {
  const game = await openGame(t, {viewport: PHONE.viewport, hasTouch: true, isMobile: true});
  const page = game.page;
  await openGuide(game, "tap");
  const link = page.locator("#guide a");
  assert.equal(await link.textContent(), "연구 근거 문서 열기");
  const [opened] = await Promise.all([page.context().waitForEvent("page"), link.tap()]);
  await opened.waitForLoadState();
  assert.equal(await opened.title(), RESEARCH_TITLE);
  const text = await opened.evaluate(() => document.body.innerText);
  assert.match(text, /진단하지 않고, 치료하지 않으며/);
  assert.match(text, /doi:10\.1371\/journal\.pmed\.1001756/);
  assert.equal(await opened.evaluate(() => document.querySelector("section").lang), "en");
  await opened.close();

  // Offline, once the service worker has kept the game.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.context().setOffline(true);
  const asked = game.requests.length;
  const offline = await page.context().newPage();
  await offline.goto(game.origin + "/research.html");
  assert.equal(await offline.title(), RESEARCH_TITLE);
  assert.ok(await offline.evaluate(() => getComputedStyle(document.querySelector("main")).maxWidth !== "none"), "its style sheet too");
  // And its font: the machines that run the tests have no Korean font of their own.
  const fontShown = await offline.evaluate(async () => {
    await document.fonts.ready;
    return Array.from(document.fonts).some((face) => face.family.includes("Research") && face.status === "loaded");
  });
  assert.ok(fontShown, "its cut of the font, offline");
  await offline.screenshot({path: path.join(SCREENSHOT_DIR, "web_research_phone.png")});
  assert.deepEqual(game.requests.slice(asked).filter((file) => /research/.test(file)), [], "served from the cache");
  await offline.close();
  assert.deepEqual(game.errors, []);
});

// A touch screen held upright (the flowing layout) and a touch tablet held sideways (the picture).
for (const screen of [PHONE, {name: "touch tablet", viewport: {width: 1180, height: 820}, touch: true}]) {
  test(`${screen.name}: no text names a key with 사람 관리, 내 기록 or the guide open over the title`, {timeout: 90000}, async (t) => {
    const game = await openGame(t, {viewport: screen.viewport, hasTouch: true, isMobile: true});
    const page = game.page;
    const menu = await waitForView(game, (s) => s.menuVisible, {what: "the menu"});
    const keyTexts = async () => (await page.evaluate(visibleTexts)).filter((text) => KEY_WORDS.test(text));
    assert.deepEqual(await keyTexts(), [], "the title");
    for (const [button, dialog] of [
      ["#players-button", "#manager"],
      ["#records-button", "#records-dialog"],
    ]) {
      await page.tap(button);
      await page.waitForSelector(`${dialog}[open]`);
      await page.evaluate(nextFrame);
      assert.deepEqual(await keyTexts(), [], `with ${button} open`);
      await page.keyboard.press("Escape");
      await page.waitForSelector(`${dialog}:not([open])`, {state: "attached"});
    }
    await page.tap("#guide-button");
    await waitForView(game, (s) => s.modalVisible, {from: menu.index + 1, what: "the guide"});
    await page.evaluate(nextFrame);
    assert.deepEqual(await keyTexts(), [], "with the guide open");
    assert.deepEqual(game.errors, []);
  });
}
