// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser engines that the play-through runs in, each behind the same few steps: a tab of a
// given viewport size that opens or reloads a page with the game's recorder in it, runs scripts
// in it, presses keys, clicks the mouse and takes screenshots, and that can open another tab of
// the same browser profile and be closed as a player closes it.
//
//   - Firefox ESR (Debian's firefox-esr), headless, over WebDriver BiDi: playwright-core speaks
//     BiDi to a Firefox of the moz-firefox channels, so no other library is needed.
//   - WebKit (Debian's WebKitGTK MiniBrowser), in a window of its own Xvfb, over classic
//     WebDriver through WebKitWebDriver (webdriver.js); classic WebDriver has no scripts that run
//     before the page's, so the recorder is put in as soon as the page's bridge exists.
//   - Chromium, the engine of the other tests, only when SALIM_ENGINES names it.
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const {chromium, firefox} = require("playwright-core");
const {startXvfb} = require("./xvfb");
const {startDriver, newSession} = require("./webdriver");

// Runs in the page: records every text that the game hands to window.__zuntoGameUi.setState,
// with its time, each extras text (setExtras) with the number of states before it, and the
// page's uncaught errors and breaches of its Content-Security-Policy (put in after the page has
// loaded, from then on only). As a script that runs before the page's own it
// catches the bridge as the page sets it up; put in later, it wraps the bridge that is there and
// reports whether a state may have gone by unrecorded (app.js hides its loading line at the
// first state). Returns true when it recorded from the start.
function installRecorder() {
  if (window.__salimEngineTest) {
    return !window.__salimEngineTest.missed;
  }
  const record = {states: [], extras: [], errors: [], missed: false};
  window.__salimEngineTest = record;
  window.addEventListener("error", (event) => record.errors.push(String(event.message)));
  window.addEventListener("unhandledrejection", (event) =>
    record.errors.push("unhandled rejection: " + String(event.reason))
  );
  document.addEventListener(
    "securitypolicyviolation",
    (event) => {
      // Code that the driver evaluated (Firefox names it "… > eval"; playwright-core's
      // screenshots put a style element in so) is the test's, not the page's: the policy
      // refuses the page any eval of its own.
      if (/ > eval$/.test(decodeURIComponent(event.sourceFile || ""))) {
        return;
      }
      record.errors.push(`breach of the policy: ${event.effectiveDirective} ${event.blockedURI} at ${event.sourceFile}:${event.lineNumber}`);
    },
    true
  );
  const wrap = (ui) => {
    if (ui && typeof ui.setState === "function") {
      const setState = ui.setState;
      ui.setState = function (text) {
        record.states.push({text, at: performance.now()});
        return setState.call(this, text);
      };
      const setExtras = ui.setExtras;
      if (typeof setExtras === "function") {
        ui.setExtras = function (text) {
          record.extras.push({text, states: record.states.length});
          return setExtras.call(this, text);
        };
      }
    }
    return ui;
  };
  if (window.__zuntoGameUi) {
    const loading = document.getElementById("loading");
    record.missed = !loading || loading.hidden;
    wrap(window.__zuntoGameUi);
  } else {
    let ui;
    Object.defineProperty(window, "__zuntoGameUi", {
      configurable: true,
      get: () => ui,
      set: (value) => {
        ui = wrap(value);
      },
    });
  }
  return !record.missed;
}

function firstExisting(candidates) {
  return candidates.find((file) => file && fs.existsSync(file)) || candidates.find(Boolean);
}

// MiniBrowser comes with libwebkit2gtk-4.1-0, in the library folder of the machine's architecture.
function miniBrowserPath() {
  if (process.env.SALIM_MINIBROWSER) {
    return process.env.SALIM_MINIBROWSER;
  }
  const found = [];
  for (const lib of ["/usr/lib", "/usr/libexec"]) {
    let entries = [];
    try {
      entries = fs.readdirSync(lib);
    } catch (error) {
      continue;
    }
    for (const entry of entries) {
      for (const sub of ["webkit2gtk-4.1", "webkit2gtk-4.0"]) {
        found.push(path.join(lib, entry, sub, "MiniBrowser"));
      }
    }
  }
  return firstExisting(found.concat(["/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"]));
}

