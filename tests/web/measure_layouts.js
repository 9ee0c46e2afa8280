// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints, for phones held upright and sideways, tablets, a laptop and a desktop monitor, at each
// of the three text sizes: the layout, whether any part of the page lies outside the viewport
// (where it cannot be scrolled to), whether the page scrolls sideways or fits without scrolling,
// and the smallest text and target of the play screen, in CSS pixels.
// Usage: node tests/web/measure_layouts.js (scripts/measure_layouts.sh builds the page first).
"use strict";

const {openGame} = require("./game_page");
const {SCREENS, SIZES, measureScreen} = require("./layout_measure");

// node:test's `t` for openGame, outside a test: cleanups run at the end.
function fakeTest() {
  const cleanups = [];
  return {after: (fn) => cleanups.push(fn), cleanup: () => Promise.all(cleanups.map((fn) => fn()))};
}

// Plays the title menu into the first question at `size`, measures both screens and leaves the
// game again with Escape.
async function measureAt(game, size) {
  const page = game.page;
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await page.click(`.size-option[data-size=${size.name}]`);
  const menu = await page.evaluate(measureScreen);
  const from = await game.stateCount();
  await page.click("#start-button");
  await game.waitForState((s) => s.hudVisible, {from, what: "the first question"});
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
  const play = await page.evaluate(measureScreen);
  if (size.name === "normal") {
    await game.screenshot(`web_play_${page.viewportSize().width}x${page.viewportSize().height}.png`);
  }
  await game.focusCanvas();
  const back = await game.stateCount();
  await game.press("Escape");
  await game.waitForState((s) => s.menuVisible, {from: back, what: "the menu again"});
  return {menu, play};
}

async function measureAll() {
  const rows = [];
  for (const screen of SCREENS) {
    const t = fakeTest();
    try {
      const game = await openGame(t, {
        viewport: {width: screen.width, height: screen.height},
        hasTouch: screen.touch,
        isMobile: screen.touch,
      });
      for (const size of SIZES) {
        const {menu, play} = await measureAt(game, size);
        rows.push({screen, size, menu, play});
      }
    } finally {
      await t.cleanup();
    }
  }
  return rows;
}

function table(rows) {
  const lines = [
    "| Screen (CSS px) | Text size | Layout | Outside | Scrolls sideways | Play screen fits | Smallest text | Ledger / question / answers | Smallest target |",
    "|---|---|---|---|---|---|---|---|---|",
  ];
  for (const {screen, size, menu, play} of rows) {
    const outside = [...new Set([...menu.outside, ...play.outside])];
    lines.push(
      `| ${screen.width} × ${screen.height} | ${size.label} | ${play.layout === "picture" ? "picture" : "page"} | ` +
        `${outside.length ? "yes: " + outside.join(", ") : "nothing"} | ${menu.sideways || play.sideways ? "yes" : "no"} | ` +
        `${play.fitsHeight ? "yes" : "scrolls down"} | ${play.smallestText} | ${play.ledger} / ${play.question} / ${play.answers} | ` +
        `${Math.min(menu.smallestTarget, play.smallestTarget)} |`
    );
  }
  return lines.join("\n");
}

if (require.main === module) {
  measureAll().then(
    (rows) => console.log(table(rows)),
    (error) => {
      console.error(error);
      process.exit(1);
    }
  );
}

module.exports = {measureAll, measureAt};
