// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's own texts (its HTML, its scripts' messages, the manifest's name) are drawn in the
// browser's cut of the game font too: every character of the served page files must have a
// glyph in it, or the browser would draw it in another font.
"use strict";

const assert = require("node:assert/strict");
const {execFileSync} = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const test = require("./time_limit");
const {WEB_DIR} = require("./game_page");

const FONT = path.join(WEB_DIR, "fonts/NotoSansKR-ExtraBold.ttf");

// The code points the font maps to a glyph, read with Debian's fontTools.
function fontCodePoints(file) {
  const script =
    "import json, sys\nfrom fontTools.ttLib import TTFont\nprint(json.dumps(sorted(TTFont(sys.argv[1]).getBestCmap())))";
  return new Set(JSON.parse(execFileSync("/usr/bin/python3", ["-c", script, file], {encoding: "utf8"})));
}

// The page's text files; salimsem.js is the compiled game, whose texts come from the game, and
// the research document has a cut of the font of its own (below).
function pageFiles() {
  return fs
    .readdirSync(WEB_DIR)
    .filter((name) => /\.(html|js|webmanifest)$/.test(name) && !["salimsem.js", "research.html"].includes(name))
    .map((name) => path.join(WEB_DIR, name));
}

test("every character of the page's own files has a glyph in the browser's font", () => {
  const covered = fontCodePoints(FONT);
  const files = pageFiles();
  assert.ok(files.some((file) => file.endsWith("index.html")), "the page is among the files");
  const missing = [];
  for (const file of files) {
    for (const character of new Set(fs.readFileSync(file, "utf8"))) {
      const point = character.codePointAt(0);
      if (point >= 0x20 && !covered.has(point)) {
        missing.push(`${path.basename(file)}: ${character} U+${point.toString(16).toUpperCase()}`);
      }
    }
  }
  assert.deepEqual(missing, []);
  // Not the desktop's whole Hangul set: the cut keeps what the texts use.
  assert.ok(!covered.has(0xb1f8), "뇸, in no text, has no glyph");
});

test("every character of the research document's page has a glyph in its own cut of the font", () => {
  const covered = fontCodePoints(path.join(WEB_DIR, "fonts/NotoSansKR-Research.ttf"));
  const missing = Array.from(new Set(fs.readFileSync(path.join(WEB_DIR, "research.html"), "utf8"))).filter(
    (character) => character.codePointAt(0) >= 0x20 && !covered.has(character.codePointAt(0))
  );
  assert.deepEqual(missing, []);
  // The game's cut is not made larger by it.
  assert.ok(!fontCodePoints(FONT).has("잴".codePointAt(0)), "잴, only in the research document, is not in the game's cut");
});
