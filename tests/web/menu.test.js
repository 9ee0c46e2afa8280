// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The title menu of the browser version: what the game hands the page, how often, and how
// the page's start button starts a game.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const test = require("./time_limit");
const {openGame, sleep, TEXTS, WEB_DIR} = require("./game_page");

const MENU_TEXT =
  '{"menuVisible": true, "hudVisible": false, "modalVisible": false, "blockPointer": true, ' +
  '"leftLines": [], "rightLines": [], "centerLine": "", "contentBlocks": [], "toastText": "", ' +
  '"modalKicker": "", "modalTitle": "", "modalBody": "", "modalLines": [], "primaryAction": "", ' +
  '"primaryLabel": "", "secondaryAction": "", "secondaryLabel": ""}';

test("the menu is handed over once, as the exact menu text, and stays one call while idle", async (t) => {
  const game = await openGame(t);
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  const [first] = await game.states();
  assert.equal(MENU_TEXT.length, 336);
  assert.equal(first.text, MENU_TEXT);

  await sleep(2000);
  assert.equal(await game.stateCount(), 1);
  assert.equal(await game.page.isVisible("#menu"), true);
  assert.equal(await game.page.isVisible("#hud"), false);
  assert.deepEqual(game.errors, []);
  // The browser took the served font: it does not skip a source whose format it does not read.
  const faces = await game.page.evaluate(async () => {
    await document.fonts.ready;
    return Array.from(document.fonts, (face) => [face.family.replace(/"/g, ""), face.status]);
  });
  assert.deepEqual(faces, [["Noto Sans KR Game", "loaded"]]);

  // Not checked against a limit (the machine's load decides it), but reported with the sizes.
  const sizes = ["salimsem.wasm", "salimsem.js", "fonts/NotoSansKR-ExtraBold.woff2"].map(
    (file) => `${file} ${fs.statSync(path.join(WEB_DIR, file)).size} bytes`
  );
  t.diagnostic(`first setState ${Math.round(first.at)} ms after the navigation began`);
  t.diagnostic(sizes.join(", "));
  // The font's bytes reach the browser once: the game's file system, the page's style and the
  // service worker's cache share them (the later uses only ask whether the copy is current).
  // It is the WOFF2 cut, which no server compresses again.
  assert.deepEqual(
    game.responses.filter((r) => /\.(ttf|woff2?)$/.test(r.path)).map((r) => [r.path, r.encoding]),
    [["/fonts/NotoSansKR-ExtraBold.woff2", "identity"]]
  );
  await game.screenshot("web_menu.png");
});

test("the start button starts level 1 with its top bar and five text blocks", async (t) => {
  const game = await openGame(t);
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await game.page.click("#start-button");
  const {state} = await game.waitForState((s) => s.hudVisible, {what: "the play screen"});

  assert.deepEqual(state.leftLines, ["단계 1", "문항 1 / 4"]);
  assert.equal(state.centerLine, TEXTS.pickAnswer);
  assert.deepEqual(state.rightLines, ["점수 0"]);
  assert.equal(state.contentBlocks.length, 5);
  assert.equal(state.blockPointer, false);

  // The page shows what it was given.
  const page = game.page;
  assert.equal(await page.isVisible("#menu"), false);
  assert.deepEqual(await page.locator("#hud-left p").allTextContents(), ["단계 1", "문항 1 / 4"]);
  assert.equal(await page.textContent("#hud-center"), TEXTS.pickAnswer);
  assert.deepEqual(await page.locator("#hud-right p").allTextContents(), ["점수 0"]);
  const shown = await page.locator(".block").allTextContents();
  assert.deepEqual(
    shown,
    state.contentBlocks.map((block) => block.text)
  );
  // The game took the action and gave the keyboard focus back to the canvas.
  assert.deepEqual(await game.actions(), ["start"]);
  assert.equal(await page.evaluate(() => document.activeElement.id), "canvas");
  assert.deepEqual(game.errors, []);
  await game.screenshot("web_play.png");
});

test("a double click on the start button starts one game", async (t) => {
  const game = await openGame(t);
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  // Both clicks of the double click land in one task of the page, before the game's next frame
  // can take the first and hide the menu: a real double click raced that frame and lost now and
  // then on a loaded machine, whichever loop drove the game.
  await game.page.evaluate(() => {
    const button = document.getElementById("start-button");
    button.click();
    button.click();
  });
  const playing = await game.waitForQuestion(1, 1, 0);
  await game.page.waitForFunction(() => window.__salimTest.actions.length === 2);
  await sleep(300);

  // The second "start" came while the game was playing and changed nothing.
  const states = (await game.states()).map((entry) => JSON.parse(entry.text));
  assert.equal(states.filter((s) => s.menuVisible).length, 1);
  assert.equal(states.length, playing.index + 1);

  // One game, one session: leaving it writes one row.
  await game.press("Escape");
  await game.waitForState((s) => s.menuVisible, {from: playing.index + 1, what: "the menu again"});
  const rows = (await game.readLog()).trim().split("\r\n");
  assert.equal(rows.length, 2);
  assert.match(rows[1], /^torvek_68_salimsem,stopped,/);
  assert.deepEqual(game.errors, []);
});

test("the keyboard reaches the guide and the page's buttons from the canvas", async (t) => {
  const game = await openGame(t);
  const page = game.page;
  const menu = await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await game.focusCanvas();

  // I opens the guide; it is a dialog of the page whose one button has the focus.
  await game.press("i");
  const guide = await game.waitForState((s) => s.modalVisible, {from: menu.index + 1, what: "the guide"});
  assert.equal(guide.state.modalTitle, "게임 안내");
  assert.equal(await page.isVisible("#modal"), true);
  assert.equal(await page.evaluate(() => document.activeElement.id), "modal-primary");
  assert.equal(await page.isVisible("#modal-secondary"), false);

  // Escape leaves it, as it does on the canvas, and the keyboard is back on the title menu.
  await game.press("Escape");
  await game.waitForState((s) => s.menuVisible, {from: guide.index + 1, what: "the menu again"});
  assert.deepEqual(await game.actions(), ["menu"]);
  assert.equal(await page.evaluate(() => document.activeElement.id), "start-button");

  // Tab moves on from the canvas to the page's own buttons, and Return presses them.
  await game.focusCanvas();
  await game.press("Tab");
  assert.equal(await page.evaluate(() => document.activeElement.id), "start-button");
  await game.press("Enter");
  await game.waitForQuestion(1, 1, guide.index + 1);
  assert.deepEqual(game.errors, []);
});

test("the licence line links to the licence, the libraries' notices and the source code, all served", async (t) => {
  const game = await openGame(t);
  const page = game.page;
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  const links = await page.$$eval(".menu-licence a", (anchors) =>
    anchors.map((a) => ({text: a.textContent, href: a.getAttribute("href")})));
  assert.deepEqual(links.map((link) => link.href),
    ["LICENSE.txt", "fonts/OFL.txt", "NOTICES.txt", "source/salimsem-source.zip"]);

  const fetched = await page.evaluate(async (hrefs) => Promise.all(hrefs.map(async (href) => {
    const response = await fetch(href, {cache: "no-store"});
    const bytes = new Uint8Array(await response.arrayBuffer());
    return {status: response.status, type: response.headers.get("content-type"),
      text: new TextDecoder().decode(bytes.slice(0, 200000)), zip: bytes[0] === 0x50 && bytes[1] === 0x4b};
  })), links.map((link) => link.href));
  for (const [index, result] of fetched.entries()) {
    assert.equal(result.status, 200, links[index].href);
  }
  assert.match(fetched[0].text, /GNU GENERAL PUBLIC LICENSE\s+Version 3/);
  assert.match(fetched[1].text, /SIL OPEN FONT LICENSE Version 1\.1/);
  // Every library compiled into the page's WebAssembly is named with its notice, and none that
  // the page does not carry (the browser build has no font engine).
  for (const library of [/^SDL2 \(Simple DirectMedia Layer\)/m, /^Emscripten/m, /^musl libc/m]) {
    assert.match(fetched[2].text, library);
  }
  for (const library of [/^SDL2_ttf/m, /^FreeType/m, /^HarfBuzz/m]) {
    assert.doesNotMatch(fetched[2].text, library);
  }
  assert.doesNotMatch(fetched[2].text, /@PROJECT_VERSION@/);
  assert.equal(fetched[3].type, "application/zip");
  assert.ok(fetched[3].zip, "the source archive is a zip file");
  assert.deepEqual(game.errors, []);
});
