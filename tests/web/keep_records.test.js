// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Keeping the records (web/keep_records.js): which browsers are told, once, how to add the game
// to the home screen (Safari on an iPhone or iPad, which deletes the records of a site not
// visited for seven days otherwise), and when the reminder to keep a copy comes, decided by
// pure functions driven here with a fake clock and counts; then the page in Chromium with the
// user agents of other browsers, in WebKit as an iPhone's Safari, 앱으로 설치 where the browser
// offers installation, and the reminder after a game, with its buttons, its week and its switch.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const {chromium} = require("playwright-core");
const test = require("./time_limit");
const {
  assertNoPolicyViolations,
  openGame,
  watchPolicyViolations,
  WEB_DIR,
  SCREENSHOT_DIR,
  CHROMIUM,
  BROWSER_ARGS,
} = require("./game_page");
const {serve} = require("./static_server");
const {ENGINES, missingParts} = require("./engines/browsers");
const {axeViolations, chooseSize, playLevel, startGame} = require("./play_steps");

const SOURCE = path.join(__dirname, "../../web/keep_decisions.js");
const KEY = "salimsem-keep";
const DAY_MS = 24 * 60 * 60 * 1000;
const SIZES = ["normal", "large", "larger"];

const AGENTS = {
  iPhoneSafari:
    "Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.5 Mobile/15E148 Safari/604.1",
  iPodSafari:
    "Mozilla/5.0 (iPod touch; CPU iPhone OS 15_8 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/15.6 Mobile/15E148 Safari/604.1",
  iPadSafari:
    "Mozilla/5.0 (iPad; CPU OS 16_7 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/16.6 Mobile/15E148 Safari/604.1",
  // An iPad asking for desktop pages, and a Mac: the same words, told apart by the touch screen.
  macSafari:
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.5 Safari/605.1.15",
  iPhoneChrome:
    "Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) CriOS/126.0.6478.54 Mobile/15E148 Safari/604.1",
  iPhoneFirefox:
    "Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) FxiOS/127.0 Mobile/15E148 Safari/605.1.15",
  iPhoneEdge:
    "Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 EdgiOS/126.2592.56 Mobile/15E148 Safari/605.1.15",
  iPhoneKakaoTalk:
    "Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Mobile/15E148 KAKAOTALK 10.8.5",
  iPhoneNaver:
    "Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.5 Mobile/15E148 Safari/605.1 NAVER(inapp; search; 2000; 12.5.2)",
  androidChrome:
    "Mozilla/5.0 (Linux; Android 14; SM-S921N) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0.0.0 Mobile Safari/537.36",
  androidSamsung:
    "Mozilla/5.0 (Linux; Android 14; SM-S921N) AppleWebKit/537.36 (KHTML, like Gecko) SamsungBrowser/25.0 Chrome/121.0.0.0 Mobile Safari/537.36",
  windowsChrome:
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0.0.0 Safari/537.36",
};

// The script's decisions, run without a page: their module imports nothing.
function decisions() {
  return import("data:text/javascript," + encodeURIComponent(fs.readFileSync(SOURCE, "utf8")));
}

test("Safari on an iPhone, iPod or iPad is told of the home screen; other browsers are not", async () => {
  const {iosSafari} = await decisions();
  const cases = [
    {name: "iPhone Safari", agent: AGENTS.iPhoneSafari, platform: "iPhone", touch: 5, told: true},
    {name: "iPod Safari", agent: AGENTS.iPodSafari, platform: "iPod", touch: 5, told: true},
    {name: "iPad Safari", agent: AGENTS.iPadSafari, platform: "iPad", touch: 5, told: true},
    {name: "iPad asking for desktop pages", agent: AGENTS.macSafari, platform: "MacIntel", touch: 5, told: true},
    {name: "Safari on a Mac", agent: AGENTS.macSafari, platform: "MacIntel", touch: 0, told: false},
    {name: "Chrome on an iPhone", agent: AGENTS.iPhoneChrome, platform: "iPhone", touch: 5, told: false},
    {name: "Firefox on an iPhone", agent: AGENTS.iPhoneFirefox, platform: "iPhone", touch: 5, told: false},
    {name: "Edge on an iPhone", agent: AGENTS.iPhoneEdge, platform: "iPhone", touch: 5, told: false},
    {name: "KakaoTalk's browser", agent: AGENTS.iPhoneKakaoTalk, platform: "iPhone", touch: 5, told: false},
    {name: "Naver's browser", agent: AGENTS.iPhoneNaver, platform: "iPhone", touch: 5, told: false},
    {name: "Chrome on Android", agent: AGENTS.androidChrome, platform: "Linux armv81", touch: 5, told: false},
    {name: "Samsung Internet", agent: AGENTS.androidSamsung, platform: "Linux armv81", touch: 5, told: false},
    {name: "Chrome on Windows", agent: AGENTS.windowsChrome, platform: "Win32", touch: 0, told: false},
  ];
  for (const c of cases) {
    assert.equal(iosSafari({userAgent: c.agent, platform: c.platform, maxTouchPoints: c.touch}), c.told, c.name);
  }
});

