// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// scripts/serve_web.py, which `make web-serve` runs, and the tests' own static server serve the
// built page as a production host should: the compressed copy the browser accepts, the right
// content type, caching that asks the server again, and nothing outside the folder.
"use strict";

const assert = require("node:assert/strict");
const {spawn, spawnSync} = require("node:child_process");
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const readline = require("node:readline");
const test = require("./time_limit");
const {serve} = require("./static_server");
const {listedPolicy, LISTED_HEADERS} = require("./listed_policy");

const SERVE_WEB = path.join(__dirname, "../../scripts/serve_web.py");

// A served folder in miniature: files with both compressed copies, with one, and with none.
function makeFolder() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "salimsem-serve-"));
  const files = {
    "index.html": "<!doctype html><title>살림셈표</title>",
    "index.html.br": "BR-HTML",
    "index.html.gz": "GZ-HTML",
    "app.js": "app();",
    "app.js.br": "BR-JS",
    "app.js.gz": "GZ-JS",
    "salimsem.wasm": "WASM",
    "salimsem.wasm.gz": "GZ-WASM",
    "manifest.webmanifest": "{}",
    "fonts/game.ttf": "TTF",
    "fonts/game.woff2": "WOFF2",
    "icons/icon.png": "PNG",
    "icons/icon.svg": "<svg/>",
  };
  for (const [name, body] of Object.entries(files)) {
    fs.mkdirSync(path.dirname(path.join(folder, name)), {recursive: true});
    fs.writeFileSync(path.join(folder, name), body);
  }
  fs.writeFileSync(path.join(os.tmpdir(), "salimsem-serve-outside.txt"), "secret");
  return folder;
}

function get(origin, urlPath, headers = {}) {
  return new Promise((resolve, reject) => {
    // Raw HTTP, so that no client decompresses or adds an Accept-Encoding of its own.
    const request = http.get(origin + urlPath, {headers}, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () =>
        resolve({status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks).toString()})
      );
    });
    request.on("error", reject);
  });
}

async function startServeWeb(t, folder, more = []) {
  const child = spawn("python3", [SERVE_WEB, "--port", "0", "--quiet", ...more, folder], {stdio: ["ignore", "pipe", "inherit"]});
  t.after(() => child.kill());
  const line = await new Promise((resolve, reject) => {
    readline.createInterface({input: child.stdout}).once("line", resolve);
    child.once("exit", (code) => reject(new Error(`serve_web.py exited with ${code}`)));
  });
  const match = /on (http:\/\/[\d.]+:\d+)\//.exec(line);
  assert.ok(match, line);
  return match[1];
}

const CASES = [
  // [what, path, Accept-Encoding, status, body, Content-Type, Content-Encoding]
  ["Brotli first", "/app.js", "gzip, deflate, br", 200, "BR-JS", "text/javascript; charset=utf-8", "br"],
  ["gzip when Brotli is not accepted", "/app.js", "gzip", 200, "GZ-JS", "text/javascript; charset=utf-8", "gzip"],
  ["Brotli refused with q=0", "/app.js", "br;q=0, gzip", 200, "GZ-JS", "text/javascript; charset=utf-8", "gzip"],
  ["the plain file without compression", "/app.js", "", 200, "app();", "text/javascript; charset=utf-8", undefined],
  ["the folder as its page", "/", "br", 200, "BR-HTML", "text/html; charset=utf-8", "br"],
  ["gzip where only gzip was made", "/salimsem.wasm", "br, gzip", 200, "GZ-WASM", "application/wasm", "gzip"],
  ["a file without copies as it is", "/fonts/game.ttf", "br, gzip", 200, "TTF", "font/ttf", undefined],
  ["the page's font, compressed in itself", "/fonts/game.woff2", "br, gzip", 200, "WOFF2", "font/woff2", undefined],
  ["the manifest's type", "/manifest.webmanifest", "", 200, "{}", "application/manifest+json", undefined],
  ["an SVG image", "/icons/icon.svg", "", 200, "<svg/>", "image/svg+xml", undefined],
  ["a PNG image", "/icons/icon.png", "", 200, "PNG", "image/png", undefined],
  ["a compressed copy is no file of its own", "/app.js.br", "br", 404],
  ["a missing file", "/nothing.js", "br", 404],
  ["nothing outside the folder", "/../salimsem-serve-outside.txt", "", 404],
  ["nothing outside the folder, escaped", "/%2e%2e/salimsem-serve-outside.txt", "", 404],
];

async function checkServer(origin) {
  for (const [what, urlPath, encoding, status, body, type, coding] of CASES) {
    const response = await get(origin, urlPath, encoding ? {"Accept-Encoding": encoding} : {});
    assert.equal(response.status, status, what);
    if (status !== 200) {
      continue;
    }
    assert.equal(response.body, body, what);
    assert.equal(response.headers["content-type"], type, what);
    assert.equal(response.headers["content-encoding"], coding, what);
    assert.equal(response.headers["cache-control"], "no-cache", what);
    assert.ok(response.headers.etag, what);
    // A cache between the browser and the server must keep each coding apart.
    if (urlPath === "/app.js" || urlPath === "/") {
      assert.equal(response.headers.vary, "Accept-Encoding", what);
    }
    const again = await get(origin, urlPath, {
      ...(encoding ? {"Accept-Encoding": encoding} : {}),
      "If-None-Match": response.headers.etag,
    });
    assert.equal(again.status, 304, `${what}: unchanged`);
    assert.equal(again.body, "", `${what}: unchanged`);
  }
  // The tag of one coding does not stand for another.
  const br = await get(origin, "/app.js", {"Accept-Encoding": "br"});
  const gzip = await get(origin, "/app.js", {"Accept-Encoding": "gzip", "If-None-Match": br.headers.etag});
  assert.equal(gzip.status, 200);
  assert.equal(gzip.body, "GZ-JS");
}

