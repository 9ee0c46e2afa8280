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
const test = require("./time_limit");
const {GamePage, openGame, sleep, TEXTS, WEB_DIR} = require("./game_page");

const FINISH_WEB = path.join(__dirname, "../../scripts/finish_web.py");
const SW_TEMPLATE = path.join(__dirname, "../../web/sw.js");

// Every file of a built folder that the page may ask for: all but the service worker itself,
// the compressed copies, which are forms of their files, and the source archive, which is
// served but not kept offline.
function servedFiles(folder, prefix = "") {
  return fs.readdirSync(path.join(folder, prefix), {withFileTypes: true}).flatMap((entry) => {
    const name = prefix + entry.name;
    if (entry.isDirectory()) {
      return name === "source" ? [] : servedFiles(folder, name + "/");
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

// The page's modules as the build bundles them: the entry, and those the start does not need,
// each a chunk of its own named after its module ("records-4ZKQ2T7A.js"), which the page asks
// for only when it is first wanted.
const ENTRY = "main.js";
const LAZY_MODULES = ["records", "players_manager", "reminder_dialog", "week_calendar", "review", "guide", "read_aloud"];
// The glue's pre-js and the worker's template are no page modules.
const SOURCE_MODULES = fs
  .readdirSync(path.join(__dirname, "../../web"))
  .filter((name) => name.endsWith(".js") && !["sw.js", "web_main.js"].includes(name));

function lazyChunks(folder) {
  const built = fs.readdirSync(folder);
  return LAZY_MODULES.map((module) => {
    const chunk = built.find((name) => new RegExp(`^${module}-[A-Z0-9]+\\.js$`).test(name));
    assert.ok(chunk, `${module}.js is a chunk of its own in the build`);
    return chunk;
  });
}

// The scripts the page itself has loaded (not its service worker), by their names.
async function loadedScripts(page) {
  return page.evaluate(() =>
    performance
      .getEntriesByType("resource")
      .map((entry) => new URL(entry.name).pathname.slice(1))
      .filter((name) => name.endsWith(".js"))
  );
}

test("the built page loads one script, which brings only what the start needs", () => {
  const html = fs.readFileSync(path.join(WEB_DIR, "index.html"), "utf8");
  const sources = [...html.matchAll(/<script\b[^>]*\bsrc="([^"]*)"/g)].map((match) => match[1]);
  assert.deepEqual(sources, [ENTRY]);
  // The sources are bundled, not served beside the bundle.
  const served = SOURCE_MODULES.filter((name) => name !== ENTRY && fs.existsSync(path.join(WEB_DIR, name)));
  assert.deepEqual(served, []);
  lazyChunks(WEB_DIR);
});

test("after one visit the game starts and plays with no network", {timeout: 120000}, async (t) => {
  const game = await openGame(t);
  const page = game.page;
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  // The first visit asks for the bundle only: no source module and no chunk of a later screen.
  const lazy = lazyChunks(WEB_DIR);
  const atStart = await loadedScripts(page);
  assert.ok(atStart.includes(ENTRY), atStart.join(", "));
  assert.deepEqual(atStart.filter((name) => name !== ENTRY && SOURCE_MODULES.includes(name)), [], "no source module");
  assert.deepEqual(atStart.filter((name) => lazy.includes(name)), [], "no chunk of a later screen");

  const caches = await cached(page);
  const names = Object.keys(caches);
  assert.equal(names.length, 1, "one cache");
  assert.deepEqual(caches[names[0]], servedFiles(WEB_DIR).sort(), "every file of the build is cached");
  assert.ok(fs.statSync(path.join(WEB_DIR, "source/salimsem-source.zip")).size > 100000, "the source archive is built");
  assert.ok(!caches[names[0]].some((file) => file.startsWith("/source/")), "the source archive is not cached");

  await page.context().setOffline(true);
  const asked = game.requests.length;
  // The page by its own name and the game's address as the installed app opens it.
  for (const address of ["/index.html", "/"]) {
    await page.goto(game.origin + address);
    await startAndAnswer(game);
  }
  // 내 기록 and 사람 관리, whose modules the page never asked for online, open from the worker's copy.
  await page.goto(game.origin + "/index.html");
  await game.waitForState((s) => s.menuVisible, {what: "the menu offline"});
  for (const [button, dialog] of [
    ["#records-button", "#records-dialog"],
    ["#players-button", "#manager"],
  ]) {
    await page.click(button);
    await page.waitForSelector(`${dialog}[open]`);
    await page.keyboard.press("Escape");
    await page.waitForSelector(`${dialog}:not([open])`, {state: "attached"});
  }
  // 게임 안내 too, and every other chunk of a later screen (the review, which needs a level
  // played through, and those above's own) is imported from the worker's copy as well.
  await page.click("#guide-button");
  await page.waitForSelector("#guide-read-button");
  await page.keyboard.press("Escape");
  await game.waitForState((s) => s.menuVisible && !s.modalVisible, {what: "the menu again"});
  const failed = await page.evaluate(
    (names) =>
      Promise.all(names.map((name) => import(new URL(name, location.href).href).then(() => null, () => name))),
    lazy
  );
  assert.deepEqual(failed.filter(Boolean), [], "every chunk of a later screen from the worker");
  // The browser's own look at the manifest and its icons for the install prompt, which it makes
  // when the worker has started and may still have been on its way, is not the game's.
  const late = game.requests.slice(asked).filter((file) => !/^\/(manifest\.webmanifest|icons\/)/.test(file));
  assert.deepEqual(late, [], "nothing reached the server while offline");
  assert.deepEqual(game.errors, []);
});

// A later build of `make web` with a changed page script and a changed game script, finished
// as the build finishes it: a new service worker with a new version and new hashes.
function makeBuilds(t) {
  const builds = fs.mkdtempSync(path.join(os.tmpdir(), "salimsem-builds-"));
  t.after(() => fs.rmSync(builds, {recursive: true, force: true}));
  const oldBuild = path.join(builds, "old");
  const newBuild = path.join(builds, "new");
  fs.cpSync(WEB_DIR, oldBuild, {recursive: true});
  fs.cpSync(WEB_DIR, newBuild, {recursive: true});
  const marker = `new build ${process.pid} ${Date.now()}`;
  fs.appendFileSync(path.join(newBuild, "main.js"), `\nwindow.__salimBuild = ${JSON.stringify(marker)};\n`);
  fs.appendFileSync(path.join(newBuild, "salimsem.js"), `\n// ${marker}\n`);
  execFileSync("python3", [FINISH_WEB, newBuild, SW_TEMPLATE]);
  return {builds, oldBuild, newBuild, marker};
}

// Asks the browser to look for a new service worker and resolves once it has been installed
// (true) or has failed to install (false).
async function updateWorker(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update().catch(() => {});
    const worker = registration.installing;
    if (worker) {
      await new Promise((resolve) => {
        const check = () => {
          if (worker.state !== "installing") {
            resolve();
          }
        };
        worker.addEventListener("statechange", check);
        check();
      });
    }
    return Boolean(registration.waiting);
  });
}

// The text of a file as the page's caches hold it.
async function cachedText(page, file) {
  return page.evaluate(async (name) => {
    const response = await caches.match(new URL(name, location.href).href);
    return response ? response.text() : null;
  }, file);
}

test("a new build is kept whole beside a running game and starts at the next start", {timeout: 120000}, async (t) => {
  const {oldBuild, newBuild, marker} = makeBuilds(t);
  const game = await openGame(t, {root: oldBuild});
  const page = game.page;
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  const [oldCache] = Object.keys(await cached(page));
  // A game started from the old build's worker.
  await page.reload();
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  assert.equal(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)), true);

  // The new build is fetched beside the running game and kept whole, but the game goes on
  // with the old one's files, and so does a reload of its window.
  game.setRoot(newBuild);
  assert.equal(await updateWorker(page), true, "the new worker is installed and waits");
  const both = await cached(page);
  assert.deepEqual(both[oldCache], servedFiles(oldBuild).sort());
  const [newCache] = Object.keys(both).filter((name) => name !== oldCache);
  assert.deepEqual(both[newCache], servedFiles(newBuild).sort());
  // A running game that asks for its files now, as the page does for the game once its menu
  // stands, is given the old build's.
  for (const file of ["salimsem.js", "main.js"]) {
    const text = await page.evaluate((name) => fetch(name).then((response) => response.text()), file);
    assert.equal(text.includes(marker), false, `${file} of the new build`);
    assert.equal(text === fs.readFileSync(path.join(oldBuild, file), "utf8"), true, `${file} of the old build`);
  }

  // A reload does not end the running game's version either: the page stays a client of the
  // old worker until the new one has answered.
  await page.reload();
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  assert.equal(await page.evaluate(() => window.__salimBuild), undefined, "the old build");

  // Once its window is closed, the next start runs the new build, from the cache alone, and
  // the old build's cache is gone. (The browser lets the new worker take over a moment after
  // the last window has gone; a window opened before that is closed and opened again.)
  await page.context().setOffline(true);
  const context = page.context();
  let current = game;
  await waitFor("the new build to start", async () => {
    await current.page.close();
    current = new GamePage(await context.newPage(), game.origin, game.requests);
    await current.goto();
    return (await current.page.evaluate(() => window.__salimBuild)) === marker;
  });
  await startAndAnswer(current);
  await waitFor("the old cache to go", async () => {
    const now = Object.keys(await cached(current.page));
    return now.length === 1 && now[0] === newCache;
  });
  assert.deepEqual(current.errors, []);
});