// ---- Engines driven by playwright-core ----------------------------------------------------------

class PlaywrightTab {
  constructor(context, page) {
    this.context = context;
    this.page = page;
  }

  async goto(url) {
    await this.page.goto(url);
    return this.page.evaluate(installRecorder);
  }

  // The recorder is in the reloaded page from the start (the context's init script).
  async reload() {
    await this.page.reload();
    return this.page.evaluate(installRecorder);
  }

  // Another tab of the same context, so of the same storage, showing no page yet; close() of
  // either ends both.
  async openSibling() {
    return new PlaywrightTab(this.context, await this.context.newPage());
  }

  // Closes the tab as its close button would, the page's unload handlers running; resolves
  // once it is gone.
  async closeWindow() {
    const closed = this.page.waitForEvent("close");
    await this.page.close({runBeforeUnload: true});
    await closed;
  }

  evaluate(fn, arg) {
    return this.page.evaluate(fn, arg);
  }

  press(key) {
    return this.page.keyboard.press(key);
  }

  click(x, y) {
    return this.page.mouse.click(x, y);
  }

  async screenshot(file) {
    await this.page.screenshot({path: file});
  }

  close() {
    return this.context.close();
  }
}

async function launchPlaywright(type, options) {
  const browser = await type.launch({headless: true, ...options});
  return {
    version: browser.version(),
    async newTab(viewport) {
      const context = await browser.newContext({viewport});
      await context.addInitScript(installRecorder);
      return new PlaywrightTab(context, await context.newPage());
    },
    close: () => browser.close(),
  };
}

// ---- WebKit over classic WebDriver ---------------------------------------------------------------

class WebDriverTab {
  // `handle`: the window the tab is; every command goes there first, as the session has one
  // current window for all its tabs.
  constructor(session, handle) {
    this.session = session;
    this.handle = handle;
    this.closed = false;
  }

  async use() {
    if (this.closed) {
      throw new Error("the tab has been closed");
    }
    if (this.session.current !== this.handle) {
      await this.session.switchToWindow(this.handle);
    }
  }

  // Navigation returns at the page's load event; the test's server keeps the game's WebAssembly
  // back until the recorder is in, so the game hands over nothing before. (With the "eager"
  // strategy WebKitWebDriver left the next script waiting, for good.)
  async goto(url) {
    await this.use();
    await this.session.navigate(url);
    await this.waitForBridge();
    return this.session.evaluate(installRecorder);
  }

  // As goto, for the page the tab shows.
  async reload() {
    await this.use();
    await this.session.refresh();
    await this.waitForBridge();
    return this.session.evaluate(installRecorder);
  }

  // A window of its own in the same browser (the same storage), of `viewport`, showing no page.
  async openSibling(viewport) {
    await this.use();
    const tab = new WebDriverTab(this.session, await this.session.newWindow());
    await tab.use();
    await tab.setViewport(viewport);
    return tab;
  }

  // Closes the tab's window, as its close button would. A session ends with its last window, so
  // another has to be open (openSibling).
  async closeWindow() {
    await this.use();
    await this.session.closeWindow();
    this.closed = true;
  }

