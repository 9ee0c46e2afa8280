// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Rows brought in from a file (기록 가져오기): stored in one transaction, a batch at a time, and
// taken into the view a share a turn, so that the page answers throughout.

import {changesOf, countChange, openDb, transactionOf} from "./log_db.js";
import {currentPlayer, keyText, newKey} from "./log_keys.js";
import {afterSwitch} from "./log_players.js";
import {askToPersist} from "./log_saving.js";
import {logOf, noteKey, notify, status, viewListeners} from "./log_state.js";

// Rows brought in from a file are put this many a turn, all in one transaction, and taken
// into this tab's view this many a turn, so that the page answers throughout.
var IMPORT_PUT_ROWS = 2000;

var IMPORT_VIEW_ROWS = 20000;

function nextTurn() {
  return new Promise(function (resolve) {
    setTimeout(resolve, 0);
  });
}

// Takes imported records into the log's view a share a turn; stops when the tab has turned
// to another player meanwhile, whose view they are not of.
function viewImported(log, records, owner) {
  var at = 0;
  function more() {
    if (currentPlayer() !== owner) {
      return Promise.resolve();
    }
    var end = Math.min(records.length, at + IMPORT_VIEW_ROWS);
    for (; at < end; at++) {
      log.rows.set(keyText(records[at].key), records[at]);
      noteKey(log, records[at].key);
    }
    return at < records.length ? nextTurn().then(more) : Promise.resolve();
  }
  return more();
}

// Stores rows brought in from a file (기록 가져오기) as new records of this tab, all in one
// transaction: resolves once it has committed, when the view holds them and its listeners
// have run; rejects when it failed, and then none of them is kept. `pieces` is a Uint8Array
// of complete rows (each ending CR LF, no header) or a list of them, as many megabytes as a
// file held. The transaction is fed a batch of rows at a time, the next when the last of the
// batch has been put, so that the page runs between them and a page closed part-way, like a
// failure, leaves nothing of it. `progress`, when given, hears the share stored so far.
export function importRows(name, pieces, progress) {
  var log;
  var parts;
  var total = 0;
  try {
    log = logOf(name);
    parts = (Array.isArray(pieces) ? pieces : [pieces])
      .map(function (piece) {
        return piece instanceof Uint8Array ? piece : new Uint8Array(piece);
      })
      .filter(function (piece) {
        return piece.length > 0;
      });
    parts.forEach(function (piece) {
      if (piece[piece.length - 1] !== 10) {
        throw new Error("the rows must end their lines");
      }
      total += piece.length;
    });
  } catch (error) {
    return Promise.reject(error);
  }
  if (parts.length === 0) {
    return Promise.resolve();
  }
  var records = [];
  var owner;
  return afterSwitch()
    .then(function () {
      owner = currentPlayer();
      return openDb(log);
    })
    .then(function (database) {
      return new Promise(function (resolve, reject) {
        var transaction = transactionOf(log, database, "readwrite");
        var store = transaction.objectStore(log.store);
        var before = countChange(log);
        var part = 0;
        var offset = 0;
        var stored = 0;
        function putBatch() {
          var last = null;
          for (var n = 0; n < IMPORT_PUT_ROWS && part < parts.length; n++) {
            var bytes = parts[part];
            var end = bytes.indexOf(10, offset) + 1;
            // Under the keys of the player this tab has once any change of player is done.
            var record = {key: newKey(), bytes: bytes.slice(offset, end)};
            last = store.put(record.bytes, record.key);
            records.push(record);
            stored += end - offset;
            offset = end;
            if (offset >= bytes.length) {
              part += 1;
              offset = 0;
            }
          }
          if (progress) {
            progress(stored / total);
          }
          if (part < parts.length && last) {
            last.addEventListener("success", putBatch);
          }
        }
        try {
          putBatch();
        } catch (error) {
          transaction.abort();
        }
        transaction.oncomplete = function () {
          // The view takes the rows brought in (viewImported); the other tabs read them at
          // their next save.
          var unchanged = before !== null && changesOf(log) === before;
          var after = countChange(log);
          log.seen = unchanged ? after : null;
          resolve();
        };
        transaction.onabort = function () {
          reject(transaction.error || new Error("the rows were not stored"));
        };
        transaction.onerror = function (event) {
          // The abort that follows is what is reported.
          event.preventDefault();
        };
      });
    })
    .then(function () {
      return viewImported(log, records, owner);
    })
    .then(function () {
      status.saves += 1;
      notify(viewListeners);
      askToPersist();
      // The game has read the logs again; what the caller does next (내 기록 drawn anew)
      // is a task of its own.
      return nextTurn();
    });
}
