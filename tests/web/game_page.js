// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Opens the built browser version of the game in headless Chromium for one test: serves the
// page on 127.0.0.1, starts Debian's chromium with a fresh profile, records what the game hands
// to the page and offers the steps that the tests are made of.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const {chromium} = require("playwright-core");
const {serve} = require("./static_server");

// The built page (`make web`); SALIM_WEB_DIR points elsewhere.
const WEB_DIR = path.resolve(process.env.SALIM_WEB_DIR || path.join(__dirname, "../../build/wasm/web"));
// Where the tests leave their screenshots.
const SCREENSHOT_DIR = path.resolve(
  process.env.SALIM_WEB_SCREENSHOTS || path.join(__dirname, "../../build/wasm/screenshots")
);
const CHROMIUM = process.env.SALIM_CHROMIUM || "/usr/bin/chromium";
const BROWSER_ARGS = [
  "--headless",
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

// The texts of the game that the tests look for.
const TEXTS = {
  correct: "맞았습니다.",
  wrong: "살림셈표를 한 번 더 살펴보세요.",
  pickAnswer: "알맞은 것을 골라 주세요.",
  levelCompleteTitle: "단계를 마쳤습니다",
  gameCompleteTitle: "모든 단계를 마쳤습니다",
};

// Runs before the page's own scripts: every bridge object that the page installs gets its
// setState, setExtras and consumeAction wrapped, so that the test sees each text handed to the
// page, when, and each action handed to the game. Each extras text notes how many states had come
// before it. A bridge object that hands on to another one (an embedding page's, embedOwnQueue)
// is recorded once, at the outer call.
function recordBridge() {
  const record = {states: [], actions: [], extras: []};
  window.__salimTest = record;
  let ui;
  let depth = 0;
  // `note` is called before the call, with its arguments, or, with `after`, once it has returned,
  // with its result too.
  const once = (fn, note, after = false) =>
    function (...args) {
      const outer = depth === 0;
      if (outer && !after) {
        note(args);
      }
      depth += 1;
      try {
        const result = fn.apply(this, args);
        if (outer && after) {
          note(args, result);
        }
        return result;
      } finally {
        depth -= 1;
      }
    };
  Object.defineProperty(window, "__zuntoGameUi", {
    configurable: true,
    get() {
      return ui;
    },
    set(value) {
      if (value && typeof value.setState === "function") {
        value.setState = once(value.setState, ([text]) => record.states.push({text, at: performance.now()}));
        if (typeof value.setExtras === "function") {
          value.setExtras = once(value.setExtras, ([text]) =>
            record.extras.push({text, at: performance.now(), states: record.states.length})
          );
        }
        value.consumeAction = once(
          value.consumeAction,
          (args, action) => {
            if (action) {
              record.actions.push(action);
            }
          },
          true
        );
      }
      ui = value;
    },
  });
}

// Runs before the page's scripts in every document of a context: each breach of the page's
// Content-Security-Policy goes to the test at once, so that one in a document left since (a
// reload, a second tab) counts too.
function watchPolicy() {
  document.addEventListener(
    "securitypolicyviolation",
    (event) =>
      window.__salimPolicyViolation({
        directive: event.effectiveDirective,
        blocked: event.blockedURI,
        sample: event.sample,
        at: `${event.sourceFile}:${event.lineNumber}`,
        page: location.href,
      }),
    true
  );
}

// Records every breach of the policy in the pages of `context`; resolves to the list that they
// go into.
async function watchPolicyViolations(context) {
  const violations = [];
  await context.exposeBinding("__salimPolicyViolation", (source, violation) => {
    violations.push(violation);
  });
  await context.addInitScript(watchPolicy);
  return violations;
}

// Fails unless the pages of `context` have breached the policy nowhere. A report still queued in a
// page comes first: the page's tasks before this round trip's have run.
async function assertNoPolicyViolations(context, violations) {
  for (const page of context.pages()) {
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0))).catch(() => {});
  }
  assert.deepEqual(violations, [], "breaches of the page's Content-Security-Policy");
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// The right option of a trial, worked out from its prompt: an income line, the expense lines
// and the question line, with two spaces between a name and its amount.
function rightAnswer(prompt) {
  const lines = prompt.split("\n");
  const question = lines.pop();
  const rows = lines.map((line) => {
    const match = /^(.+) {2}(-?[\d,]+)원$/.exec(line);
    assert.ok(match, `a ledger line: ${line}`);
    return {name: match[1], amount: Number(match[2].replace(/,/g, ""))};
  });
  const [income, ...expenses] = rows;
  const spent = expenses.reduce((sum, row) => sum + row.amount, 0);
  const won = (amount) => amount.toLocaleString("en-US") + "원";
  switch (question) {
    case "남은 돈은 얼마일까요?":
      return won(income.amount - spent);
    case "쓴 돈은 모두 얼마일까요?":
      return won(spent);
    case "돈이 얼마나 모자랄까요?":
      return won(spent - income.amount);
    default:
      // "most" and "cut" both ask for the largest expense.
      return expenses.reduce((most, row) => (row.amount > most.amount ? row : most)).name;
  }
}

