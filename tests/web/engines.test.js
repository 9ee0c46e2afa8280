// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The play-through in the other engines that players have, Firefox ESR over WebDriver BiDi and
// WebKit (WebKitGTK's MiniBrowser through WebKitWebDriver, under Xvfb), at a desktop size and a
// phone size, then the title menu's 내 기록 with the session it logged and 게임 안내 with the
// guide's text. SALIM_ENGINES chooses the engines (firefox,webkit by default; chromium too).
// `make test` installs the browsers and sets SALIM_REQUIRE_ENGINES, so there a missing browser
// fails; elsewhere it skips with the package to install.
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const test = require("./time_limit");
const {WEB_DIR, SCREENSHOT_DIR} = require("./game_page");
const {serve} = require("./static_server");
const {ENGINES, missingParts} = require("./engines/browsers");
const {PlayThrough} = require("./engines/play_through");

const SIZES = [
  {name: "desktop", viewport: {width: 1440, height: 900}},
  {name: "phone", viewport: {width: 390, height: 844}},
];

const wanted = (process.env.SALIM_ENGINES || "firefox,webkit").split(",").filter(Boolean);

for (const key of wanted) {
  const engine = ENGINES[key];
  if (!engine) {
    throw new Error(`SALIM_ENGINES: no engine "${key}" (${Object.keys(ENGINES).join(", ")})`);
  }
  const missing = missingParts(engine);
  const skip =
    missing && !process.env.SALIM_REQUIRE_ENGINES
      ? `${engine.name} is not installed (${missing}); scripts/install_deps.sh web installs ${engine.package}`
      : false;

  test(`a play-through in ${engine.name}: menu, a level by keys and mouse, the next level, back to the menu`, {skip, timeout: 600000}, async (t) => {
    for (const file of ["index.html", "main.js", "salimsem.js", "salimsem.wasm"]) {
      if (!fs.existsSync(path.join(WEB_DIR, file))) {
        throw new Error(`${file} is not in ${WEB_DIR}; build it with make web`);
      }
    }
    const began = Date.now();
    const browser = await engine.launch(engine);
    t.after(() => browser.close());
    t.diagnostic(`${engine.name} ${browser.version} started in ${Date.now() - began} ms`);
    fs.mkdirSync(SCREENSHOT_DIR, {recursive: true});

    for (const size of SIZES) {
      await t.test(`${size.name}, ${size.viewport.width} × ${size.viewport.height}`, async (st) => {
        // A server of its own: a new origin, so the game starts with an empty log. It keeps the
        // game's WebAssembly back until the recorder is in the page, so that no state can come
        // before it in an engine that runs no script of the test's before the page's own.
        let release;
        const recorderIn = new Promise((resolve) => (release = resolve));
        const {server, origin} = await serve(WEB_DIR, [], null, null, (file) =>
          file === "/salimsem.wasm" ? recorderIn : null
        );
        st.after(() => release());
        st.after(() => server.close());
        const tab = await browser.newTab(size.viewport);
        st.after(() => tab.close());
        const label = `${engine.name} at ${size.name} size`;
        const whole = await tab.goto(origin + "/index.html");
        release();
        if (!whole) {
          throw new Error(`${label}: the recorder came in after the game's first state`);
        }
        const shot = (step) => tab.screenshot(path.join(SCREENSHOT_DIR, `engine_${key}_${size.name}_${step}.png`));
        const play = new PlayThrough(tab, label);
        let played = false;
        await st.test("the play-through", async (pt) => {
          const began = Date.now();
          await play.run({shot});
          played = true;
          pt.diagnostic(`played through in ${Date.now() - began} ms`);
          play.finish();
        });
        await st.test("내 기록 afterwards", async (rt) => {
          if (!played) {
            rt.skip("the play-through before it failed");
            return;
          }
          await play.checkRecords({shot});
        });
        await st.test("게임 안내 afterwards", async (gt) => {
          if (!played) {
            gt.skip("the play-through before it failed");
            return;
          }
          await play.checkGuide({shot});
        });
      });
    }
  });
}
