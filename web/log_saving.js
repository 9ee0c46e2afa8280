// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Saving the log store's changes: one transaction at a time for each log, a failed one kept
// pending and tried again, and the failing state the title menu tells of while it lasts.

import {changesOf, countChange, load, openDb, transactionOf, readAll, takeStored} from "./log_db.js";
import {LOG_NAMES, eachLog, logs, notify, setFailing, status, statusListeners} from "./log_state.js";

// A save that fails is tried again after 1 s, 2 s, 4 s … and at most every half minute; a new
// row tries at once.
var RETRY_FIRST_MS = 1000;

var RETRY_LAST_MS = 30000;

// A transaction that neither completes nor aborts in this time is taken as failed.
var SAVE_STUCK_MS = 20000;

// A store that has not answered in this time lets the game start without it; it is still
// read when it answers.
var LOAD_WAIT_MS = 5000;

// One transaction with every pending change of a log; resolves with the changes it stored
// and the whole store as it then stood, rejects when it failed or aborted.
function writePending(log, database, atOnce) {
  return new Promise(function (resolve, reject) {
    var batch = Array.from(log.pending.entries());
    var transaction = transactionOf(log, database, "readwrite");
    var store = transaction.objectStore(log.store);
    var result = {batch: batch};
    var others = log.seen === null || changesOf(log) !== log.seen;
    if (!atOnce) {
      result.before = countChange(log);
    }
    batch.forEach(function (entry) {
      var change = entry[1];
      if (change.put) {
        store.put(change.bytes, change.key);
      } else {
        store.delete(change.key);
      }
    });
    if (!atOnce && others) {
      // The same transaction reads what the other tabs have stored, for this tab's view.
      result.read = readAll(store);
    }
    transaction.oncomplete = function () {
      resolve(result);
    };
    transaction.onabort = function () {
      reject(transaction.error || new Error("the save was aborted"));
    };
    if (atOnce && typeof transaction.commit === "function") {
      transaction.commit();
    }
  });
}

function confirm(log, batch) {
  var finished = false;
  batch.forEach(function (entry) {
    if (log.pending.get(entry[0]) === entry[1]) {
      log.pending.delete(entry[0]);
    }
    finished = finished || (entry[1].put && !entry[1].provisional);
  });
  return finished;
}

function scheduleRetry(log) {
  if (log.retryTimer !== null || log.pending.size === 0) {
    return;
  }
  var delay = Math.min(RETRY_LAST_MS, RETRY_FIRST_MS * Math.pow(2, Math.min(log.failures - 1, 10)));
  log.retryTimer = setTimeout(function () {
    log.retryTimer = null;
    flushLog(log);
  }, delay);
}

// Stores every pending change of a log; one save at a time, and one more when a change came
// in during a save. A failed save is known, kept pending and tried again, and never holds up
// a later one.
export function flushLog(log) {
  if (log.retryTimer !== null) {
    clearTimeout(log.retryTimer);
    log.retryTimer = null;
  }
  if (log.pending.size === 0) {
    return;
  }
  if (log.inFlight) {
    log.again = true;
    return;
  }
  log.inFlight = true;
  var thisAttempt = ++log.attempt;
  var settled = false;
  var stuck = setTimeout(function () {
    done(new Error("the save did not finish"));
  }, SAVE_STUCK_MS);
  function done(error, result) {
    if (settled || thisAttempt !== log.attempt) {
      return;
    }
    settled = true;
    clearTimeout(stuck);
    log.inFlight = false;
    if (error) {
      log.failures += 1;
      log.again = false;
      setFailing(log, true);
      scheduleRetry(log);
      notify(statusListeners);
      return;
    }
    log.failures = 0;
    status.saves += 1;
    var finished = confirm(log, result.batch);
    takeStored(log, result.read);
    // Counted again after the transaction, for the tabs that looked in the meantime. This
    // tab's view holds every stored row as of its count unless another tab counted a change
    // while the save was under way.
    var unchanged = result.before !== null && changesOf(log) === result.before;
    var after = countChange(log);
    log.seen = unchanged ? after : null;
    setFailing(log, false);
    notify(statusListeners);
    if (finished) {
      askToPersist();
    }
    if (log.again || log.pending.size > 0) {
      log.again = false;
      flushLog(log);
    }
  }
  openDb(log)
    .then(function (database) {
      return writePending(log, database, false);
    })
    .then(
      function (result) {
        done(null, result);
      },
      function (error) {
        done(error || new Error("the save failed"));
      }
    );
}

