// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The marks after a wrong answer, 틀린 문제 다시 보기 and 이어 하기 in Firefox ESR and WebKit (as
// engines.test.js runs its play-through there), at a desktop size and a phone size: level 1 with
// two wrong answers and their review, level 2, the page opened again and the game continued
// from level 3. SALIM_ENGINES chooses the engines, as for engines.test.js.
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const test = require("./time_limit");
const {WEB_DIR, SCREENSHOT_DIR} = require("./game_page");
const {serve} = require("./static_server");
const {ENGINES, missingParts} = require("./engines/browsers");
const {ReviewThrough} = require("./engines/review_through");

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

  test(`${engine.name}: wrong answers marked and reviewed, and the game continued after a reload`, {skip, timeout: 900000}, async (t) => {
    for (const file of ["index.html", "main.js", "salimsem.js", "salimsem.wasm"]) {
      if (!fs.existsSync(path.join(WEB_DIR, file))) {
        throw new Error(`${file} is not in ${WEB_DIR}; build it with make web`);
      }
    }
    const browser = await engine.launch(engine);
    t.after(() => browser.close());
    fs.mkdirSync(SCREENSHOT_DIR, {recursive: true});

    for (const size of SIZES) {
      await t.test(`${size.name}, ${size.viewport.width} × ${size.viewport.height}`, async (st) => {
        // A server of its own (a new origin, an empty log) that keeps the game's WebAssembly back
        // on each load of the page until the recorder is in. It has no service worker: one would
        // hand the reloaded page the WebAssembly from its cache, past the hold, and WebKit's
        // driver can put the recorder in only once the page has loaded.
        let release = () => {};
        let recorderIn = null;
        const hold = () => {
          recorderIn = new Promise((resolve) => (release = resolve));
        };
        const {server, origin} = await serve(WEB_DIR, [], null, null, (file) => (file === "/salimsem.wasm" ? recorderIn : null), {
          missing: ["/sw.js"],
        });
        st.after(() => release());
        st.after(() => server.close());
        const tab = await browser.newTab(size.viewport);
        st.after(() => tab.close());
        const label = `${engine.name} at ${size.name} size`;
        const open = async () => {
          hold();
          const whole = await tab.goto(origin + "/index.html");
          release();
          if (!whole) {
            throw new Error(`${label}: the recorder came in after the game's first state`);
          }
        };
        const shot = (step) => tab.screenshot(path.join(SCREENSHOT_DIR, `engine_${key}_${size.name}_${step}.png`));
        const play = new ReviewThrough(tab, label);

        await open();
        await play.run({shot});
        play.finish();
        // The page opened again, as after closing the tab or a reload.
        await open();
        const kept = await play.continueGame({shot});
        play.finish();
        st.diagnostic(`rows of the first session kept over the new load: ${kept}`);
      });
    }
  });
}
