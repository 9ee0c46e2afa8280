// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Where earlier versions kept the session log, Emscripten's IDBFS, and how it is carried over:
// it is read on every start and never changed; what it holds that no record carried before does
// is stored as one record under a key that sorts before every row of this version.

import {concat, lineText, lines, startsWith} from "./log_bytes.js";
import {headerBytes} from "./log_state.js";

// Where earlier versions kept the log: Emscripten's IDBFS, one database per mounted folder,
// each file one record under its path.
export const LEGACY_DB_NAME = "/session_logs";

var LEGACY_STORE = "FILE_DATA";

var LEGACY_FILE = "/session_logs/torvek_68_salimsem_sessions.csv";

// Records carried over from there sort before every row of this version (whose keys start
// with a time), in the order of the old file: [0, LEGACY_TAB, where the part began].
var LEGACY_TAB = "idbfs";

// The log file that an earlier version kept, or null when there is none. Opening a database
// that does not exist would create it, so that is looked at first, or the creation undone.
export function readLegacyLog() {
  var exists =
    typeof indexedDB.databases === "function"
      ? indexedDB.databases().then(
          function (list) {
            return list.some(function (entry) {
              return entry.name === LEGACY_DB_NAME;
            });
          },
          function () {
            return true;
          }
        )
      : Promise.resolve(true);
  return exists.then(function (found) {
    if (!found) {
      return null;
    }
    return new Promise(function (resolve) {
      var request = indexedDB.open(LEGACY_DB_NAME);
      request.onupgradeneeded = function () {
        request.transaction.abort();
      };
      request.onerror = function (event) {
        event.preventDefault();
        resolve(null);
      };
      request.onsuccess = function () {
        var legacy = request.result;
        if (!legacy.objectStoreNames.contains(LEGACY_STORE)) {
          legacy.close();
          resolve(null);
          return;
        }
        var read = legacy.transaction(LEGACY_STORE, "readonly").objectStore(LEGACY_STORE).get(LEGACY_FILE);
        read.onsuccess = function () {
          var entry = read.result;
          legacy.close();
          resolve(entry && entry.contents ? new Uint8Array(entry.contents) : null);
        };
        read.onerror = function (event) {
          event.preventDefault();
          legacy.close();
          resolve(null);
        };
      };
    });
  });
}

// The earlier version's lines that are not among the records carried over before: all of
// them the first time, and afterwards whatever a tab of the earlier version, still open,
// has written since.
function legacyPartToCarry(legacy, carried) {
  var body = startsWith(legacy, headerBytes) ? legacy.subarray(headerBytes.length) : legacy;
  var counts = new Map();
  carried.forEach(function (part) {
    lines(part).forEach(function (line) {
      var text = lineText(line);
      counts.set(text, (counts.get(text) || 0) + 1);
    });
  });
  var missing = lines(body).filter(function (line) {
    var text = lineText(line);
    var count = counts.get(text) || 0;
    if (count > 0) {
      counts.set(text, count - 1);
      return false;
    }
    return true;
  });
  return concat(missing);
}

function legacyRange() {
  return IDBKeyRange.bound([0, LEGACY_TAB, -Infinity], [0, LEGACY_TAB, Infinity]);
}

// Stores in `store` (the session log's, in a read-write transaction) what the earlier version's
// log file `legacy` holds that no record carried before does; then calls `then`.
export function carryLegacy(store, legacy, then) {
  var carriedValues = store.getAll(legacyRange());
  carriedValues.onsuccess = function () {
    var carried = carriedValues.result.map(function (value) {
      return new Uint8Array(value);
    });
    var part = legacyPartToCarry(legacy, carried);
    if (part.length > 0) {
      var offset = carried.reduce(function (sum, value) {
        return sum + value.length;
      }, 0);
      store.put(part, [0, LEGACY_TAB, offset]);
    }
    then();
  };
}
