// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A small static file server for the built page, on 127.0.0.1 and a free port. The tests serve
// the page themselves so that they need no other tool and can run side by side. It follows the
// rules of scripts/serve_web.py: the build's .br or .gz copy of a file when the browser accepts
// that coding, the proper content type, caching that always asks the server again, and the
// page's Content-Security-Policy and the other headers a host sets, so that the tests run the
// page under them.
"use strict";

const crypto = require("node:crypto");
const http = require("node:http");
const fs = require("node:fs");
const path = require("node:path");

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".wasm": "application/wasm",
  ".ttf": "font/ttf",
  ".woff2": "font/woff2",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".txt": "text/plain; charset=utf-8",
  ".zip": "application/zip",
};

// As scripts/serve_web.py's: {scripts} are the hashes of the page's inline scripts.
const POLICY =
  "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'{scripts}; style-src 'self'; " +
  "font-src 'self'; img-src 'self'; connect-src 'self'; manifest-src 'self'; " +
  "worker-src 'self'; object-src 'none'; base-uri 'none'; form-action 'none'; " +
  "frame-ancestors 'none'";

// The CSP sources of the inline scripts (those without src) of an HTML text: 'sha256-…' of each
// one's UTF-8 text.
function scriptHashes(html) {
  return Array.from(
    html.matchAll(/<script(?![^>]*\ssrc=)[^>]*>([\s\S]*?)<\/script>/gi),
    (match) => `'sha256-${crypto.createHash("sha256").update(match[1], "utf8").digest("base64")}'`
  );
}

// The index.html that `file` belongs to: its folder's, or the nearest one's above it within
// `root` (a copy of the game may stand in a folder of its own); "" when there is none.
function pageOf(file, root) {
  for (let folder = path.dirname(file); ; folder = path.dirname(folder)) {
    const page = path.join(folder, "index.html");
    if (fs.existsSync(page)) {
      return page;
    }
    if (folder === root || !folder.startsWith(root + path.sep)) {
      return "";
    }
  }
}

// The headers of every answer: the policy, with the hashes of the inline scripts of the page
// that `file` belongs to, no referrer, and no guessing of content types.
function securityHeaders(file, root) {
  const page = pageOf(file, root);
  const html = page ? fs.readFileSync(page, "utf8") : "";
  const scripts = scriptHashes(html).map((source) => " " + source).join("");
  return {
    "Content-Security-Policy": POLICY.replace("{scripts}", scripts),
    "Referrer-Policy": "no-referrer",
    "X-Content-Type-Options": "nosniff",
  };
}

// Best first.
const ENCODINGS = [
  ["br", ".br"],
  ["gzip", ".gz"],
];

function acceptedEncodings(header) {
  const accepted = new Set();
  for (const part of (header || "").split(",")) {
    const [name, ...params] = part.split(";").map((field) => field.trim());
    const q = params.find((param) => param.startsWith("q="));
    if (name && (!q || Number(q.slice(2)) > 0)) {
      accepted.add(name.toLowerCase());
    }
  }
  return accepted;
}

// Serves `root` until close() is called on the returned server; resolves to
// {server, origin, setRoot}. setRoot(folder) serves another folder from then on, as a host does
// when a new build is put in place. `requests` collects the path of every request, and
// `responses` (when given) {path, encoding, bytes} of every file sent, for the tests that
// count them. `codings` (when given) are the only codings the server may send, as on a host
// that serves gzip only. `hold` (when given) is called with each request's path and may return a
// promise that the answer waits for, as a slow line would keep a file back. `options` may hold
// `validators: false`, for a host that sends neither ETag nor Last-Modified (so that a browser can
// only ask for a file whole again), and `exchanges`, an array that gets every answer sent:
// {path, status, bytes on the wire with the headers, start and end in ms since the epoch, and
// whether the page's service worker asked}.
function serve(root, requests = [], responses = null, codings = null, hold = null, options = {}) {
  // missing: paths answered 404, as a host without them would.
  const {validators = true, exchanges = null, missing = []} = options;
  let base = path.resolve(root);
  const server = http.createServer(async (request, response) => {
    const urlPath = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    requests.push(urlPath);
    if (exchanges) {
      const socket = request.socket;
      const start = Date.now();
      const written = socket.bytesWritten;
      // The worker's own requests name it as their referrer.
      const byWorker = /\/sw\.js$/.test(request.headers.referer || "") || request.headers["service-worker"] === "script";
      response.on("finish", () => {
        exchanges.push({path: urlPath, status: response.statusCode, wire: socket.bytesWritten - written, start, end: Date.now(), byWorker});
      });
    }
    if (hold) {
      await hold(urlPath);
    }
    const file = path.join(base, urlPath.endsWith("/") ? urlPath + "index.html" : urlPath);
    if (!file.startsWith(base + path.sep) || file.endsWith(".br") || file.endsWith(".gz") || missing.includes(urlPath)) {
      response.writeHead(404).end();
      return;
    }
    const accepted = acceptedEncodings(request.headers["accept-encoding"]);
    const variants = ENCODINGS.filter(
      ([coding, suffix]) => (!codings || codings.includes(coding)) && fs.existsSync(file + suffix)
    );
    const chosen = variants.find(([coding]) => accepted.has(coding));
    const sent = chosen ? file + chosen[1] : file;
    fs.readFile(sent, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      const tag = `"${crypto.createHash("sha256").update(data).digest("hex").slice(0, 20)}${chosen ? "-" + chosen[0] : ""}"`;
      const headers = validators
        ? {"Cache-Control": "no-cache", ETag: tag, "Last-Modified": new Date(fs.statSync(sent).mtimeMs).toUTCString()}
        : {"Cache-Control": "no-cache"};
      Object.assign(headers, securityHeaders(file, base));
      // The worker's own requests name it as their referrer only when its script came without
      // the policy of no referrer: so where the exchanges are told apart by it, sw.js has none.
      if (exchanges && /\/sw\.js$/.test(urlPath)) {
        delete headers["Referrer-Policy"];
      }
      if (variants.length) {
        headers.Vary = "Accept-Encoding";
      }
      const match = (request.headers["if-none-match"] || "").split(",").map((value) => value.trim());
      if (validators && match.includes(tag)) {
        response.writeHead(304, headers).end();
        return;
      }
      headers["Content-Type"] = TYPES[path.extname(file)] || "application/octet-stream";
      headers["Content-Length"] = data.length;
      if (chosen) {
        headers["Content-Encoding"] = chosen[0];
      }
      if (responses) {
        responses.push({path: urlPath, encoding: chosen ? chosen[0] : "identity", bytes: data.length});
      }
      response.writeHead(200, headers);
      response.end(request.method === "HEAD" ? undefined : data);
    });
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      resolve({
        server,
        origin: `http://127.0.0.1:${server.address().port}`,
        setRoot: (folder) => {
          base = path.resolve(folder);
        },
      });
    });
  });
}

module.exports = {serve, acceptedEncodings, scriptHashes, securityHeaders, POLICY};
