// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The title menu's screens that come when first asked for (web/screens.js), and the parts of
// the page that come when first shown (web/app.js, web/read_aloud_buttons.js): a press waits
// for the module, says calmly that the screen is opening when that takes a while, and is
// carried out once the module has come; a second press meanwhile opens nothing more.
"use strict";

const assert = require("node:assert/strict");
const test = require("./time_limit");
const {openGame} = require("./game_page");
const {speechSpy, KOREAN} = require("./speech_spy");

// Each screen: its button, its module's chunk of the built page (held back by the server until
// released), the button's label and the dialog it opens.
const SCREENS = [
  {button: "#records-button", module: /^\/records-\w+\.js$/, label: "내 기록", dialog: "#records-dialog"},
  {button: "#players-button", module: /^\/players_manager-\w+\.js$/, label: "사람 관리", dialog: "#manager"},
];

for (const screen of SCREENS) {
  test(`${screen.label} waits for its module, says it is opening, and opens once`, async (t) => {
    let release;
    const held = new Promise((resolve) => {
      release = resolve;
    });
    const game = await openGame(t, {hold: (file) => (screen.module.test(file) ? held : null)});
    const page = game.page;
    await game.waitForState((s) => s.menuVisible, {what: "the menu"});
    await page.click(screen.button);
    // A moment later the button says so, and the press is not lost.
    await page.waitForFunction(
      (selector) => document.querySelector(selector).textContent === "여는 중입니다…",
      screen.button
    );
    assert.equal(await page.getAttribute(screen.button, "aria-busy"), "true");
    assert.equal(await page.locator(`${screen.dialog}[open]`).count(), 0);
    // A second press while it waits adds nothing: the button's own words come back after.
    await page.click(screen.button);
    release();
    await page.waitForSelector(`${screen.dialog}[open]`);
    assert.equal(await page.textContent(screen.button), screen.label);
    assert.equal(await page.getAttribute(screen.button, "aria-busy"), null);
    assert.deepEqual(game.errors, []);
  });
}

// The parts of a screen that come when first shown: the guide when 게임 안내 opens, the reading
// of read-aloud at its first press (held back here from the first question on, when it is
// otherwise asked for unpressed). Each: what opens it, where the wait is said, and what shows
// once its module has come.
const PARTS = [
  {
    what: "게임 안내",
    module: /^\/guide-\w+\.js$/,
    open: async (game) => {
      await game.waitForState((s) => s.menuVisible, {what: "the menu"});
      await game.page.click("#guide-button");
    },
    note: "#guide",
    shown: (page) => page.waitForSelector("#guide .guide-title"),
  },
  {
    what: "읽어 주기",
    module: /^\/read_aloud-\w+\.js$/,
    open: async (game) => {
      await game.waitForState((s) => s.menuVisible, {what: "the menu"});
      await game.page.click("#start-button");
      await game.waitForState((s) => s.hudVisible && s.contentBlocks && s.contentBlocks.length > 0, {what: "a question"});
      await game.page.click("#read-aloud-button");
    },
    note: "#read-aloud-button",
    shown: (page) => page.waitForFunction(() => window.__salimSpeech.spoken.length > 0),
  },
];

for (const part of PARTS) {
  test(`${part.what} waits for its module, says it is opening, and is then carried out`, async (t) => {
    let release;
    const held = new Promise((resolve) => {
      release = resolve;
    });
    const game = await openGame(t, {
      hold: (file) => (part.module.test(file) ? held : null),
      initScript: [speechSpy, KOREAN],
    });
    const page = game.page;
    await part.open(game);
    await page.waitForFunction((selector) => document.querySelector(selector).textContent.trim() === "여는 중입니다…", part.note);
    release();
    await part.shown(page);
    assert.notEqual((await page.textContent(part.note)).trim(), "여는 중입니다…");
    assert.deepEqual(game.errors, []);
  });
}