test("a half-updated host leaves the old build whole, online and offline", {timeout: 120000}, async (t) => {
  const {builds, oldBuild, newBuild, marker} = makeBuilds(t);
  // The upload has put the new service worker and page script in place, but not yet the new
  // game script.
  const half = path.join(builds, "half");
  fs.cpSync(newBuild, half, {recursive: true});
  for (const file of ["salimsem.js", "salimsem.js.br", "salimsem.js.gz"]) {
    if (fs.existsSync(path.join(oldBuild, file))) {
      fs.copyFileSync(path.join(oldBuild, file), path.join(half, file));
    }
  }

  const game = await openGame(t, {root: oldBuild});
  const page = game.page;
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  const before = await cached(page);

  game.setRoot(half);
  assert.equal(await updateWorker(page), false, "the mixed set is not installed");
  assert.deepEqual(await cached(page), before, "the old cache alone, as it was");

  await page.context().setOffline(true);
  for (const attempt of ["a reload", "a new window"]) {
    const tab = attempt === "a reload" ? game : await game.newTab();
    if (attempt === "a reload") {
      await page.reload();
    }
    assert.equal(await tab.page.evaluate(() => window.__salimBuild), undefined, attempt);
    assert.ok(!(await cachedText(tab.page, "main.js")).includes(marker), attempt);
    await startAndAnswer(tab);
    assert.deepEqual(tab.errors, [], attempt);
  }
});