// The keys that move the focus ring from the top-left answer to answer `index` of the 2 × 2 grid.
function arrowsTo(index) {
  return [index % 2 === 1 ? "ArrowRight" : null, index >= 2 ? "ArrowDown" : null].filter(Boolean);
}

class GamePage {
  constructor(page, origin, requests, setRoot = null, responses = [], violations = []) {
    this.page = page;
    // Every breach of the page's Content-Security-Policy in this browser (watchPolicy); the
    // test fails at its end with any left here.
    this.violations = violations;
    this.origin = origin;
    this.requests = requests;
    // Each file the server sent whole ({path, encoding, bytes}); a "not modified" answer to a
    // browser that asks whether its copy is current is not among them.
    this.responses = responses;
    // Serves another built folder from then on, as a host does with a new build.
    this.setRoot = setRoot;
    this.errors = [];
    page.on("pageerror", (error) => this.errors.push(error));
  }

  async goto(waitUntil = "load") {
    await this.page.goto(this.origin + "/index.html", {waitUntil});
  }

  // The game opened again in a new tab of the same browser profile.
  async newTab() {
    const tab = new GamePage(
      await this.page.context().newPage(),
      this.origin,
      this.requests,
      this.setRoot,
      this.responses,
      this.violations
    );
    await tab.goto();
    return tab;
  }

  // Every text handed to setState so far, with its time in ms since the navigation started.
  async states() {
    return this.page.evaluate(() => (window.__salimTest ? window.__salimTest.states : []));
  }

  async actions() {
    return this.page.evaluate(() => window.__salimTest.actions);
  }

  // Waits for a text handed over from the `from`-th on whose parsed state passes `test`;
  // resolves to {state, index}.
  async waitForState(test, {from = 0, timeout = 20000, what = "a state"} = {}) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const states = await this.states();
      for (let i = from; i < states.length; i++) {
        const state = JSON.parse(states[i].text);
        if (test(state)) {
          return {state, index: i};
        }
      }
      if (Date.now() > deadline) {
        // Shown with its Korean texts readable rather than escaped.
        const last = states.length ? JSON.stringify(JSON.parse(states[states.length - 1].text)) : "(none)";
        throw new Error(`timed out waiting for ${what}; last state: ${last}`);
      }
      await sleep(25);
    }
  }

  async stateCount() {
    return (await this.states()).length;
  }

  // The next trial of a level: the play screen showing question `question` of 4.
  async waitForQuestion(level, question, from, timeout = 20000) {
    return this.waitForState(
      (s) =>
        s.hudVisible &&
        s.leftLines[0] === `단계 ${level}` &&
        s.leftLines[1] === `문항 ${question} / 4` &&
        s.toastText === "",
      {from, timeout, what: `level ${level} question ${question}`}
    );
  }

  async focusCanvas() {
    await this.page.focus("#canvas");
  }

  async press(key) {
    await this.page.keyboard.press(key);
  }

  // Answers the trial that `state` shows with the keyboard: arrows to the chosen answer, then
  // Space or Return. Chooses the right answer unless `wrong` is set; a wrong answer's message
  // waits for the player, who goes on with Space once 다음 문제 shows (unless `goOn` is false).
  async answerWithKeys(state, {wrong = false, key = "Space", goOn = true} = {}) {
    const options = state.contentBlocks.slice(1).map((block) => block.text);
    const right = options.indexOf(rightAnswer(state.contentBlocks[0].text));
    assert.notEqual(right, -1, "the right answer is among the options");
    const index = wrong ? (right + 1) % options.length : right;
    for (const arrow of arrowsTo(index)) {
      await this.press(arrow);
    }
    await this.press(key);
    if (wrong && goOn) {
      await this.waitForNextQuestionButton();
      await this.press("Space");
    }
  }

  // Resolves once the page shows 다음 문제: a wrong answer's message has had its time.
  async waitForNextQuestionButton(timeout = 20000) {
    await this.page.waitForFunction(
      () => {
        const record = window.__salimTest;
        const last = record && record.extras[record.extras.length - 1];
        return Boolean(last) && JSON.parse(last.text).nextQuestionLabel === "다음 문제";
      },
      null,
      {timeout}
    );
  }

  // Plays the trials of the level that `state` shows (question 1) by keyboard, all right, and
  // resolves to the level-complete or game-complete state that follows.
  async playLevelWithKeys(level, state, from) {
    let current = {state, index: from};
    for (let question = 1; question <= 4; question++) {
      await this.answerWithKeys(current.state, {key: question % 2 ? "Space" : "Enter"});
      if (question < 4) {
        current = await this.waitForQuestion(level, question + 1, current.index + 1);
      }
    }
    return this.waitForState((s) => s.modalVisible, {from: current.index + 1, what: "a dialog"});
  }

  // The session log as the game wrote it into its file system, or null when there is none.
  async readLog() {
    return this.page.evaluate(() => {
      const fs = window.Module.FS;
      const file = window.Module.salimLogPath;
      if (!file || !fs.analyzePath(file).exists) {
        return null;
      }
      return new TextDecoder().decode(fs.readFile(file));
    });
  }

  // Resolves once every session row has been saved into the browser's IndexedDB.
  async logSaved() {
    await this.page.waitForFunction(() => {
      const store = window.Module.salimLogStore;
      return store.loaded && store.saves > 0 && !store.saving;
    });
  }

  // The colour of one canvas pixel, in the game's own coordinates.
  async canvasPixel(x, y) {
    return this.page.evaluate(
      ([px, py]) => Array.from(document.getElementById("canvas").getContext("2d").getImageData(px, py, 1, 1).data),
      [x, y]
    );
  }

  async screenshot(name) {
    fs.mkdirSync(SCREENSHOT_DIR, {recursive: true});
    const file = path.join(SCREENSHOT_DIR, name);
    await this.page.screenshot({path: file});
    return file;
  }
}

