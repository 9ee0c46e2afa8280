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

const FONT = path.join(WEB_DIR, "fonts/NotoSansKR-ExtraBold.woff2");
// The TrueType file of the same cut, which the game's table of measures is made from (not served).
const MEASURED_FONT = path.join(WEB_DIR, "../web_font/NotoSansKR-ExtraBold.ttf");

// The code points the font maps to a glyph, read with Debian's fontTools (WOFF2 with its
// python3-brotli).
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
  const covered = fontCodePoints(path.join(WEB_DIR, "fonts/NotoSansKR-Research.woff2"));
  const missing = Array.from(new Set(fs.readFileSync(path.join(WEB_DIR, "research.html"), "utf8"))).filter(
    (character) => character.codePointAt(0) >= 0x20 && !covered.has(character.codePointAt(0))
  );
  assert.deepEqual(missing, []);
  // The game's cut is not made larger by it.
  assert.ok(!fontCodePoints(FONT).has("잴".codePointAt(0)), "잴, only in the research document, is not in the game's cut");
});

// What a browser draws and places from a font file, read with fontTools: for each character its
// glyph's advance, side bearing and outline, the line metrics, the layout tables (kerning among
// them) and the hinting program. WOFF2 may store the outlines in another form, but they come
// back the same.
function drawnFont(file) {
  const script = `
import json, sys
from fontTools.ttLib import TTFont
font = TTFont(sys.argv[1])
glyf = font["glyf"]
def outline(name):
    glyph = glyf[name]
    if glyph.isComposite():
        return [[c.glyphName, c.x, c.y] for c in glyph.components]
    if glyph.numberOfContours == 0:
        return []
    return [list(glyph.coordinates), list(glyph.endPtsOfContours), [f & 1 for f in glyph.flags]]
glyphs = {chr(code): [list(font["hmtx"][name]), outline(name)] for code, name in font.getBestCmap().items()}
tables = {tag: font.getTableData(tag).hex() for tag in ("GPOS", "GSUB", "hhea", "OS/2", "name", "prep")}
print(json.dumps({"glyphs": glyphs, "tables": tables, "unitsPerEm": font["head"].unitsPerEm}))`;
  return JSON.parse(execFileSync("/usr/bin/python3", ["-c", script, file], {encoding: "utf8", maxBuffer: 64 << 20}));
}

test("the served WOFF2 draws and places every character as the TrueType cut the game measures with", () => {
  assert.ok(fs.readFileSync(FONT).subarray(0, 4).equals(Buffer.from("wOF2")), "a WOFF2 file");
  const served = drawnFont(FONT);
  const measured = drawnFont(MEASURED_FONT);
  assert.ok(Object.keys(measured.glyphs).length > 300, "the game's characters are read");
  assert.deepEqual(served, measured);
});