test("two copies of the game on one host keep their own offline copies", {timeout: 120000}, async (t) => {
  const {builds, oldBuild, newBuild} = makeBuilds(t);
  const host = path.join(builds, "host");
  fs.cpSync(oldBuild, path.join(host, "a"), {recursive: true});
  fs.cpSync(newBuild, path.join(host, "b"), {recursive: true});
  // The host's own start page, which is not the game.
  for (const file of ["index.html", "main.js", "salimsem.js", "salimsem.wasm"]) {
    fs.writeFileSync(path.join(host, file), "");
  }

  const game = await openGame(t, {root: host});
  const page = game.page;
  for (const copy of ["a", "b"]) {
    await page.goto(`${game.origin}/${copy}/index.html`);
    // A new document records its states afresh, and its first may come before goto resolves.
    await game.waitForState((s) => s.menuVisible, {from: 0, what: `the menu of ${copy}`});
    await waitFor(`the worker of ${copy}`, () =>
      page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return Boolean(registration && registration.active);
      })
    );
  }
  // Each copy's cache holds its own files, and neither worker deleted the other's.
  const caches = await waitFor("both caches", async () => {
    const now = await cached(page);
    return Object.keys(now).length === 2 ? now : null;
  });
  const held = Object.values(caches).map((files) => files[0].split("/")[1]).sort();
  assert.deepEqual(held, ["a", "b"]);

  await page.context().setOffline(true);
  await page.goto(`${game.origin}/a/index.html`);
  await startAndAnswer(game);
  assert.equal(await page.evaluate(() => window.__salimBuild), undefined, "copy a is the old build");
});