test("the reminder comes after ten games without a copy, at most once a week, never once turned off", async () => {
  const {reminderDue} = await decisions();
  const now = Date.UTC(2026, 2, 10, 9, 0, 0);
  const cases = [
    {name: "no games yet", saved: {}, due: false},
    {name: "nine games", saved: {games: {"": 9}}, due: false},
    {name: "ten games", saved: {games: {"": 10}}, due: true},
    {name: "ten games, turned off", saved: {games: {"": 10}, off: true}, due: false},
    {name: "reminded six days ago", saved: {games: {"": 14}, remindedAt: now - 6 * DAY_MS}, due: false},
    {name: "reminded seven days ago", saved: {games: {"": 14}, remindedAt: now - 7 * DAY_MS}, due: true},
    {name: "the clock put back a day", saved: {games: {"": 10}, remindedAt: now + DAY_MS}, due: false},
    {name: "the clock put back a month", saved: {games: {"": 10}, remindedAt: now + 30 * DAY_MS}, due: true},
    {name: "another player's games", saved: {games: {"": 2, p2: 12}}, due: false},
    {name: "this player's games", saved: {games: {"": 2, p2: 12}}, player: "p2", due: true},
  ];
  for (const c of cases) {
    assert.equal(reminderDue(c.saved, c.player || "", now), c.due, c.name);
  }
});

// In the page, before its scripts: the navigator of another device, as far as the script reads it.
function pretend({platform, touch, standalone}) {
  if (platform !== undefined) {
    Object.defineProperty(Navigator.prototype, "platform", {get: () => platform});
  }
  if (touch !== undefined) {
    Object.defineProperty(Navigator.prototype, "maxTouchPoints", {get: () => touch});
  }
  if (standalone) {
    Object.defineProperty(Navigator.prototype, "standalone", {get: () => true});
  }
}

test("in Chromium, as each of these browsers, the page explains the home screen once or not at all", async (t) => {
  for (const file of ["index.html", "main.js"]) {
    assert.ok(fs.existsSync(path.join(WEB_DIR, file)), `${file} in ${WEB_DIR}; build it with make web`);
  }
  const {server, origin} = await serve(WEB_DIR, []);
  const browser = await chromium.launch({executablePath: CHROMIUM, headless: true, args: BROWSER_ARGS});
  t.after(async () => {
    await browser.close();
    server.close();
  });
  const cases = [
    {name: "iPhone Safari", agent: AGENTS.iPhoneSafari, told: true},
    {name: "iPad asking for desktop pages", agent: AGENTS.macSafari, platform: "MacIntel", touch: 5, told: true},
    {name: "iPhone Safari from the home screen", agent: AGENTS.iPhoneSafari, standalone: true, told: false},
    {name: "Safari on a Mac", agent: AGENTS.macSafari, platform: "MacIntel", touch: 0, told: false},
    {name: "Chrome on an iPhone", agent: AGENTS.iPhoneChrome, told: false},
    {name: "Chrome on Android", agent: AGENTS.androidChrome, told: false},
    {name: "this Chromium", agent: null, told: false},
  ];
  for (const c of cases) {
    const context = await browser.newContext({
      viewport: {width: 390, height: 844},
      isMobile: true,
      hasTouch: true,
      ...(c.agent ? {userAgent: c.agent} : {}),
    });
    const violations = await watchPolicyViolations(context);
    await context.addInitScript(pretend, {platform: c.platform, touch: c.touch, standalone: c.standalone});
    const page = await context.newPage();
    await page.goto(origin + "/index.html");
    const shown = () => page.evaluate(() => Boolean(document.querySelector("#keep-dialog[open]")));
    assert.equal(await shown(), c.told, c.name);
    const steps = await page.locator("#keep-dialog .keep-step").count();
    assert.equal(steps, c.told ? 3 : 0, `${c.name}: the steps`);
    if (c.told) {
      // Once: not again on the next visit, until asked for from the title menu.
      await page.click("#keep-dialog .button-primary");
      assert.equal(await shown(), false, `${c.name}: closed`);
      await page.reload();
      assert.equal(await shown(), false, `${c.name}: the next visit`);
      await page.click("#keep-button");
      assert.equal(await page.locator("#keep-dialog[open] .keep-step svg").count(), 3, `${c.name}: from the menu`);
    }
    await assertNoPolicyViolations(context, violations);
    await context.close();
  }
});

