// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The page runs only its own files: the built index.html carries the listed
// Content-Security-Policy with the hash of its one inline script as the file holds it, and no
// inline style; the test server sends it as a host does, with frame-ancestors, which keeps the
// game out of another site's frame; a breach is refused and the tests' watcher sees it; and the
// build step that writes the hashes refuses what the policy would.
"use strict";

const assert = require("node:assert/strict");
const {spawnSync} = require("node:child_process");
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const test = require("./time_limit");
const {chromium} = require("playwright-core");
const {WEB_DIR, CHROMIUM, BROWSER_ARGS, openGame} = require("./game_page");
const {serve} = require("./static_server");
const {listedPolicy, LISTED_HEADERS} = require("./listed_policy");

const MINIFY_PAGE = path.join(__dirname, "../../scripts/minify_page.py");

// In the page: what of a document the policy depends on, as the browser parses it.
function readPolicyParts(text) {
  const doc = new DOMParser().parseFromString(text, "text/html");
  const metas = Array.from(doc.querySelectorAll("meta[http-equiv]"), (meta) => ({
    name: meta.httpEquiv,
    content: meta.content,
    inHead: meta.parentNode === doc.head,
  }));
  const policyMeta = doc.querySelector('meta[http-equiv="Content-Security-Policy"]');
  // Every element that fetches or runs something comes after the policy, which only governs
  // what follows it.
  const before = [];
  for (let node = policyMeta && policyMeta.previousElementSibling; node; node = node.previousElementSibling) {
    before.push(node.tagName);
  }
  const all = Array.from(doc.querySelectorAll("*"));
  return {
    metas,
    before,
    referrer: Array.from(doc.querySelectorAll('meta[name="referrer"]'), (meta) => meta.content),
    inlineScripts: Array.from(doc.querySelectorAll("script:not([src])"), (script) => script.textContent),
    scriptSources: Array.from(doc.querySelectorAll("script[src]"), (script) => script.getAttribute("src")),
    styleElements: doc.querySelectorAll("style").length,
    styleAttributes: all.filter((node) => node.hasAttribute("style")).map((node) => node.tagName),
    handlers: all.flatMap((node) => Array.from(node.attributes, (a) => a.name).filter((name) => /^on/i.test(name))),
  };
}

function get(origin, urlPath) {
  return new Promise((resolve, reject) => {
    http.get(origin + urlPath, (response) => {
      response.resume();
      response.on("end", () => resolve({status: response.statusCode, headers: response.headers}));
    }).on("error", reject);
  });
}

test("the built page carries the listed policy, with the hash of its one inline script, and no inline style", async (t) => {
  const browser = await chromium.launch({executablePath: CHROMIUM, args: BROWSER_ARGS});
  t.after(() => browser.close());
  const page = await browser.newPage();
  const parts = await page.evaluate(readPolicyParts, fs.readFileSync(path.join(WEB_DIR, "index.html"), "utf8"));
  // The early press (index.html's head) is the one script written into the page.
  assert.equal(parts.inlineScripts.length, 1, "one inline script");
  assert.match(parts.inlineScripts[0], /data-early-press/);
  assert.deepEqual(parts.metas, [
    {name: "Content-Security-Policy", content: listedPolicy(parts.inlineScripts), inHead: true},
  ]);
  assert.deepEqual(parts.before, ["META"], "only the character set comes before the policy");
  assert.deepEqual(parts.referrer, ["no-referrer"]);
  // Every script the page names is its own file.
  for (const src of parts.scriptSources) {
    assert.match(src, /^[a-z_]+\.js$/, src);
  }
  assert.equal(parts.styleElements, 0, "style elements");
  assert.deepEqual(parts.styleAttributes, [], "style attributes");
  assert.deepEqual(parts.handlers, [], "event handler attributes");

  // The test server, as a host, sends the same policy with frame-ancestors for every file.
  const {server, origin} = await serve(WEB_DIR);
  t.after(() => server.close());
  for (const file of ["/", "/index.html", "/main.js", "/sw.js", "/salimsem.wasm", "/style.css", "/icons/icon.svg"]) {
    const response = await get(origin, file);
    assert.equal(response.status, 200, file);
    assert.equal(response.headers["content-security-policy"], listedPolicy(parts.inlineScripts, {header: true}), file);
    for (const [name, value] of Object.entries(LISTED_HEADERS)) {
      assert.equal(response.headers[name], value, `${file}: ${name}`);
    }
  }
});

