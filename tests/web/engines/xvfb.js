// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// An X server of its own for a browser that draws into a real window (WebKitGTK's MiniBrowser):
// Xvfb picks a free display and reports it on a pipe, so tests can run side by side.
"use strict";

const {spawn} = require("node:child_process");

// Resolves to {display, close} once the server accepts clients. The screen is larger than the
// largest window the tests ask for, with room for the browser's own bars.
function startXvfb({width = 1920, height = 1200} = {}) {
  const server = spawn(
    "Xvfb",
    // -noreset: the server's reset after its last client left a new client without a window.
    ["-displayfd", "3", "-screen", "0", `${width}x${height}x24`, "-nolisten", "tcp", "-noreset"],
    {stdio: ["ignore", "ignore", "pipe", "pipe"]}
  );
  let log = "";
  server.stderr.on("data", (data) => (log += data));
  return new Promise((resolve, reject) => {
    let reported = "";
    const timer = setTimeout(() => {
      server.kill();
      reject(new Error(`Xvfb reported no display within 10 s: ${log}`));
    }, 10000);
    server.once("error", (error) => {
      clearTimeout(timer);
      reject(error);
    });
    server.once("exit", (code) => {
      clearTimeout(timer);
      reject(new Error(`Xvfb ended (${code}) before it reported a display: ${log}`));
    });
    server.stdio[3].on("data", (data) => {
      reported += data;
      if (reported.includes("\n")) {
        clearTimeout(timer);
        server.removeAllListeners("exit");
        resolve({
          display: ":" + reported.trim(),
          close: () =>
            new Promise((done) => {
              if (server.exitCode !== null || server.signalCode !== null) {
                done();
                return;
              }
              server.once("exit", () => done());
              server.kill();
            }),
        });
      }
    });
  });
}

module.exports = {startXvfb};
