// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The service worker: after one visit the game starts and plays with no network at all, and a
// new build put on the server replaces the cached one whole.
"use strict";

const assert = require("node:assert/strict");
const {execFileSync} = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const test = require("node:test");
const {openGame, sleep, TEXTS, WEB_DIR} = require("./game_page");

const FINISH_WEB = path.join(__dirname, "../../scripts/finish_web.py");
const SW_TEMPLATE = path.join(__dirname, "../../web/sw.js");

// Every file of a built folder that the page may ask for: all but the service worker itself
// and the compressed copies, which are forms of their files.
function servedFiles(folder, prefix = "") {
  return fs.readdirSync(path.join(folder, prefix), {withFileTypes: true}).flatMap((entry) => {
    const name = prefix + entry.name;
    if (entry.isDirectory()) {
      return servedFiles(folder, name + "/");
    }
    return name === "sw.js" || /\.(br|gz)$/.test(name) ? [] : ["/" + name];
  });
}

// The page's caches and the addresses each one holds, once the service worker is active.
async function cached(page) {
  return page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const result = {};
    for (const name of await caches.keys()) {
      const requests = await (await caches.open(name)).keys();
      result[name] = requests.map((request) => new URL(request.url).pathname).sort();
    }
    return result;
  });
}

async function waitFor(what, check, timeout = 30000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await check();
    if (value) {
      return value;
    }
    if (Date.now() > deadline) {
      throw new Error(`timed out waiting for ${what}`);
    }
    await sleep(100);
  }
}

async function startAndAnswer(game) {
  const menu = await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await game.page.click("#start-button");
  const question = await game.waitForQuestion(1, 1, menu.index + 1);
  await game.focusCanvas();
  await game.answerWithKeys(question.state);
  await game.waitForState((s) => s.toastText === TEXTS.correct, {from: question.index + 1, what: "the answer taken"});
}

test("after one visit the game starts and plays with no network", {timeout: 120000}, async (t) => {
  const game = await openGame(t);
  const page = game.page;
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});

  const caches = await cached(page);
  const names = Object.keys(caches);
  assert.equal(names.length, 1, "one cache");
  assert.deepEqual(caches[names[0]], servedFiles(WEB_DIR).sort(), "every file of the build is cached");

  await page.context().setOffline(true);
  const asked = game.requests.length;
  // The page by its own name and the game's address as the installed app opens it.
  for (const address of ["/index.html", "/"]) {
    await page.goto(game.origin + address);
    await startAndAnswer(game);
  }
  assert.equal(game.requests.length, asked, "nothing reached the server while offline");
  assert.deepEqual(game.errors, []);
});

test("a new build's files replace the cached ones", {timeout: 120000}, async (t) => {
  // The build of `make web`, and a later one with a changed script, finished as the build
  // finishes it: a new service worker with a new version.
  const builds = fs.mkdtempSync(path.join(os.tmpdir(), "salimsem-builds-"));
  t.after(() => fs.rmSync(builds, {recursive: true, force: true}));
  const oldBuild = path.join(builds, "old");
  const newBuild = path.join(builds, "new");
  fs.cpSync(WEB_DIR, oldBuild, {recursive: true});
  fs.cpSync(WEB_DIR, newBuild, {recursive: true});
  const marker = `new build ${process.pid} ${Date.now()}`;
  fs.appendFileSync(path.join(newBuild, "app.js"), `\nwindow.__salimBuild = ${JSON.stringify(marker)};\n`);
  execFileSync("python3", [FINISH_WEB, newBuild, SW_TEMPLATE]);

  const game = await openGame(t, {root: oldBuild});
  const page = game.page;
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  const [oldCache] = Object.keys(await cached(page));

  // The next visit still starts the old build whole, from its cache, while the browser fetches
  // the new service worker, which takes over once it holds every new file.
  game.setRoot(newBuild);
  await page.reload();
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  assert.equal(await page.evaluate(() => window.__salimBuild), undefined, "the old build");
  const caches = await waitFor("the new build to take over", async () => {
    const now = await cached(page);
    return Object.keys(now).length === 1 && !(oldCache in now) ? now : null;
  });
  assert.deepEqual(Object.values(caches)[0], servedFiles(newBuild).sort());

  // The visit after that runs the new build, from the cache alone.
  await page.context().setOffline(true);
  await page.reload();
  assert.equal(await page.evaluate(() => window.__salimBuild), marker, "the new build");
  await startAndAnswer(game);
  assert.deepEqual(game.errors, []);
});
