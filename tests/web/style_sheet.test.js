// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The style sheet and the HTML go out without their comments (scripts/minify_page.py): what the
// browser reads from the served files must be every rule of web/style.css and every element and
// text of web/index.html, unchanged but for the hashes of its inline scripts in its policy, and
// nothing but the licence lines may be left of the comments.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const test = require("./time_limit");
const {chromium} = require("playwright-core");
const {WEB_DIR, CHROMIUM, BROWSER_ARGS} = require("./game_page");
const {hashSources} = require("./listed_policy");

const SOURCE = path.join(__dirname, "../../web");
const SCRIPT_HASHES = "@SALIM_INLINE_SCRIPT_HASHES@";

// In the page: the rules as the browser reads them, nested rules (media queries) included. A
// value the browser keeps unparsed (one with env()) keeps its line breaks, which mean nothing.
function readRules(text) {
  const sheet = new CSSStyleSheet();
  sheet.replaceSync(text);
  const rules = [];
  const walk = (list) => {
    for (const rule of list) {
      rules.push(rule.cssText.replace(/\s+/g, " "));
      if (rule.cssRules) {
        walk(rule.cssRules);
      }
    }
  };
  walk(sheet.cssRules);
  return rules;
}

// In the page: the document's elements, each with its attributes and its own text (white space
// between elements left out), and its comments.
function readDocument(text) {
  const doc = new DOMParser().parseFromString(text, "text/html");
  const elements = [];
  const comments = [];
  const walk = (node) => {
    for (const child of node.childNodes) {
      if (child.nodeType === Node.COMMENT_NODE) {
        comments.push(child.data.trim());
      } else if (child.nodeType === Node.ELEMENT_NODE) {
        const own = Array.from(child.childNodes, (n) => (n.nodeType === Node.TEXT_NODE ? n.data : "")).join("");
        const attributes = Array.from(child.attributes, (a) => `${a.name}=${a.value.replace(/\s+/g, " ")}`);
        elements.push(`${child.tagName} ${attributes.join(" ")} | ${own.replace(/\s+/g, " ").trim()}`);
        walk(child);
      }
    }
  };
  walk(doc);
  return {elements, comments};
}

// REUSE-IgnoreStart
const LICENCE = ["SPDX-FileCopyrightText: 2026 The 살림셈표 authors", "SPDX-License-Identifier: GPL-3.0-or-later"];
// REUSE-IgnoreEnd

test("the served style sheet and HTML hold all of web/'s and no comment but the licence", async (t) => {
  const browser = await chromium.launch({executablePath: CHROMIUM, args: BROWSER_ARGS});
  t.after(() => browser.close());
  const page = await browser.newPage();
  const read = (folder, file) => fs.readFileSync(path.join(folder, file), "utf8");

  const sheet = {source: read(SOURCE, "style.css"), served: read(WEB_DIR, "style.css")};
  const want = await page.evaluate(readRules, sheet.source);
  assert.ok(want.length > 100, `the rules of the source: ${want.length}`);
  assert.deepEqual(await page.evaluate(readRules, sheet.served), want);
  const comments = (sheet.served.match(/\/\*[\s\S]*?\*\//g) || []).map((c) => c.slice(2, -2).trim());
  assert.deepEqual(comments, LICENCE);
  assert.ok(sheet.served.length < sheet.source.length * 0.8, `${sheet.served.length} of ${sheet.source.length} characters`);

  // The build writes the hashes of the inline scripts into the page's policy.
  const sourceText = read(SOURCE, "index.html");
  const inline = Array.from(sourceText.matchAll(/<script>([\s\S]*?)<\/script>/g), (match) => match[1]);
  assert.ok(sourceText.includes(SCRIPT_HASHES), "the place for the hashes");
  const source = await page.evaluate(readDocument, sourceText.replace(SCRIPT_HASHES, hashSources(inline).join(" ")));
  const served = await page.evaluate(readDocument, read(WEB_DIR, "index.html"));
  assert.ok(source.comments.length > LICENCE.length, "the source has comments to leave out");
  assert.deepEqual(served, {elements: source.elements, comments: LICENCE});
});
