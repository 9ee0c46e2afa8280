// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// scripts/bundle_page.py over a small page of modules, run in Node as a browser runs the
// result: the start in main.js alone, a module asked for with import() a chunk of its own that
// shares the start's state rather than a copy of it, an import() of a computed address left to
// run time, and the files of an earlier build gone from the folder.
"use strict";

const assert = require("node:assert/strict");
const {spawnSync} = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const url = require("node:url");
const test = require("./time_limit");

const BUNDLE_PAGE = path.join(__dirname, "../../scripts/bundle_page.py");

// REUSE-IgnoreStart
const SPDX = "// SPDX-FileCopyrightText: 2027 The 살림셈표 authors\n// SPDX-License-Identifier: GPL-3.0-or-later\n";
// REUSE-IgnoreEnd
const PAGE = {
  // A module of the start with state of its own.
  "count.js": "export const count = {presses: 0};\nexport function press() {\n  count.presses += 1;\n  return count.presses;\n}\n",
  // The entry exports nothing, as the page's; the test reaches its import() as the page's tests
  // reach the game's module, through the global object.
  "main.js": 'import {press} from "./count.js";\npress();\nglobalThis.later = () => import("./later.js");\n',
  "later.js":
    'import "./main.js";\nimport {press} from "./count.js";\nexport function pressLater() {\n  return press();\n}\n' +
    // An address computed at run time, as the page's second module of the game is asked for.
    'const address = "./outside.js";\nexport function outside() {\n  return import(address);\n}\n',
  // Not a module of the page: the folder serves it beside the bundle.
  "outside.js": "export const outside = 'served as it is';\n",
};

function bundle(t, page, stale = []) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "salim-bundle-"));
  t.after(() => fs.rmSync(work, {recursive: true, force: true}));
  const sources = path.join(work, "web");
  const served = path.join(work, "served");
  fs.mkdirSync(sources);
  fs.mkdirSync(served);
  for (const [name, text] of Object.entries(page)) {
    fs.writeFileSync(path.join(sources, name), SPDX + text);
  }
  for (const name of stale) {
    fs.writeFileSync(path.join(served, name), "stale");
  }
  const run = spawnSync("python3", [BUNDLE_PAGE, "esbuild", "terser", sources, served, path.join(work, "stamp.txt")], {
    encoding: "utf8",
  });
  // Node reads the served .js files as modules, as the page's <script type="module"> does.
  fs.writeFileSync(path.join(served, "package.json"), '{"type": "module"}');
  return {run, served};
}

test("the bundle's start is main.js alone, and a chunk asked for later shares its state", async (t) => {
  const {run, served} = bundle(t, PAGE);
  assert.equal(run.status, 0, run.stderr);
  const main = fs.readFileSync(path.join(served, "main.js"), "utf8");
  assert.match(main, /^\/\/ SPDX-FileCopyrightText: /, "the licence lines stay");
  assert.doesNotMatch(main, /import\s*["']|from\s*["']/, "main.js imports nothing at the start");
  const chunk = fs.readdirSync(served).find((name) => /^later-[A-Z0-9]+\.js$/.test(name));
  assert.ok(chunk, fs.readdirSync(served).join(", "));
  assert.ok(!fs.existsSync(path.join(served, "count.js")), "the sources are not served");

  t.after(() => delete globalThis.later);
  await import(url.pathToFileURL(path.join(served, "main.js")).href);
  const later = await globalThis.later();
  // The start has pressed once; the chunk's press is the second of the same count.
  assert.equal(later.pressLater(), 2);
  assert.ok(!fs.existsSync(path.join(served, "outside.js")), "the computed address is no part of the bundle");
  fs.writeFileSync(path.join(served, "outside.js"), PAGE["outside.js"]);
  assert.equal((await later.outside()).outside, "served as it is");
});

test("a start split by the screens asked for later, and an earlier build's files, do not stay", (t) => {
  const cases = [
    {
      what: "a chunk that imports the start without naming main.js",
      page: {...PAGE, "later.js": PAGE["later.js"].replace('import "./main.js";\n', "")},
      status: 1,
      error: /the start is not one chunk/,
    },
    {
      what: "the modules and the chunks of an earlier build in the folder",
      page: PAGE,
      stale: ["count.js", "later.js", "later-ABCDEFGH.js", "chunk-ABCDEFGH.js", "chunk-ABCDEFGH.js.br"],
      status: 0,
      gone: ["count.js", "later.js", "later-ABCDEFGH.js", "chunk-ABCDEFGH.js", "chunk-ABCDEFGH.js.br"],
    },
  ];
  for (const c of cases) {
    const {run, served} = bundle(t, c.page, c.stale);
    assert.equal(run.status, c.status, `${c.what}: ${run.stderr}`);
    if (c.error) {
      assert.match(run.stderr, c.error, c.what);
    }
    for (const name of c.gone || []) {
      assert.ok(!fs.existsSync(path.join(served, name)), `${c.what}: ${name}`);
    }
  }
});
