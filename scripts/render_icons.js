// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the PNG forms of the game's icon (web/icons/icon.svg) with Debian's chromium, for the
// web app manifest and for systems that take no SVG icon: 192 and 512 pixels, and a 512-pixel
// "maskable" form whose picture keeps to the middle so that a round or squircle mask cuts none
// of it. Run when the icon changes: node scripts/render_icons.js (needs tests/web's npm ci and
// ImageMagick's convert).
"use strict";

const {execFileSync} = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const {chromium} = require(path.join(__dirname, "../tests/web/node_modules/playwright-core"));

const ICONS = path.join(__dirname, "../web/icons");

async function main() {
  const svg = fs.readFileSync(path.join(ICONS, "icon.svg"), "utf8");
  const browser = await chromium.launch({
    executablePath: process.env.SALIM_CHROMIUM || "/usr/bin/chromium",
    args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking"],
  });
  try {
    const page = await browser.newPage();
    const draw = async (size, maskable, file) => {
      await page.setViewportSize({width: size, height: size});
      // The maskable form fills the whole square with the background and shrinks the picture
      // into the central 80 % circle that every mask keeps.
      const body = maskable
        ? `<div style="width:${size}px;height:${size}px;background:#3d3770;display:grid;place-items:center">` +
          `<div style="width:${size * 0.72}px;height:${size * 0.72}px">${svg}</div></div>`
        : `<div style="width:${size}px;height:${size}px">${svg}</div>`;
      await page.setContent(
        `<html><body style="margin:0;background:transparent">${body}</body></html>`
      );
      await page.screenshot({path: path.join(ICONS, file), omitBackground: true});
      // The flat picture needs few colours: a palette image is a quarter of the size, and
      // every visit's service worker downloads the icons.
      const out = path.join(ICONS, file);
      execFileSync("convert", [out, "-colors", "48", "-define", "png:compression-level=9", "PNG8:" + out]);
    };
    await draw(192, false, "icon-192.png");
    await draw(512, false, "icon-512.png");
    await draw(512, true, "icon-maskable-512.png");
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
