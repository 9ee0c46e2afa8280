// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// 내 기록's own program (salimsem_records.js and .wasm, made from records_main.cpp): the records
// that the dialog draws (records.js), its calendar, the HTML report that records_transfer.js
// sends and the comparison of a file brought in (기록 가져오기) with the logs, which the game's
// own download therefore leaves out. It is fetched and started once,
// when 내 기록 is first opened (screens.js), and works on a copy of the game's two log files,
// brought up to date before each call: a file the game has only appended to gains the new
// rows alone, so that the copy of years of answers is read on from where it ended; a file that
// shrank or was written anew (an import, another player's logs) is copied whole.

import "./main.js";
import {players} from "./players.js";
import {goalOf} from "./week.js";

// Named apart from the import, so that a bundler leaves the generated factory out of the page's
// own code; resolved against the page, wherever this module ends up.
var FACTORY = "salimsem_records.js";
var WASM = "salimsem_records.wasm";
// The copy is read a slice at a time between the page's tasks, as the game reads its own.
var SLICE_MS = 40;
// What is kept of each file as last copied, to tell rows appended since from a file changed.
var TAIL_BYTES = 256;
// Where a piece of a file being brought in, and its new rows, pass between the page and the
// program.
var IMPORT_PIECE_FILE = "/tmp/salim_import_piece.csv";
var IMPORT_ROWS_FILE = "/tmp/salim_import_rows.csv";

var loading = null;
var engine = null;
// By path: {size, mtime, tail} of the game's file as last copied.
var copies = new Map();
var waiting = [];
// The time of writing last given to a copy: each copy gets a later one, so that the reader sees
// it changed even within one second (the file system's stamps are of whole seconds) or under a
// clock that stands still.
var lastWritten = 0;

/**
 * Fetches and starts the records' program, once; resolves when it can be called. A failure
 * (offline before the worker kept it) lets the next call try again.
 * @returns {Promise<void>}
 */
export function loadRecordsEngine() {
  if (!loading) {
    var url = new URL(FACTORY, document.baseURI).href;
    // The WebAssembly is asked for at once, beside its glue rather than once the glue has come:
    // a round trip fewer on a slow line.
    var wasm = fetch(new URL(WASM, document.baseURI).href);
    /** @type {(error: unknown) => void} */
    var failed = function () {};
    var failure = new Promise(function (resolve, reject) {
      failed = reject;
    });
    var started = import(url).then(function (module) {
      return module.default({
        instantiateWasm: function (
          /** @type {WebAssembly.Imports} */ imports,
          /** @type {(instance: WebAssembly.Instance, module: WebAssembly.Module) => void} */ received
        ) {
          wasm
            .then(function (response) {
              if (!response.ok) {
                throw new Error("the records' program could not be fetched: " + response.status);
              }
              return response.arrayBuffer();
            })
            .then(function (bytes) {
              return WebAssembly.instantiate(bytes, imports);
            })
            .then(function (result) {
              received(result.instance, result.module);
            }, failed);
          return {};
        },
      });
    });
    loading = Promise.race([started, failure])
      .then(
        function (started) {
          engine = started;
        },
        function (error) {
          loading = null;
          throw error;
        }
      );
  }
  return loading;
}

function game() {
  return window.Module;
}

// Whether both the game (whose files hold the logs) and the records' program have started.
function ready() {
  var module = game();
  return Boolean(engine && module && module.calledRun && module.FS && module.salimLogPath);
}

function statOf(fs, path) {
  try {
    var stat = fs.stat(path);
    return {size: stat.size, mtime: Number(stat.mtime)};
  } catch (error) {
    return null;
  }
}

// The bytes of the file at `path` of `fs` from `from` to `to`.
function bytesOf(fs, path, from, to) {
  var bytes = new Uint8Array(to - from);
  var stream = fs.open(path, "r");
  try {
    fs.read(stream, bytes, 0, bytes.length, from);
  } finally {
    fs.close(stream);
  }
  return bytes;
}

function sameBytes(first, second) {
  if (first.length !== second.length) {
    return false;
  }
  for (var i = 0; i < first.length; i++) {
    if (first[i] !== second[i]) {
      return false;
    }
  }
  return true;
}

// Makes the copy of the game's file at `path` what the game's file holds.
function bringUp(from, path) {
  var own = engine.FS;
  var stat = statOf(from, path);
  var kept = copies.get(path);
  if (!stat) {
    if (kept) {
      copies.delete(path);
      try {
        own.unlink(path);
      } catch (error) {
        // Not there either.
      }
    }
    return;
  }
  var tail = bytesOf(from, path, Math.max(0, stat.size - TAIL_BYTES), stat.size);
  if (kept && kept.size === stat.size && kept.mtime === stat.mtime && sameBytes(kept.tail, tail)) {
    return;
  }
  var grown =
    kept &&
    stat.size > kept.size &&
    sameBytes(bytesOf(from, path, kept.size - kept.tail.length, kept.size), kept.tail);
  if (grown) {
    var added = bytesOf(from, path, kept.size, stat.size);
    var stream = own.open(path, "a");
    try {
      own.write(stream, added, 0, added.length);
    } finally {
      own.close(stream);
    }
  } else {
    own.writeFile(path, from.readFile(path));
  }
  lastWritten = Math.max(Date.now(), lastWritten + 1000);
  own.utime(path, lastWritten, lastWritten);
  copies.set(path, {size: stat.size, mtime: stat.mtime, tail: tail});
}

