// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The game measures the question and answer texts with its own text engine (to pick a font
// size that fits the board, and to wrap) while the page draws them with the browser's. Both use
// the same font, cut to the game's characters; here the page's line breaks are compared with the
// game's own wrapping for the texts of whole games, at every font size the game may choose.
"use strict";

const assert = require("node:assert/strict");
const {execFileSync} = require("node:child_process");
const path = require("node:path");
const test = require("./time_limit");
const {openGame, WEB_DIR} = require("./game_page");

// The question and answer texts of whole games, as the game makes them (tools/).
function trials(games) {
  const tool = path.join(WEB_DIR, "../bin/salim_displayable_texts.js");
  const output = execFileSync(process.execPath, [tool, "--trials", String(games)], {encoding: "utf8"});
  return output.trim().split("\n").map((line) => JSON.parse(line));
}

// In the page: lays `text` out in a copy of one of the page's own text blocks (`block`: its
// place and padding as the game described it) at `size` pixels, and gives the game's lines for
// the width `gameWidth`, the page's number of lines and how far a line reaches beyond the box.
function compareLayouts({cases, block, gameWidth}) {
  const FS = window.Module.FS;
  const container = document.getElementById("blocks");
  const model = container.children[0];
  const results = [];
  for (const {text, size} of cases) {
    FS.writeFile("/tmp/salim_wrap_in.txt", text);
    const count = window.Module._salim_web_wrap_text(size, gameWidth);
    const gameLines = count < 0 ? null : FS.readFile("/tmp/salim_wrap_out.txt", {encoding: "utf8"}).split("\n");

    const element = model.cloneNode(true);
    element.style.left = block.x + "px";
    element.style.top = block.y + "px";
    element.style.width = block.w + "px";
    element.style.height = block.h + "px";
    element.style.fontSize = size + "px";
    element.firstChild.textContent = text;
    container.appendChild(element);
    const range = document.createRange();
    range.selectNodeContents(element.firstChild);
    const rects = Array.from(range.getClientRects()).filter((rect) => rect.width > 0);
    const tops = new Set(rects.map((rect) => Math.round(rect.top)));
    const outer = element.getBoundingClientRect();
    const style = getComputedStyle(element);
    const left = outer.left + parseFloat(style.paddingLeft);
    const right = outer.right - parseFloat(style.paddingRight);
    const reach = Math.max(0, ...rects.map((rect) => Math.max(left - rect.left, rect.right - right)));
    element.remove();
    results.push({text, size, gameLines, pageLines: tops.size, reach});
  }
  return results;
}

test("the page breaks every question and answer into the game's own lines", {timeout: 180000}, async (t) => {
  const all = trials(2);
  const game = await openGame(t);
  const page = game.page;
  const menu = await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await page.click("#start-button");
  const {state} = await game.waitForState((s) => s.hudVisible && s.contentBlocks.length === 5, {
    from: menu.index + 1,
    what: "the first question",
  });
  const [prompt, option] = state.contentBlocks;
  // The game tries the answers' size first and goes down in steps of 2; every size down to 20
  // covers all it may choose.
  const sizes = [];
  for (let size = option.fontSize; size >= 20; size -= 2) {
    sizes.push(size);
  }

  const groups = [
    {
      what: "question",
      block: prompt,
      // The game wraps a question at its board's width.
      gameWidth: prompt.w,
      cases: [...new Set(all.map((trial) => trial.prompt))].flatMap((text) => sizes.map((size) => ({text, size}))),
    },
    {
      what: "answer",
      block: option,
      gameWidth: option.w - 2 * option.paddingX,
      cases: [...new Set(all.flatMap((trial) => trial.options))].map((text) => ({text, size: option.fontSize})),
    },
  ];
  for (const group of groups) {
    const results = await page.evaluate(compareLayouts, group);
    assert.equal(results.length, group.cases.length);
    const differing = results.filter(
      (r) => r.gameLines === null || r.pageLines !== r.gameLines.length || r.reach > 1
    );
    assert.deepEqual(
      differing.slice(0, 5).map((r) => `${r.size}px ${JSON.stringify(r.text)}: game ${JSON.stringify(r.gameLines)}, page ${r.pageLines} lines, ${r.reach.toFixed(1)}px beyond`),
      [],
      `${differing.length} of ${results.length} ${group.what} layouts differ`
    );
    if (group.what === "answer") {
      assert.ok(results.every((r) => r.pageLines === 1), "every answer on one line");
    }
  }
  assert.deepEqual(game.errors, []);
});