// Opens the game for test `t` and closes everything when the test ends. `initScript` (a function,
// or a function and its argument) runs before the page's scripts, after the recorder unless
// `record` is false; `root` is the built folder to serve. `backForwardCache` keeps the browser's
// back/forward cache on, which Playwright otherwise turns off. `codings` and `hold` go to the
// server (static_server.js). `slowLine` opens the page on a slow 4G line and a phone four times
// slower than this machine (150 ms, 1.6 Mbit/s, CPU × 4), with no service worker, as
// measure_load.js does. `waitUntil` is the moment of the navigation that openGame waits for.
async function openGame(
  t,
  {
    viewport = {width: 1440, height: 900},
    hasTouch = false,
    isMobile = false,
    deviceScaleFactor = 1,
    initScript,
    record = true,
    root = WEB_DIR,
    backForwardCache = false,
    codings = null,
    hold = null,
    slowLine = false,
    waitUntil = "load",
    userAgent = undefined,
    timezoneId = undefined,
  } = {}
) {
  for (const file of ["index.html", "main.js", "salimsem.js", "salimsem.wasm"]) {
    assert.ok(fs.existsSync(path.join(root, file)), `${file} in ${root}; build it with make web`);
  }
  const requests = [];
  const responses = [];
  const {server, origin, setRoot} = await serve(root, requests, responses, codings, hold);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "salimsem-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: BROWSER_ARGS,
    ignoreDefaultArgs: backForwardCache ? ["--disable-back-forward-cache"] : [],
    viewport,
    hasTouch,
    isMobile,
    deviceScaleFactor,
    userAgent,
    timezoneId,
    acceptDownloads: true,
    // The line's emulation cannot reach a service worker.
    serviceWorkers: slowLine ? "block" : "allow",
  });
  t.after(async () => {
    try {
      await assertNoPolicyViolations(context, violations);
    } finally {
      await context.close();
      server.close();
      fs.rmSync(profile, {recursive: true, force: true});
    }
  });
  const violations = await watchPolicyViolations(context);
  if (record) {
    await context.addInitScript(recordBridge);
  }
  if (initScript) {
    // A function, or a function and its argument.
    if (Array.isArray(initScript)) {
      await context.addInitScript(initScript[0], initScript[1]);
    } else {
      await context.addInitScript(initScript);
    }
  }
  const page = context.pages()[0] || (await context.newPage());
  if (slowLine) {
    const client = await context.newCDPSession(page);
    await client.send("Network.enable");
    await client.send("Network.emulateNetworkConditions", {
      offline: false,
      latency: 150,
      downloadThroughput: (1.6 * 1024 * 1024) / 8,
      uploadThroughput: (750 * 1024) / 8,
    });
    await client.send("Emulation.setCPUThrottlingRate", {rate: 4});
  }
  const game = new GamePage(page, origin, requests, setRoot, responses, violations);
  await game.goto(waitUntil);
  return game;
}