test("serve_web.py serves each file compressed as accepted, typed and revalidated", async (t) => {
  const folder = makeFolder();
  t.after(() => fs.rmSync(folder, {recursive: true, force: true}));
  await checkServer(await startServeWeb(t, folder));
});

test("the tests' static server follows the same rules", async (t) => {
  const folder = makeFolder();
  t.after(() => fs.rmSync(folder, {recursive: true, force: true}));
  const {server, origin} = await serve(folder);
  t.after(() => server.close());
  await checkServer(origin);
});

// A host that serves gzip alone, as serve_web.py --gzip-only and the static server's `codings`
// play it: gzip wherever Brotli would have gone, and the plain file where gzip is not accepted.
async function checkGzipOnly(origin) {
  for (const [urlPath, encoding, body, coding] of [
    ["/app.js", "br, gzip", "GZ-JS", "gzip"],
    ["/", "br, gzip", "GZ-HTML", "gzip"],
    ["/salimsem.wasm", "br, gzip", "GZ-WASM", "gzip"],
    ["/app.js", "br", "app();", undefined],
  ]) {
    const response = await get(origin, urlPath, {"Accept-Encoding": encoding});
    assert.equal(response.status, 200, `${urlPath} for ${encoding}`);
    assert.equal(response.body, body, `${urlPath} for ${encoding}`);
    assert.equal(response.headers["content-encoding"], coding, `${urlPath} for ${encoding}`);
  }
}

test("serve_web.py --gzip-only and the static server's gzip-only host never send Brotli", async (t) => {
  const folder = makeFolder();
  t.after(() => fs.rmSync(folder, {recursive: true, force: true}));
  await checkGzipOnly(await startServeWeb(t, folder, ["--gzip-only"]));
  const {server, origin} = await serve(folder, [], null, ["gzip"]);
  t.after(() => server.close());
  await checkGzipOnly(origin);
});

// A folder with a page of two inline scripts at its top and a copy of the game with one of its
// own in a folder below, as on a host that keeps several.
function makePolicyFolder() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "salimsem-policy-"));
  const pages = {
    "": ["early();", "\n  var ready = \"준비\";\n"],
    "copy/": ["other();"],
  };
  for (const [prefix, scripts] of Object.entries(pages)) {
    fs.mkdirSync(path.join(folder, prefix, "icons"), {recursive: true});
    const html = `<!doctype html><title>살림셈표</title>${scripts.map((text) => `<script>${text}</script>`).join("")}<script src="app.js"></script>`;
    fs.writeFileSync(path.join(folder, prefix, "index.html"), html);
    fs.writeFileSync(path.join(folder, prefix, "index.html.gz"), "GZ-HTML");
    fs.writeFileSync(path.join(folder, prefix, "app.js"), "app();");
    fs.writeFileSync(path.join(folder, prefix, "sw.js"), "");
    fs.writeFileSync(path.join(folder, prefix, "icons/icon.svg"), "<svg/>");
  }
  return {folder, pages};
}

// Every answer, whole or "not modified", carries the listed policy with the hashes of its page's
// inline scripts, and the other headers of the README's table.
async function checkPolicy(origin, pages) {
  for (const [prefix, scripts] of Object.entries(pages)) {
    for (const file of ["", "index.html", "app.js", "sw.js", "icons/icon.svg"]) {
      const urlPath = `/${prefix}${file}`;
      const whole = await get(origin, urlPath, {"Accept-Encoding": "gzip"});
      assert.equal(whole.status, 200, urlPath);
      const again = await get(origin, urlPath, {"Accept-Encoding": "gzip", "If-None-Match": whole.headers.etag});
      assert.equal(again.status, 304, urlPath);
      for (const response of [whole, again]) {
        const what = `${urlPath} (${response.status})`;
        assert.equal(response.headers["content-security-policy"], listedPolicy(scripts, {header: true}), what);
        for (const [name, value] of Object.entries(LISTED_HEADERS)) {
          assert.equal(response.headers[name], value, `${what}: ${name}`);
        }
      }
    }
  }
}

test("serve_web.py and the tests' static server send the page's policy, no referrer and nosniff with every file", async (t) => {
  const {folder, pages} = makePolicyFolder();
  t.after(() => fs.rmSync(folder, {recursive: true, force: true}));
  await checkPolicy(await startServeWeb(t, folder), pages);
  const {server, origin} = await serve(folder);
  t.after(() => server.close());
  await checkPolicy(origin, pages);
  // What serve_web.py --policy prints for a host to set.
  const printed = spawnSync("python3", [SERVE_WEB, "--policy", folder], {encoding: "utf8"});
  assert.equal(printed.status, 0, printed.stderr);
  assert.equal(printed.stdout, listedPolicy(pages[""], {header: true}) + "\n");
});