test("under the policy a style attribute and a script of another origin are refused, and the tests' watcher sees both", async (t) => {
  const game = await openGame(t);
  const page = game.page;
  await game.waitForState((s) => s.menuVisible, {what: "the title menu"});
  const applied = await page.evaluate(async () => {
    const title = document.getElementById("menu-title");
    title.setAttribute("style", "color: rgb(1, 2, 3)");
    const script = document.createElement("script");
    script.src = "http://localhost:9/other.js";
    const settled = new Promise((resolve) => {
      script.onerror = resolve;
      script.onload = resolve;
    });
    document.head.appendChild(script);
    await settled;
    return getComputedStyle(title).color;
  });
  assert.notEqual(applied, "rgb(1, 2, 3)", "the style attribute is not applied");
  // The reports are queued after the refusals; the watcher's check at the test's end waits for
  // them the same way.
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
  // Each refused twice: by the meta tag's policy and by the header's.
  const seen = game.violations.map((v) => `${v.directive} ${v.blocked}`).sort();
  assert.deepEqual(seen, [
    "script-src-elem http://localhost:9/other.js",
    "script-src-elem http://localhost:9/other.js",
    "style-src-attr inline",
    "style-src-attr inline",
  ]);
  // Planted by this test: the check at its end looks for any other.
  game.violations.length = 0;
});

test("the policy from the server keeps the game out of another site's frame", async (t) => {
  const {server, origin} = await serve(WEB_DIR);
  // Another origin (another port) with a page of its own and no policy, framing the game.
  const framing = http.createServer((request, response) => {
    response.writeHead(200, {"Content-Type": "text/html; charset=utf-8"});
    response.end(`<!doctype html><title>frame</title><iframe src="${origin}/index.html"></iframe>`);
  });
  await new Promise((resolve) => framing.listen(0, "127.0.0.1", resolve));
  const browser = await chromium.launch({executablePath: CHROMIUM, args: BROWSER_ARGS});
  t.after(async () => {
    await browser.close();
    server.close();
    framing.close();
  });
  const page = await browser.newPage();
  // The game's own page, served alone, loads.
  await page.goto(origin + "/index.html");
  assert.equal(await page.evaluate(() => document.getElementById("start-button") !== null), true);
  await page.goto(`http://127.0.0.1:${framing.address().port}/`);
  const frame = page.frames().find((f) => f !== page.mainFrame());
  assert.ok(frame, "the frame");
  await frame.waitForLoadState("load");
  // Refused, the frame holds the browser's error page instead of the game.
  assert.notEqual(frame.url(), `${origin}/index.html`);
  assert.equal(await frame.evaluate(() => document.getElementById("start-button") !== null), false);
});

// Runs the build step that writes the page on `html`; resolves to {status, written}.
function minifyPage(html) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "salimsem-policy-"));
  const source = path.join(folder, "index.html");
  const target = path.join(folder, "out.html");
  fs.writeFileSync(source, html);
  const run = spawnSync("python3", [MINIFY_PAGE, source, target], {encoding: "utf8"});
  const written = fs.existsSync(target) ? fs.readFileSync(target, "utf8") : null;
  fs.rmSync(folder, {recursive: true, force: true});
  return {status: run.status, written};
}

test("the build writes the hash of each inline script as written and refuses an inline style", () => {
  const policy = `<meta http-equiv="Content-Security-Policy" content="script-src 'self' @SALIM_INLINE_SCRIPT_HASHES@; style-src 'self'">`;
  const scripts = ["\n  var a = \"준비\";\n", "b();"];
  const page = `${policy}\n<!-- a comment that goes -->\n<script>${scripts[0]}</script><script src="c.js"></script><script>${scripts[1]}</script>`;
  const hashed = minifyPage(page);
  assert.equal(hashed.status, 0);
  const hashes = listedPolicy(scripts).match(/'sha256-[^']+'/g);
  assert.equal(hashes.length, 2);
  assert.ok(hashed.written.includes(`content="script-src 'self' ${hashes.join(" ")}; style-src 'self'"`), hashed.written);
  assert.ok(!hashed.written.includes("comment"), "the comment left out");

  const none = minifyPage(`${policy}<p>no script</p>`);
  assert.equal(none.status, 0);
  assert.ok(none.written.includes(`content="script-src 'self'; style-src 'self'"`), none.written);

  for (const refused of [
    `${policy}<p style="color: red">styled</p>`,
    `${policy}<style>p { color: red; }</style>`,
    "<script>unnamed();</script>",
  ]) {
    const result = minifyPage(refused);
    assert.notEqual(result.status, 0, refused);
    assert.equal(result.written, null, `${refused}: nothing written`);
  }
});