test("on an iPhone the explanation reads well at every text size; elsewhere 기록 오래 보관하기 says why to keep a copy", {timeout: 180000}, async (t) => {
  const iphone = await openGame(t, {
    viewport: {width: 390, height: 844},
    isMobile: true,
    hasTouch: true,
    initScript: [
      (agent) => Object.defineProperty(Navigator.prototype, "userAgent", {get: () => agent}),
      AGENTS.iPhoneSafari,
    ],
  });
  const page = iphone.page;
  await page.waitForSelector("#keep-dialog[open]");
  await iphone.waitForState((s) => s.menuVisible, {what: "the menu"});
  // The game's keys stay with the dialog while it is open: it has the focus.
  assert.equal(await page.evaluate(() => document.activeElement.closest("#keep-dialog") !== null), true);
  fs.mkdirSync(SCREENSHOT_DIR, {recursive: true});
  await page.screenshot({path: path.join(SCREENSHOT_DIR, "web_iphone_home_screen.png")});
  for (const size of SIZES) {
    if (await page.evaluate(() => Boolean(document.querySelector("#keep-dialog[open]")))) {
      await page.click("#keep-dialog .button-primary");
    }
    await chooseSize(iphone, size);
    await page.click("#keep-button");
    assert.deepEqual(await axeViolations(page), [], `the explanation at ${size}`);
    // Nothing of it lies beyond the phone's width.
    const wide = await page.evaluate(() => document.getElementById("keep-dialog").scrollWidth - document.getElementById("keep-dialog").clientWidth);
    assert.ok(wide <= 0, `the explanation at ${size} fits across (${wide} px over)`);
    await page.screenshot({path: path.join(SCREENSHOT_DIR, `keep_iphone_${size}.png`)});
  }
  // Escape closes it and gives the focus back to its button.
  await page.keyboard.press("Escape");
  assert.equal(await page.evaluate(() => document.activeElement.id), "keep-button");
  assert.deepEqual(iphone.errors, []);

  const desktop = await openGame(t);
  await desktop.waitForState((s) => s.menuVisible, {what: "the menu"});
  assert.equal(await desktop.page.locator("#keep-dialog").count(), 0, "not shown by itself");
  await desktop.page.click("#keep-button");
  assert.equal(await desktop.page.locator("#keep-dialog[open] .keep-step").count(), 0);
  assert.match(await desktop.page.textContent("#keep-dialog"), /기록 내려받기나 기록 보내기로 파일을 받아 두세요/);
  assert.deepEqual(await axeViolations(desktop.page), []);
  await desktop.page.screenshot({path: path.join(SCREENSHOT_DIR, "keep_desktop.png")});
  assert.deepEqual(desktop.errors, []);
});

// In the page: the browser's offer to install, as Chromium makes it (its own is kept out by the
// test, so that only these reach the page).
function offerInstall() {
  const offer = new Event("beforeinstallprompt", {cancelable: true});
  offer.fake = true;
  offer.prompt = () => {
    window.__prompts = (window.__prompts || 0) + 1;
    return Promise.resolve();
  };
  window.dispatchEvent(offer);
  return offer.defaultPrevented;
}

function onlyTestOffers(standalone) {
  window.addEventListener(
    "beforeinstallprompt",
    (event) => {
      if (!event.fake) {
        event.stopImmediatePropagation();
      }
    },
    true
  );
  if (standalone) {
    const matchMedia = window.matchMedia.bind(window);
    window.matchMedia = (query) => (/display-mode: standalone/.test(query) ? {matches: true} : matchMedia(query));
  }
}