  async waitForBridge() {
    const deadline = Date.now() + 20000;
    while (!(await this.session.evaluate(() => Boolean(window.__zuntoGameUi)))) {
      if (Date.now() > deadline) {
        throw new Error("the page set up no window.__zuntoGameUi within 20 s");
      }
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  }

  async evaluate(fn, arg) {
    await this.use();
    return this.session.evaluate(fn, arg);
  }

  async press(key) {
    await this.use();
    return this.session.press(key);
  }

  async click(x, y) {
    await this.use();
    return this.session.click(x, y);
  }

  async screenshot(file) {
    await this.use();
    fs.writeFileSync(file, await this.session.screenshot());
  }

  // The session's window is kept for the next tab; a closed tab has nothing left to leave.
  async close() {
    if (this.closed) {
      return;
    }
    await this.use();
    await this.session.navigate("about:blank");
  }

  // Sizes the window so that its viewport is `width` × `height` CSS px: the browser's own bars
  // take what they take, found by asking the page.
  async setViewport({width, height}) {
    await this.use();
    let inner = null;
    for (let attempt = 0; attempt < 8; attempt++) {
      inner = await this.session.evaluate(() => [window.innerWidth, window.innerHeight]);
      if (inner[0] === width && inner[1] === height) {
        return;
      }
      const rect = await this.session.getWindowRect();
      const size = {width: rect.width + width - inner[0], height: rect.height + height - inner[1]};
      // A window still being laid out (after the one before it closed, on a busy machine) can
      // answer sizes that make no window; it is asked again a moment later.
      if (!(size.width > 0 && size.height > 0)) {
        await new Promise((resolve) => setTimeout(resolve, 250));
        continue;
      }
      await this.session.setWindowRect({x: 0, y: 0, ...size});
    }
    throw new Error(`the window's viewport is ${inner[0]} × ${inner[1]}, not ${width} × ${height}`);
  }
}

// `args` go to MiniBrowser after the test's own (its settings, such as --user-agent=…).
async function launchWebKit(engine, {args = []} = {}) {
  const xvfb = await startXvfb();
  const env = {...process.env, DISPLAY: xvfb.display};
  // No session bus in a test run: GTK and WebKit ask for none then.
  delete env.DBUS_SESSION_BUS_ADDRESS;
  let driver = null;
  try {
    driver = await startDriver(engine.driver, env);
    const session = await newSession(driver.base, {
      // Full screen hides MiniBrowser's tool bar, which would keep the window wider than a phone;
      // with no window manager the window keeps the size that setViewport gives it.
      "webkitgtk:browserOptions": {binary: engine.binary, args: ["--automation", "--full-screen", ...args]},
    });
    const version = (await session.evaluate(() => navigator.userAgent)).replace(/^.*AppleWebKit\//, "AppleWebKit/");
    return {
      version,
      async newTab(viewport) {
        // The window that commands go to, or, when a test has closed that one, one still open.
        const handle = await session.windowHandle().catch(async () => (await session.command("GET", "/window/handles"))[0]);
        const tab = new WebDriverTab(session, handle);
        await tab.setViewport(viewport);
        return tab;
      },
      async close() {
        await session.close().catch(() => {});
        await driver.close();
        await xvfb.close();
      },
    };
  } catch (error) {
    if (driver) {
      await driver.close();
    }
    await xvfb.close();
    throw error;
  }
}

// ---- The table of engines --------------------------------------------------------------------

const ENGINES = {
  firefox: {
    name: "Firefox ESR",
    binary: process.env.SALIM_FIREFOX || "/usr/bin/firefox-esr",
    package: "firefox-esr",
    // The moz- channel makes playwright-core speak WebDriver BiDi to a stock Firefox.
    launch: (engine) => launchPlaywright(firefox, {channel: "moz-firefox-esr", executablePath: engine.binary}),
  },
  webkit: {
    name: "WebKitGTK MiniBrowser",
    binary: miniBrowserPath(),
    driver: process.env.SALIM_WEBKIT_DRIVER || "/usr/bin/WebKitWebDriver",
    package: "webkit2gtk-driver",
    launch: launchWebKit,
  },
  chromium: {
    name: "Chromium",
    binary: process.env.SALIM_CHROMIUM || "/usr/bin/chromium",
    package: "chromium",
    launch: (engine) =>
      launchPlaywright(chromium, {
        executablePath: engine.binary,
        args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking"],
      }),
  },
};

// What is missing to run `engine`, or "" when nothing is.
function missingParts(engine) {
  return [engine.binary, engine.driver]
    .filter((file) => file && !fs.existsSync(file))
    .join(", ");
}

module.exports = {ENGINES, missingParts, installRecorder};