// Brings the copy of both logs up to date.
function bringLogsUp() {
  var module = game();
  var sessions = String(module.salimLogPath);
  var answers = engine.ccall("salim_records_use_logs", "string", ["string"], [sessions]);
  bringUp(module.FS, sessions);
  if (answers) {
    bringUp(module.FS, answers);
  }
}

function readSlices() {
  if (!engine.ccall("salim_records_read_logs", "number", ["number"], [SLICE_MS])) {
    setTimeout(readSlices, 0);
    return;
  }
  var then = waiting;
  waiting = [];
  then.forEach(function (call) {
    setTimeout(call, 0);
  });
}

// The weekly goal of the player whose logs the game reads.
function goal() {
  var current = players.current();
  return goalOf(current ? String(current.id) : "");
}

function call(name, texts) {
  try {
    bringLogsUp();
    return engine.ccall(
      name,
      "string",
      texts.map(function (text) {
        return typeof text === "number" ? "number" : "string";
      }),
      texts
    );
  } catch (error) {
    return "";
  }
}

export const recordsEngine = {
  ready: ready,
  // Calls `then` once the copy of the logs is read as they stand: at once, returning true,
  // when one slice reads the rest; otherwise in a later task, returning false.
  whenLogsRead: function (/** @type {() => void} */ then) {
    if (waiting.length > 0) {
      waiting.push(then);
      return false;
    }
    try {
      bringLogsUp();
    } catch (error) {
      // Read as they were; each call brings them up to date again.
    }
    if (engine.ccall("salim_records_read_logs", "number", ["number"], [SLICE_MS])) {
      then();
      return true;
    }
    waiting.push(then);
    setTimeout(readSlices, 0);
    return false;
  },
  // The records for 내 기록 as a JSON text ("" when they could not be made), of the days from
  // `from` to `to` ("YYYY-MM-DD", "" for open), with the range and the comparison of its first
  // and most recent games.
  salimRecordsJson: function () {
    return call("salim_records_json", ["", "", goal()]);
  },
  salimRecordsJsonFor: function (/** @type {string} */ from, /** @type {string} */ to) {
    return call("salim_records_json", [from || "", to || "", goal()]);
  },
  // The self-contained HTML report of the logs, as salimsem-report makes it on a computer, for
  // the days from `from` to `to` and headed by the player's `name` ("" for none); "" when it
  // could not be made.
  salimReportHtml: function () {
    return call("salim_records_report_html", ["", "", "", goal()]);
  },
  salimReportHtmlFor: function (/** @type {string} */ name, /** @type {string} */ from, /** @type {string} */ to) {
    return call("salim_records_report_html", [name || "", from || "", to || "", goal()]);
  },
  // What bringing in a log file would add, compared with the copy of the logs, for a file read
  // in pieces, which may be far larger than the program's memory should hold at once:
  // importBegin, then importKnow until it gives 0 (the logs learnt, a piece of them a call),
  // then importPiece for each piece of whole lines of the file, in order, and importFinish for
  // the outcome ({ok, file: "sessions" | "answers", sessionsAdded, answersAdded, message}). The
  // caller hands the pieces' rows to the log store, which writes them into the game's files and
  // tells the game; the copy takes them at the next call.
  importBegin: function () {
    try {
      bringLogsUp();
      try {
        engine.FS.mkdir("/tmp");
      } catch (error) {
        // The folder is there already.
      }
      return engine.ccall("salim_records_import_begin", "number", [], []) === 1;
    } catch (error) {
      return false;
    }
  },
  // Learns about `bytes` more of the logs; 1 while some are left, 0 once all are known, -1 when
  // the import has failed.
  importKnow: function (/** @type {number} */ bytes) {
    return engine.ccall("salim_records_import_know", "number", ["number"], [bytes]);
  },
  // The new rows of one piece (a Uint8Array of whole lines): {rows: Uint8Array or null, stop}
  // where `stop` says the file was refused or the import failed.
  importPiece: function (/** @type {Uint8Array} */ bytes) {
    try {
      engine.FS.writeFile(IMPORT_PIECE_FILE, bytes);
      var size = engine.ccall("salim_records_import_piece", "number", [], []);
      if (size < 0) {
        return {rows: null, stop: true};
      }
      return {rows: size > 0 ? engine.FS.readFile(IMPORT_ROWS_FILE) : null, stop: false};
    } catch (error) {
      console.error("salimsem: a piece of the file could not be compared with the logs: " + error);
      return {rows: null, stop: true};
    }
  },
  importFinish: function () {
    try {
      var text = engine.ccall("salim_records_import_finish", "string", [], []);
      [IMPORT_PIECE_FILE, IMPORT_ROWS_FILE].forEach(function (path) {
        try {
          engine.FS.unlink(path);
        } catch (error) {
          // Written over by the next import.
        }
      });
      return text ? JSON.parse(text) : null;
    } catch (error) {
      console.error("salimsem: the import could not be ended: " + error);
      return null;
    }
  },
};

// The page's tests and measurements reach the program as the page loaded it, on the game's
// `Module` beside the store (importing this module again would start a second copy).
game().salimRecordsEngine = recordsEngine;