const HELD_MS = 3500;
// How far into a hold `during` (see holdButton) comes.
const DURING_MS = 1000;

// Holds a button down for `ms` by finger, mouse or the Return key: the caregiver's hold
// (caregiver_hold.js) by default, a little longer than its three seconds. `during`, when given,
// runs a second into the hold, which goes on after it.
async function holdButton(page, selector, how = "mouse", ms = HELD_MS, during = null) {
  const button = page.locator(selector);
  await button.scrollIntoViewIfNeeded();
  const box = await button.boundingBox();
  const x = box.x + box.width / 2;
  const y = box.y + box.height / 2;
  const keep = async () => {
    if (during) {
      await sleep(DURING_MS);
      await during();
      await sleep(ms - DURING_MS);
    } else {
      await sleep(ms);
    }
  };
  if (how === "finger") {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [{x, y}]});
    await keep();
    await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
    await cdp.detach();
  } else if (how === "mouse") {
    await page.mouse.move(x, y);
    await page.mouse.down();
    await keep();
    await page.mouse.up();
  } else {
    await button.focus();
    await page.keyboard.down("Enter");
    await keep();
    await page.keyboard.up("Enter");
  }
}

// An init script (openGame's initScript): the game's script is kept back, as a slow line would
// keep it, until the test calls window.__releaseGame(); a test that never calls it has a page
// whose game never loads.
function holdGameUntilReleased() {
  const src = Object.getOwnPropertyDescriptor(HTMLScriptElement.prototype, "src");
  Object.defineProperty(HTMLScriptElement.prototype, "src", {
    configurable: true,
    get() {
      return src.get.call(this);
    },
    set(value) {
      if (/salimsem\.js$/.test(value) && !window.__releaseGame) {
        window.__releaseGame = () => src.set.call(this, value);
        return;
      }
      src.set.call(this, value);
    },
  });
}

// Run in the page once the game is up (page.evaluate): a host page of its own, as an embedding
// page writes it, takes the place of the page's bridge object: its own window.__zuntoGameUi, which
// shows the game's screens through the page's and queues its own actions for consumeAction in
// window.__hostQueue. It knows nothing else of the game (Module.salimWake, say).
function embedOwnQueue() {
  const shown = window.__zuntoGameUi;
  const queue = [];
  window.__hostQueue = queue;
  window.__zuntoGameUi = {
    consumeAction: () => (queue.length > 0 ? queue.shift() : ""),
    setState: (text) => shown.setState(text),
    setExtras: (text) => shown.setExtras(text),
    focusCanvas: () => {},
    showFocus: (index) => shown.showFocus(index),
  };
}

// Resolves once the page's store has read both logs and saves nothing more.
async function storeSettled(game) {
  await game.page.waitForFunction(() => {
    const store = window.Module && window.Module.salimLogStore;
    return Boolean(store) && store.loaded && !store.saving;
  });
}

// A log as the page's store holds it now ("sessions" or "answers"), as text, or null.
async function storedLog(game, file) {
  return game.page.evaluate(async (name) => {
    const bytes = await window.Module.salimLogStore.csvForDownload(name);
    return bytes ? new TextDecoder().decode(bytes) : null;
  }, file);
}

// An init script (openGame's initScript): every IndexedDB transaction that writes to the store
// named by window.__salimFailStore aborts, as a database of its own that is damaged or out of
// room does.
function failingStore() {
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (...args) {
    const request = put.apply(this, args);
    if (window.__salimFailStore === this.name) {
      const transaction = this.transaction;
      request.addEventListener("success", () => transaction.abort());
    }
    return request;
  };
}

// Runs axe-core in `page` (window.axe). Evaluated as the test's own script, which the page's
// policy does not govern, rather than put in as an inline script element, which it refuses.
async function addAxe(page) {
  await page.evaluate(fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8"));
}

module.exports = {
  addAxe,
  assertNoPolicyViolations,
  watchPolicyViolations,
  embedOwnQueue,
  failingStore,
  storedLog,
  storeSettled,
  GamePage,
  holdButton,
  holdGameUntilReleased,
  openGame,
  rightAnswer,
  sleep,
  TEXTS,
  WEB_DIR,
  SCREENSHOT_DIR,
  CHROMIUM,
  BROWSER_ARGS,
};