export function flush() {
  eachLog(flushLog);
}

// The same for a page that may be gone before any answer comes back: every pending change
// goes into a transaction at once, committed without waiting. Storing the same records
// again under the same keys is harmless, so a save already under way does not matter.
function flushNowLog(log) {
  if (log.pending.size === 0) {
    return;
  }
  if (!log.db) {
    flushLog(log);
    return;
  }
  // The other tabs read this save's rows at their next save.
  countChange(log);
  log.seen = null;
  writePending(log, log.db, true).then(
    function (result) {
      status.saves += 1;
      if (confirm(log, result.batch)) {
        askToPersist();
      }
      notify(statusListeners);
    },
    function () {
      log.failures += 1;
      setFailing(log, true);
      scheduleRetry(log);
    }
  );
}

export function flushNow() {
  eachLog(flushNowLog);
}

var askedToPersist = false;

function readPersisted() {
  if (navigator.storage && typeof navigator.storage.persisted === "function") {
    navigator.storage.persisted().then(
      function (persisted) {
        status.persisted = persisted;
        notify(statusListeners);
      },
      function () {}
    );
  }
}

// Asked once a session has been stored: the browser may then keep the site's storage through
// a shortage of space and, where it deletes the data of sites not visited for a while, keep
// it too.
export function askToPersist() {
  if (askedToPersist || status.persisted === true) {
    return;
  }
  askedToPersist = true;
  if (navigator.storage && typeof navigator.storage.persist === "function") {
    navigator.storage.persist().then(
      function (persisted) {
        status.persisted = persisted;
        notify(statusListeners);
      },
      function () {}
    );
  }
}

// Reads a log for the first time; resolves once it has been read or could not be, and then
// goes on trying by itself.
function startLog(log) {
  return load(log).then(
    function () {
      log.loaded = true;
      notify(statusListeners);
      flushLog(log);
    },
    function () {
      // Nothing stored can be shown; new rows are still saved, and saving never overwrites.
      setFailing(log, true);
      log.loadRetryTimer = setTimeout(function () {
        retryLoad(log);
      }, RETRY_FIRST_MS);
    }
  );
}

// Each log is read on its own; the game waits for both, but no longer than LOAD_WAIT_MS.
export const ready = new Promise(function (resolve) {
  var waited = setTimeout(resolve, LOAD_WAIT_MS);
  function loaded() {
    clearTimeout(waited);
    resolve();
  }
  if (typeof indexedDB === "undefined") {
    eachLog(function (log) {
      setFailing(log, true);
    });
    loaded();
    return;
  }
  readPersisted();
  Promise.all(
    LOG_NAMES.map(function (name) {
      return startLog(logs[name]);
    })
  ).then(loaded);
});

// Reads a stored log again after the first reading failed, until one succeeds.
function retryLoad(log) {
  if (log.loadRetryTimer !== null) {
    clearTimeout(log.loadRetryTimer);
    log.loadRetryTimer = null;
  }
  if (log.loaded || log.loadingAgain) {
    return;
  }
  log.loadingAgain = true;
  load(log).then(
    function () {
      log.loadingAgain = false;
      log.loaded = true;
      setFailing(log, log.pending.size > 0 && log.failures > 0);
      notify(statusListeners);
      flushLog(log);
    },
    function () {
      log.loadingAgain = false;
      if (!log.loaded && log.loadRetryTimer === null) {
        log.loadRetryTimer = setTimeout(function () {
          retryLoad(log);
        }, RETRY_LAST_MS);
      }
    }
  );
}
