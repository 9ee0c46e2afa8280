// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The log store's databases: opening them, reading every record of this tab's player into the
// view, and the counts of changes by which a tab knows that no other has written since.

import {sameBytes} from "./log_bytes.js";
import {carryLegacy, readLegacyLog} from "./log_legacy.js";
import {currentPlayer, keyText, ownerOf, rangeOf, tab} from "./log_keys.js";
import {LOG_NAMES, logs, noteKey, notify, viewListeners} from "./log_state.js";

// Both databases stay at version 1: a version change would shut out tabs of earlier versions.
var DB_VERSION = 1;

// Every tab counts its changes of a log's rows in localStorage, once before its transaction
// and once after it has completed. A save that finds the count it left last time knows that
// no other tab has stored or deleted rows since, and need not read back years of rows to
// learn it; a count that moved, or none to be had, reads them all, as every save once did.
// (A tab of an earlier version counts nothing: its rows join this tab's view when it loads.)
function changesKeyOf(log) {
  return "salimsem.changes." + log.store + "." + log.dbName;
}

export function changesOf(log) {
  try {
    return window.localStorage.getItem(changesKeyOf(log));
  } catch (error) {
    return null;
  }
}

// Counts a change of the log's rows; returns the count as this tab left it.
export function countChange(log) {
  try {
    // The tab's own name keeps two tabs' counts apart.
    var next = (parseInt(window.localStorage.getItem(changesKeyOf(log)), 10) || 0) + 1 + ":" + tab;
    window.localStorage.setItem(changesKeyOf(log), next);
    return next;
  } catch (error) {
    return null;
  }
}

export function openDb(log) {
  if (log.db) {
    return Promise.resolve(log.db);
  }
  if (log.opening) {
    return log.opening;
  }
  log.opening = new Promise(function (resolve, reject) {
    var request;
    try {
      request = indexedDB.open(log.dbName, DB_VERSION);
    } catch (error) {
      reject(error);
      return;
    }
    request.onupgradeneeded = function () {
      var creating = request.result;
      if (!creating.objectStoreNames.contains(log.store)) {
        creating.createObjectStore(log.store);
      }
    };
    request.onsuccess = function () {
      var opened = request.result;
      // A later version of the page that needs the database changed asks this one to let go.
      opened.onversionchange = function () {
        opened.close();
        if (log.db === opened) {
          log.db = null;
        }
      };
      opened.onclose = function () {
        if (log.db === opened) {
          log.db = null;
        }
      };
      log.db = opened;
      resolve(opened);
    };
    request.onerror = function () {
      reject(request.error || new Error("the log store could not be opened"));
    };
    request.onblocked = function () {
      reject(new Error("the log store is held by another version of the page"));
    };
  }).then(
    function (opened) {
      log.opening = null;
      return opened;
    },
    function (error) {
      log.opening = null;
      throw error;
    }
  );
  return log.opening;
}

// A transaction on the log's store, or an exception when its connection was closed under us
// (the next attempt opens it again).
export function transactionOf(log, database, mode) {
  try {
    return database.transaction(log.store, mode);
  } catch (error) {
    if (log.db === database) {
      log.db = null;
    }
    throw error;
  }
}

// A transaction on one log's store that resolves with what `work(store)` returns once it has
// completed.
export function inStore(log, mode, work) {
  return openDb(log).then(function (database) {
    return new Promise(function (resolve, reject) {
      var transaction = transactionOf(log, database, mode);
      var result = work(transaction.objectStore(log.store));
      transaction.oncomplete = function () {
        resolve(result);
      };
      transaction.onabort = function () {
        reject(transaction.error || new Error("the log store did not answer"));
      };
    });
  });
}

// Makes this tab's view of a log from the records read from its store.
export function takeStored(log, read) {
  // A reading made for the player this tab had before is of no use now.
  if (!read || !read.keys || !read.values || read.owner !== currentPlayer()) {
    return;
  }
  var next = new Map();
  read.keys.forEach(function (key, index) {
    var text = keyText(key);
    if (!log.takenBack.has(text)) {
      next.set(text, {key: key, bytes: new Uint8Array(read.values[index])});
    }
  });
  log.pending.forEach(function (change, text) {
    if (ownerOf(change.key) !== currentPlayer()) {
      return;
    }
    if (change.put) {
      next.set(text, {key: change.key, bytes: change.bytes});
    } else {
      next.delete(text);
    }
  });
  log.greatest = null;
  next.forEach(function (row) {
    noteKey(log, row.key);
  });
  var changed = next.size !== log.rows.size;
  if (!changed) {
    next.forEach(function (row, text) {
      // A provisional row is rewritten under its key, often at the same length.
      changed = changed || !sameBytes(log.rows.get(text), row);
    });
  }
  log.rows = next;
  if (changed) {
    notify(viewListeners);
  }
}

// Asks for every record of this tab's player in `store`; the answers land in the returned
// object when the requests succeed.
export function readAll(store) {
  var read = {owner: currentPlayer()};
  var keys = store.getAllKeys(rangeOf(currentPlayer()));
  var values = store.getAll(rangeOf(currentPlayer()));
  keys.onsuccess = function () {
    read.keys = keys.result;
  };
  values.onsuccess = function () {
    read.values = values.result;
  };
  return read;
}

// Reads every record of a log, for the first player's session log carrying over the earlier
// version's log in the same transaction, so that two tabs starting at once carry the same
// part under the same key.
export function load(log) {
  var legacyLog = log.carriesLegacy && !currentPlayer() ? readLegacyLog() : Promise.resolve(null);
  return Promise.all([openDb(log), legacyLog])
    .then(function (opened) {
      var database = opened[0];
      var legacy = opened[1];
      return new Promise(function (resolve, reject) {
        var count = changesOf(log);
        var transaction = transactionOf(log, database, legacy ? "readwrite" : "readonly");
        var store = transaction.objectStore(log.store);
        var result = null;
        transaction.oncomplete = function () {
          if (result) {
            result.count = legacy ? null : count;
          }
          resolve(result);
        };
        transaction.onabort = function () {
          reject(transaction.error || new Error("the log store could not be read"));
        };
        if (!legacy) {
          result = readAll(store);
          return;
        }
        carryLegacy(store, legacy, function () {
          result = readAll(store);
        });
      });
    })
    .then(function (result) {
      takeStored(log, result);
      if (result && result.owner === currentPlayer()) {
        log.seen = result.count;
      }
    });
}

// Reads a store again for this tab's view, when it has changed under another tab.
function refreshLog(log) {
  if (!log.loaded) {
    return Promise.resolve();
  }
  return openDb(log)
    .then(function (database) {
      return new Promise(function (resolve, reject) {
        var transaction = transactionOf(log, database, "readonly");
        var read = readAll(transaction.objectStore(log.store));
        transaction.oncomplete = function () {
          takeStored(log, read);
          resolve();
        };
        transaction.onabort = function () {
          reject(transaction.error);
        };
      });
    })
    .catch(function () {
      // The view this tab has stays as it is.
    });
}

export function refresh() {
  return Promise.all(
    LOG_NAMES.map(function (name) {
      return refreshLog(logs[name]);
    })
  ).then(function () {});
}
