// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// node:test's test() with a time limit on every test, so that a test that hangs fails in
// minutes, under its own name, instead of holding up the whole run. A test that names no
// `timeout` gets DEFAULT_TIMEOUT_MS.
//
// node:test fails a test that runs past its limit and runs its `after` hooks, which close its
// browser; but it cannot stop a test that never gives the event loop back (a loop in the test's
// own code), and its runner ends a test file only with SIGTERM, which such a process, or one
// whose SIGTERM handler cannot run, never obeys. So a watchdog on a thread of its own kills the
// test file's process with SIGKILL when a test is still running GRACE_MS after its limit; the
// runner then fails the file, and the watchdog's line names the test.
//
// node:test gives this file as every test's location; a failure's stack names the test's line.
"use strict";

const path = require("node:path");
const nodeTest = require("node:test");
const {Worker} = require("node:worker_threads");

// Long enough for a whole browser run under load; the tests that need more say so.
const DEFAULT_TIMEOUT_MS = 120000;
// Time for a test that node:test has failed to close its browser and give way to the next one.
const GRACE_MS = 30000;

// Runs on its own thread, so that it still runs while the test's thread is stuck. Each message
// names the test that has just started and how long it may take (null: no limit); the last one
// counts.
const WATCHDOG = `
const fs = require("node:fs");
const {parentPort} = require("node:worker_threads");
let timer = null;
parentPort.on("message", ({what, ms}) => {
  clearTimeout(timer);
  if (ms === null) {
    return;
  }
  timer = setTimeout(() => {
    // Written straight to the file descriptor: the main thread, which would pass on the
    // worker's own stderr, may be the one that is stuck.
    fs.writeSync(2, what + " is still running " + ms + " ms after it started; its process is killed\\n");
    process.kill(process.pid, "SIGKILL");
  }, ms);
});
`;

let watchdog = null;

function watch(what, ms) {
  if (watchdog === null) {
    watchdog = new Worker(WATCHDOG, {eval: true});
    // The watchdog never keeps a finished test file's process alive.
    watchdog.unref();
  }
  watchdog.postMessage({what, ms: Number.isFinite(ms) ? ms : null});
}

// test(name, [options], fn), as node:test's.
function test(name, options, fn) {
  if (typeof options === "function") {
    fn = options;
    options = {};
  }
  const limited = {...options, timeout: options.timeout ?? DEFAULT_TIMEOUT_MS};
  const file = path.basename(require.main ? require.main.filename : process.argv[1] || "");
  const what = `${file}: "${name}"`;
  const ms = limited.timeout + GRACE_MS;
  // A body that takes node:test's `done` callback keeps it.
  const body =
    fn.length > 1
      ? (t, done) => {
          watch(what, ms);
          return fn(t, done);
        }
      : (t) => {
          watch(what, ms);
          return fn(t);
        };
  return nodeTest(name, limited, body);
}

module.exports = test;
