// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A small W3C WebDriver client over fetch, enough to drive WebKitGTK's MiniBrowser through
// Debian's WebKitWebDriver: sessions, navigation and reloads, windows opened, switched to and
// closed, scripts, key and pointer actions, window size and screenshots. (The libraries that do this bring far more than the tests need.)
"use strict";

const {spawn} = require("node:child_process");
const net = require("node:net");

// The WebDriver code points of the keys the tests press, by Playwright's names for them.
const KEYS = {
  Tab: "\uE004",
  Enter: "\uE006",
  Escape: "\uE00C",
  Space: "\uE00D",
  ArrowLeft: "\uE012",
  ArrowUp: "\uE013",
  ArrowRight: "\uE014",
  ArrowDown: "\uE015",
};

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once("error", reject);
    probe.listen(0, "127.0.0.1", () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

class WebDriverError extends Error {}

class Session {
  constructor(base, id) {
    this.base = base;
    this.id = id;
    // The handle of the window that commands go to, once a tab has asked (windowHandle,
    // switchToWindow).
    this.current = null;
  }

  async command(method, route, body) {
    const response = await fetch(`${this.base}/session/${this.id}${route}`, {
      method,
      headers: {"Content-Type": "application/json; charset=utf-8"},
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const reply = await response.json();
    if (!response.ok) {
      const value = reply.value || {};
      throw new WebDriverError(`${method} ${route}: ${value.error} ${value.message}`);
    }
    return reply.value;
  }

  navigate(url) {
    return this.command("POST", "/url", {url});
  }

  // Reloads the current window's page; returns at its load event, as navigate does.
  refresh() {
    return this.command("POST", "/refresh", {});
  }

  async windowHandle() {
    this.current = await this.command("GET", "/window");
    return this.current;
  }

  // Opens a new top-level window of the same browser, with the same storage, and gives its
  // handle; the commands still go to the current one.
  async newWindow() {
    return (await this.command("POST", "/window/new", {type: "window"})).handle;
  }

  async switchToWindow(handle) {
    await this.command("POST", "/window", {handle});
    this.current = handle;
  }

  // Closes the current window, as its close button would; the next commands need a switch to
  // one that is still open.
  async closeWindow() {
    await this.command("DELETE", "/window");
    this.current = null;
  }

  // Runs `fn` in the page with `arg`, as Playwright's page.evaluate does; a promise it returns
  // is awaited by the driver.
  evaluate(fn, arg) {
    return this.command("POST", "/execute/sync", {
      script: `return (${fn.toString()}).apply(null, arguments);`,
      args: arg === undefined ? [] : [arg],
    });
  }

  async press(key) {
    const value = KEYS[key] || key;
    await this.command("POST", "/actions", {
      actions: [
        {
          type: "key",
          id: "keyboard",
          actions: [
            {type: "keyDown", value},
            {type: "keyUp", value},
          ],
        },
      ],
    });
  }

  // A left click of the mouse at (x, y) in CSS pixels of the viewport.
  async click(x, y) {
    await this.command("POST", "/actions", {
      actions: [
        {
          type: "pointer",
          id: "mouse",
          parameters: {pointerType: "mouse"},
          actions: [
            {type: "pointerMove", duration: 0, origin: "viewport", x: Math.round(x), y: Math.round(y)},
            {type: "pointerDown", button: 0},
            {type: "pointerUp", button: 0},
          ],
        },
      ],
    });
  }

  getWindowRect() {
    return this.command("GET", "/window/rect");
  }

  setWindowRect(rect) {
    return this.command("POST", "/window/rect", rect);
  }

  async screenshot() {
    return Buffer.from(await this.command("GET", "/screenshot"), "base64");
  }

  async close() {
    await this.command("DELETE", "");
  }
}

// Starts `driver` (WebKitWebDriver) on a free port with DISPLAY set and resolves to
// {base, close} once it answers its status.
async function startDriver(driver, env) {
  const port = await freePort();
  const child = spawn(driver, [`--port=${port}`], {env, stdio: ["ignore", "ignore", "pipe"]});
  let log = "";
  child.stderr.on("data", (data) => (log += data));
  let failure = null;
  child.once("error", (error) => (failure = error));
  const base = `http://127.0.0.1:${port}`;
  const deadline = Date.now() + 15000;
  for (;;) {
    if (failure) {
      throw failure;
    }
    if (child.exitCode !== null) {
      throw new Error(`${driver} ended (${child.exitCode}): ${log}`);
    }
    try {
      const status = await (await fetch(`${base}/status`)).json();
      if (status.value && status.value.ready) {
        break;
      }
    } catch (error) {
      // Not listening yet.
    }
    if (Date.now() > deadline) {
      child.kill();
      throw new Error(`${driver} did not answer on port ${port}: ${log}`);
    }
    await sleep(100);
  }
  return {
    base,
    close: () =>
      new Promise((done) => {
        if (child.exitCode !== null || child.signalCode !== null) {
          done();
          return;
        }
        child.once("exit", () => done());
        child.kill();
      }),
  };
}

// A new session of `capabilities` (alwaysMatch) at the driver at `base`.
async function newSession(base, capabilities) {
  const response = await fetch(`${base}/session`, {
    method: "POST",
    headers: {"Content-Type": "application/json; charset=utf-8"},
    body: JSON.stringify({capabilities: {alwaysMatch: capabilities}}),
  });
  const reply = await response.json();
  if (!response.ok) {
    throw new WebDriverError(`new session: ${reply.value && reply.value.message}`);
  }
  return new Session(base, reply.value.sessionId);
}

module.exports = {Session, startDriver, newSession, KEYS};