test("앱으로 설치 shows where the browser offers installation, asks once, and goes when installed or standalone", async (t) => {
  const {server, origin} = await serve(WEB_DIR, []);
  const browser = await chromium.launch({executablePath: CHROMIUM, headless: true, args: BROWSER_ARGS});
  t.after(async () => {
    await browser.close();
    server.close();
  });
  for (const standalone of [false, true]) {
    const context = await browser.newContext({viewport: {width: 1440, height: 900}});
    const violations = await watchPolicyViolations(context);
    await context.addInitScript(onlyTestOffers, standalone);
    const page = await context.newPage();
    await page.goto(origin + "/index.html");
    const hidden = () => page.evaluate(() => document.getElementById("install-button").hidden);
    assert.equal(await hidden(), true, "before an offer");
    // The page keeps the offer for its button rather than letting the browser show its own.
    assert.equal(await page.evaluate(offerInstall), true);
    if (standalone) {
      assert.equal(await hidden(), true, "running standalone");
      await assertNoPolicyViolations(context, violations);
      await context.close();
      continue;
    }
    assert.equal(await hidden(), false, "offered");
    await page.click("#install-button");
    assert.equal(await page.evaluate(() => window.__prompts), 1);
    assert.equal(await hidden(), true, "asked");
    await page.evaluate(offerInstall);
    assert.equal(await hidden(), false, "offered again");
    await page.evaluate(() => window.dispatchEvent(new Event("appinstalled")));
    assert.equal(await hidden(), true, "installed");
    assert.equal(await page.evaluate(() => window.__prompts), 1);
    await assertNoPolicyViolations(context, violations);
    await context.close();
  }
});

test("in WebKit as an iPhone's Safari, the explanation comes once with its three pictures", async (t) => {
  const engine = ENGINES.webkit;
  const missing = missingParts(engine);
  if (missing && !process.env.SALIM_REQUIRE_ENGINES) {
    t.skip(`${engine.name} is not installed (${missing}); scripts/install_deps.sh web installs ${engine.package}`);
    return;
  }
  const browser = await engine.launch(engine, {args: ["--user-agent=" + AGENTS.iPhoneSafari]});
  const {server, origin} = await serve(WEB_DIR, []);
  const tab = await browser.newTab({width: 390, height: 844});
  t.after(async () => {
    await tab.close();
    await browser.close();
    server.close();
  });
  await tab.goto(origin + "/index.html");
  const look = () =>
    tab.evaluate(() => {
      const dialog = document.querySelector("#keep-dialog[open]");
      return dialog
        ? Array.from(dialog.querySelectorAll(".keep-step"), (step) => {
            const box = step.querySelector("svg").getBoundingClientRect();
            return `${step.textContent} [${Math.round(box.width)}×${Math.round(box.height)}]`;
          })
        : null;
    });
  const steps = await look();
  assert.ok(steps, "shown at the first visit");
  assert.equal(steps.length, 3);
  // Each picture drawn at its size beside its words.
  for (const step of steps) {
    assert.match(step, /\[48×48\]$/, step);
  }
  fs.mkdirSync(SCREENSHOT_DIR, {recursive: true});
  await tab.screenshot(path.join(SCREENSHOT_DIR, "keep_webkit_iphone.png"));
  await tab.evaluate(() => document.querySelector("#keep-dialog .button-primary").click());
  // The recorder's errors and breaches of the page's policy.
  const errors = () => tab.evaluate(() => window.__salimEngineTest.errors);
  assert.deepEqual(await errors(), []);
  await tab.goto(origin + "/index.html");
  assert.equal(await look(), null, "not again at the next visit");
  assert.deepEqual(await errors(), []);
});

// In the page, before its scripts, once per profile: what the reminder remembers.
function remember([key, saved]) {
  if (localStorage.getItem(key) === null) {
    localStorage.setItem(key, JSON.stringify(saved));
  }
}

async function saved(page) {
  return page.evaluate((key) => JSON.parse(localStorage.getItem(key) || "{}"), KEY);
}

// Puts `change` into what the reminder remembers and opens the page again.
async function reopen(game, change) {
  await game.page.evaluate(
    ([key, change]) => localStorage.setItem(key, JSON.stringify(Object.assign(JSON.parse(localStorage.getItem(key) || "{}"), change))),
    [KEY, change]
  );
  await game.page.reload();
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
}

