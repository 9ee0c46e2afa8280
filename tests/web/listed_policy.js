// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's Content-Security-Policy as the README lists it for a host, written out here on its
// own so that the tests hold the page's meta tag and both servers' headers against it rather
// than against each other.
"use strict";

const crypto = require("node:crypto");

// The sources that let the inline scripts of texts `scripts` run: 'sha256-…' of each one's UTF-8.
function hashSources(scripts) {
  return scripts.map((text) => `'sha256-${crypto.createHash("sha256").update(text, "utf8").digest("base64")}'`);
}

// `scripts` are the texts of the page's inline scripts; `header` adds what only a header can say.
function listedPolicy(scripts, {header = false} = {}) {
  return (
    "default-src 'none'; " +
    `script-src 'self' 'wasm-unsafe-eval'${hashSources(scripts).map((source) => " " + source).join("")}; ` +
    "style-src 'self'; font-src 'self'; img-src 'self'; connect-src 'self'; manifest-src 'self'; " +
    "worker-src 'self'; object-src 'none'; base-uri 'none'; form-action 'none'" +
    (header ? "; frame-ancestors 'none'" : "")
  );
}

// The other headers a host sends with every file.
const LISTED_HEADERS = {
  "referrer-policy": "no-referrer",
  "x-content-type-options": "nosniff",
};

module.exports = {hashSources, listedPolicy, LISTED_HEADERS};