const reminderOpen = (page) => page.evaluate(() => document.querySelector("#keep-dialog[open] .keep-title")?.textContent || "");

test("after the tenth game without a copy, the title reminds once, never in play, and its choices do what they say", {timeout: 300000}, async (t) => {
  const game = await openGame(t, {initScript: [remember, [KEY, {games: {"": 9}}]]});
  const page = game.page;
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  assert.equal(await reminderOpen(page), "", "nine games: no reminder");

  // The tenth game: nothing comes over the level's own dialog; the title then reminds.
  const first = await startGame(game);
  await playLevel(game, 1, first, {how: "click"});
  assert.equal(await reminderOpen(page), "", "over the level's dialog");
  await page.click("#modal-secondary");
  await page.waitForSelector("#keep-dialog[open]");
  assert.equal(await reminderOpen(page), "기록 파일을 받아 둘까요?");
  assert.match(await page.textContent("#keep-dialog"), /게임을 10번 했습니다/);
  assert.equal(await page.evaluate(() => document.activeElement.textContent), "나중에");
  await page.screenshot({path: path.join(SCREENSHOT_DIR, "keep_reminder_desktop.png")});
  const shownAt = (await saved(page)).remindedAt;
  assert.ok(Math.abs(shownAt - Date.now()) < 60000);

  // 나중에: not again within the week, on the next visit either.
  await page.click("#keep-dialog >> text=나중에");
  assert.equal(await reminderOpen(page), "");
  await page.reload();
  await game.waitForState((s) => s.menuVisible, {what: "the menu again"});
  assert.equal(await reminderOpen(page), "", "within the week");

  // A week on, at each text size, it passes the checks; 기록 내려받기 downloads the log, which
  // counts as a copy.
  for (const size of SIZES) {
    await chooseSize(game, size);
    await reopen(game, {remindedAt: Date.now() - 8 * DAY_MS});
    await page.waitForSelector("#keep-dialog[open]");
    assert.deepEqual(await axeViolations(page), [], `the reminder at ${size}`);
    if (size !== SIZES[SIZES.length - 1]) {
      await page.keyboard.press("Escape");
    }
  }
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#keep-dialog >> text=기록 내려받기")]);
  assert.equal(download.suggestedFilename(), "torvek_68_salimsem_sessions.csv");
  assert.equal((await saved(page)).games[""], 0);
  assert.ok((await saved(page)).copiedAt >= shownAt);
  await page.click("#keep-button");
  assert.match(await page.textContent("#keep-dialog"), /기록 파일을 마지막으로 받은 날: \d{4}년 \d{1,2}월 \d{1,2}일/);
  await page.keyboard.press("Escape");

  // 기록 보내기 opens 내 기록 and sends from there (downloads, in this browser): a copy too.
  await reopen(game, {games: {"": 10}, remindedAt: 0});
  await page.waitForSelector("#keep-dialog[open]");
  const sent = page.waitForEvent("download");
  await page.click("#keep-dialog >> text=기록 보내기");
  await sent;
  assert.equal(await page.evaluate(() => document.getElementById("records-dialog").open), true);
  await page.waitForFunction(() => /내려받았습니다|보냈습니다/.test(document.getElementById("records-status").textContent));
  assert.equal((await saved(page)).games[""], 0);
  await page.keyboard.press("Escape");

  // 다시 알리지 않기 turns it off for good, and 기록 오래 보관하기 turns it on again.
  await reopen(game, {games: {"": 30}, remindedAt: 0});
  await page.waitForSelector("#keep-dialog[open]");
  await page.click("#keep-dialog >> text=다시 알리지 않기");
  // The status line under the menu says so.
  await page.waitForSelector("#download-status:not(:empty)", {state: "attached"});
  assert.match(await page.textContent("#download-status"), /다시 알리지 않습니다/);
  await reopen(game, {remindedAt: 0});
  assert.equal(await reminderOpen(page), "", "turned off");
  await page.click("#keep-button");
  assert.equal(await page.isChecked("#keep-remind"), false);
  await page.check("#keep-remind");
  await page.keyboard.press("Escape");
  await page.reload();
  await game.waitForState((s) => s.menuVisible, {what: "the menu, turned on"});
  await page.waitForSelector("#keep-dialog[open]");
  assert.equal(await reminderOpen(page), "기록 파일을 받아 둘까요?");
  assert.deepEqual(game.errors, []);
});
