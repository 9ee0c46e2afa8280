// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The session log's place in the browser, and the answer log's beside it: every row of a log is
// one record of its own in IndexedDB, under a key that no other tab can make (the time the row
// was written, the tab that wrote it and a number within the tab), and the log file is made from
// all of them in key order. A tab only ever adds its own records and rewrites or takes back its
// own provisional one, so any number of tabs can finish sessions in any order and none can
// overwrite or delete what another wrote; a save that is tried again puts the same records
// under the same keys, so it can never store a row twice. No lock between tabs is needed, and
// no tab ever holds a copy of the whole log that could be written back over a newer one.
//
// Each player of the device (players.js) has rows of their own in the same stores, and a tab
// reads and writes those of its player alone. The first player's keys are the ones above, as
// earlier versions made them, so their records and a single player's stay exactly as they
// were; every other player's keys start with that player's id ([id, time, tab, number]), a
// string, which IndexedDB sorts after every number, so each player's rows are one range of
// keys. Two tabs playing as two players write under different keys and never meet.
//
// Each log has a database of its own. The session rows stay in the database "salimsem-log" at
// version 1, store "rows", exactly as earlier versions of the page made and use it: changing
// that database's version would close it under a tab of an earlier version still open, which
// could then save nothing more. The answer rows are in "salimsem-answers", which those versions
// never open. Each database is opened, read, saved to and tried again on its own, so that one
// that fails holds up nothing of the other.
//
// It starts with the page, before the game, so that 기록 내려받기 can offer the log at once.
// The game's half (web_main.js) gives it the rows the game writes and shows the logs to the
// game as its log files. A log kept by an earlier version of the page (Emscripten's IndexedDB
// file system) is read and carried over on every start; it is never changed or deleted.
"use strict";

(function () {
  // Both databases stay at version 1: a version change would shut out tabs of earlier versions.
  var DB_VERSION = 1;
  // The logs' header lines, as the game writes them at the top of a new log file.
  var HEADER =
    "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,correct_actions," +
    "wrong_actions,hints_used,restarts,score\r\n";
  var ANSWER_HEADER =
    "game,session_started_at,level,question,kind,correct,chosen_option,correct_option,answer_ms\r\n";
  // Where earlier versions kept the log: Emscripten's IDBFS, one database per mounted folder,
  // each file one record under its path.
  var LEGACY_DB_NAME = "/session_logs";
  var LEGACY_STORE = "FILE_DATA";
  var LEGACY_FILE = "/session_logs/torvek_68_salimsem_sessions.csv";
  // Records carried over from there sort before every row of this version (whose keys start
  // with a time), in the order of the old file: [0, LEGACY_TAB, where the part began].
  var LEGACY_TAB = "idbfs";
  // A save that fails is tried again after 1 s, 2 s, 4 s … and at most every half minute; a new
  // row tries at once.
  var RETRY_FIRST_MS = 1000;
  var RETRY_LAST_MS = 30000;
  // A transaction that neither completes nor aborts in this time is taken as failed.
  var SAVE_STUCK_MS = 20000;
  // A store that has not answered in this time lets the game start without it; it is still
  // read when it answers.
  var LOAD_WAIT_MS = 5000;
  // Rows brought in from a file are put this many a turn, all in one transaction, and taken
  // into this tab's view this many a turn, so that the page answers throughout.
  var IMPORT_PUT_ROWS = 2000;
  var IMPORT_VIEW_ROWS = 20000;

  var TEXTS = {
    failing:
      "기록을 이 브라우저에 저장하지 못하고 있습니다. 계속 다시 저장해 보고 있으니 게임은 그대로 하셔도 됩니다. " +
      "기록 내려받기를 누르면 지금까지의 기록을 파일로 받아 둘 수 있습니다.",
    kept: "이 브라우저는 기록을 지우지 않고 보관합니다. 기록 내려받기로 파일을 받아 두면 더 안심할 수 있습니다.",
    mayBeCleared:
      "브라우저는 저장 공간이 모자라거나 오랫동안 찾지 않으면 기록을 지울 수도 있습니다. " +
      "게임을 홈 화면에 추가해 두거나, 가끔 기록 내려받기로 파일을 받아 두면 안전합니다.",
  };

  var encoder = new TextEncoder();
  var headerBytes = encoder.encode(HEADER);
  var tab = Date.now().toString(36) + "-" + Math.random().toString(36).slice(2, 10);
  var sequence = 0;
  // The player whose rows this tab reads and writes ("" for the first player).
  var player = window.salimPlayers ? window.salimPlayers.current().id : "";

  // One log with its database and everything about saving to it.
  function makeLog(dbName, storeName, header, carriesLegacy) {
    return {
      dbName: dbName,
      store: storeName,
      header: header,
      // Whether the earlier version's IDBFS file is carried over into it.
      carriesLegacy: carriesLegacy,
      // The log as this tab knows it: every stored record it has read, with its own rows that
      // are not saved yet, less the rows it has taken back. Key text -> {key, bytes}.
      rows: new Map(),
      // Changes not yet confirmed by a completed transaction, in the order they were made,
      // under the key text: {put, key, bytes, provisional}.
      pending: new Map(),
      // This tab's rows that were taken back; an older read must not bring them back.
      takenBack: new Set(),
      // The count of changes (changesOf) when this tab's view last held every stored row, or
      // null: the next save reads them all.
      seen: null,
      // No row of the view sorts after this key (isLast); it may name a row taken back since.
      greatest: null,
      db: null,
      opening: null,
      loaded: false, // the stored log has been read
      failing: false, // the last save or the reading failed; it is being tried again
      loadRetryTimer: null,
      loadingAgain: false,
      inFlight: false,
      again: false,
      attempt: 0,
      retryTimer: null,
      failures: 0,
    };
  }

  // The two logs, by the names the page and the game use for them.
  var logs = {
    sessions: makeLog("salimsem-log", "rows", headerBytes, true),
    answers: makeLog("salimsem-answers", "answers", encoder.encode(ANSWER_HEADER), false),
  };
  var LOG_NAMES = ["sessions", "answers"];
  var provisionalKey = null;
  var askedToPersist = false;
  var viewListeners = [];
  var statusListeners = [];

  var status = {
    persisted: null, // whether the browser keeps the site's storage for good (null: unknown)
    saves: 0, // completed saves, for the page's tests
  };

  function eachLog(action) {
    LOG_NAMES.forEach(function (name) {
      action(logs[name]);
    });
  }

  function someLog(test) {
    return LOG_NAMES.some(function (name) {
      return test(logs[name]);
    });
  }

  function isFailing() {
    return someLog(function (log) {
      return log.failing;
    });
  }

  function isLoaded() {
    return !someLog(function (log) {
      return !log.loaded;
    });
  }

  function newKey() {
    var key = [Date.now(), tab, sequence++];
    return player ? [player].concat(key) : key;
  }

  // Every tab counts its changes of a log's rows in localStorage, once before its transaction
  // and once after it has completed. A save that finds the count it left last time knows that
  // no other tab has stored or deleted rows since, and need not read back years of rows to
  // learn it; a count that moved, or none to be had, reads them all, as every save once did.
  // (A tab of an earlier version counts nothing: its rows join this tab's view when it loads.)
  function changesKeyOf(log) {
    return "salimsem.changes." + log.store + "." + log.dbName;
  }

  function changesOf(log) {
    try {
      return window.localStorage.getItem(changesKeyOf(log));
    } catch (error) {
      return null;
    }
  }

  // Counts a change of the log's rows; returns the count as this tab left it.
  function countChange(log) {
    try {
      // The tab's own name keeps two tabs' counts apart.
      var next = (parseInt(window.localStorage.getItem(changesKeyOf(log)), 10) || 0) + 1 + ":" + tab;
      window.localStorage.setItem(changesKeyOf(log), next);
      return next;
    } catch (error) {
      return null;
    }
  }

  function ownerOf(key) {
    return typeof key[0] === "string" ? key[0] : "";
  }

  // Every key of one player's rows.
  function rangeOf(id) {
    return id ? IDBKeyRange.bound([id], [id, []]) : IDBKeyRange.upperBound([""], true);
  }

  function keyText(key) {
    return JSON.stringify(key);
  }

  // One of the two logs by its name; "sessions" when none is given.
  function logOf(name) {
    var which = name === undefined || name === null ? "sessions" : name;
    if (LOG_NAMES.indexOf(which) < 0) {
      throw new Error("no such log: " + name);
    }
    return logs[which];
  }

  function compareKeys(a, b) {
    for (var i = 0; i < a.length; i++) {
      if (a[i] !== b[i]) {
        return a[i] < b[i] ? -1 : 1;
      }
    }
    return 0;
  }

  function concat(parts) {
    var length = parts.reduce(function (sum, part) {
      return sum + part.length;
    }, 0);
    var out = new Uint8Array(length);
    var at = 0;
    parts.forEach(function (part) {
      out.set(part, at);
      at += part.length;
    });
    return out;
  }

  function startsWith(bytes, prefix) {
    if (bytes.length < prefix.length) {
      return false;
    }
    for (var i = 0; i < prefix.length; i++) {
      if (bytes[i] !== prefix[i]) {
        return false;
      }
    }
    return true;
  }

  // The lines of a text, each with its line end; the last may have none.
  function lines(bytes) {
    var out = [];
    var start = 0;
    for (var i = 0; i < bytes.length; i++) {
      if (bytes[i] === 10) {
        out.push(bytes.subarray(start, i + 1));
        start = i + 1;
      }
    }
    if (start < bytes.length) {
      out.push(bytes.subarray(start));
    }
    return out;
  }

  function lineText(line) {
    return Array.prototype.join.call(line, ",");
  }

  function notify(listeners) {
    listeners.forEach(function (listener) {
      try {
        listener();
      } catch (error) {
        // One listener's fault must not stop the others or the store.
      }
    });
  }

  function setFailing(log, failing) {
    var before = isFailing();
    log.failing = failing;
    if (isFailing() !== before) {
      notify(statusListeners);
    }
  }

  // ---- The databases --------------------------------------------------------------------------

  function openDb(log) {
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
  function transactionOf(log, database, mode) {
    try {
      return database.transaction(log.store, mode);
    } catch (error) {
      if (log.db === database) {
        log.db = null;
      }
      throw error;
    }
  }

  // The log file that an earlier version kept, or null when there is none. Opening a database
  // that does not exist would create it, so that is looked at first, or the creation undone.
  function readLegacyLog() {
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

  // Makes this tab's view of a log from the records read from its store.
  function takeStored(log, read) {
    // A reading made for the player this tab had before is of no use now.
    if (!read || !read.keys || !read.values || read.owner !== player) {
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
      if (ownerOf(change.key) !== player) {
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

  function sameBytes(known, row) {
    if (!known || known.bytes.length !== row.bytes.length) {
      return false;
    }
    for (var i = 0; i < row.bytes.length; i++) {
      if (known.bytes[i] !== row.bytes[i]) {
        return false;
      }
    }
    return true;
  }

  // Asks for every record of this tab's player in `store`; the answers land in the returned
  // object when the requests succeed.
  function readAll(store) {
    var read = {owner: player};
    var keys = store.getAllKeys(rangeOf(player));
    var values = store.getAll(rangeOf(player));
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
  function load(log) {
    var legacyLog = log.carriesLegacy && !player ? readLegacyLog() : Promise.resolve(null);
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
            result = readAll(store);
          };
        });
      })
      .then(function (result) {
        takeStored(log, result);
        if (result && result.owner === player) {
          log.seen = result.count;
        }
      });
  }

  // ---- Saving ---------------------------------------------------------------------------------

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
  function flushLog(log) {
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

  function flush() {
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

  function flushNow() {
    eachLog(flushNowLog);
  }

  // ---- Keeping the records for good -------------------------------------------------------------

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
  function askToPersist() {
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

  // ---- The page's and the game's use ------------------------------------------------------------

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
  var ready = new Promise(function (resolve) {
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

  function refresh() {
    return Promise.all(
      LOG_NAMES.map(function (name) {
        return refreshLog(logs[name]);
      })
    ).then(function () {});
  }

  // A log file ("sessions", the default, or "answers") made from the records: the header line,
  // then each row in key order, each ending its line; null when there are no rows.
  function noteKey(log, key) {
    if (log.greatest === null || compareKeys(log.greatest, key) < 0) {
      log.greatest = key;
    }
  }

  // Whether the row under `key` comes last in the log's file, so that rows the game appended
  // there stand where the view puts them.
  function isLast(key, name) {
    var log = logOf(name);
    return log.greatest !== null && compareKeys(log.greatest, key) === 0;
  }

  function csvBytes(name) {
    var log = logOf(name);
    return csvOf(log, Array.from(log.rows.values()));
  }

  function csvOf(log, rows) {
    if (rows.length === 0) {
      return null;
    }
    var sorted = rows.sort(function (a, b) {
      return compareKeys(a.key, b.key);
    });
    var parts = [log.header];
    sorted.forEach(function (row) {
      parts.push(row.bytes);
      // A row cut short in an earlier version's file must not swallow the next one.
      if (row.bytes.length > 0 && row.bytes[row.bytes.length - 1] !== 10) {
        parts.push(encoder.encode("\r\n"));
      }
    });
    return concat(parts);
  }

  // Adds the game's rows (the bytes it appended to a log, "sessions" by default or "answers")
  // as one record of this tab; `provisional` for the row of a session that is still open,
  // which this tab may take back.
  function add(bytes, provisional, name) {
    var log = logOf(name);
    var key = newKey();
    var text = keyText(key);
    var copy = new Uint8Array(bytes);
    log.rows.set(text, {key: key, bytes: copy});
    noteKey(log, key);
    log.pending.set(text, {put: true, key: key, bytes: copy, provisional: Boolean(provisional)});
    if (provisional) {
      provisionalKey = {log: log, key: key};
    }
    return key;
  }

  // Keeps this tab's provisional row as it is, for good: no later row takes it back.
  function keepProvisional() {
    provisionalKey = null;
  }

  // Puts the session's next row (the bytes the game appended to the session log) in the place of
  // this tab's provisional row, under its key: one put, which a save stores whole or not at all,
  // for a page being left. Taking the row back and adding the new one would be a delete and a
  // put, and WebKit, for a transaction committed in pagehide, stores the delete and drops the
  // put, so the session lost its row. `provisional` when the new row is provisional too.
  // Without a provisional row of this player, as takeBack and add.
  function replaceProvisional(bytes, provisional) {
    if (provisionalKey === null || ownerOf(provisionalKey.key) !== player) {
      takeBack();
      return add(bytes, provisional);
    }
    var log = provisionalKey.log;
    var key = provisionalKey.key;
    var text = keyText(key);
    var copy = new Uint8Array(bytes);
    log.rows.set(text, {key: key, bytes: copy});
    log.pending.set(text, {put: true, key: key, bytes: copy, provisional: Boolean(provisional)});
    if (!provisional) {
      provisionalKey = null;
    }
    return key;
  }

  // Takes this tab's provisional row back out of its log; false when it has none.
  function takeBack() {
    if (provisionalKey === null) {
      return false;
    }
    var log = provisionalKey.log;
    var key = provisionalKey.key;
    var text = keyText(key);
    provisionalKey = null;
    log.rows.delete(text);
    log.takenBack.add(text);
    log.pending.set(text, {put: false, key: key});
    return true;
  }

  // Complete rows (each ending CR LF, no header) as the records they are stored as, one a row.
  function splitRows(bytes) {
    var parts = lines(bytes);
    if (parts.length > 0) {
      var last = parts[parts.length - 1];
      if (last[last.length - 1] !== 10) {
        throw new Error("the rows must end their lines");
      }
    }
    return parts;
  }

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
      if (player !== owner) {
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
  function importRows(name, pieces, progress) {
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
    return switched
      .then(function () {
        owner = player;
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

  // ---- Players ------------------------------------------------------------------------------

  // Settles once the stored logs have been read for the player this tab last turned to.
  var switched = ready;
  var switching = false;

  // Turns this tab to another player's rows (at the title, with no session open): the logs are
  // read again for them, and the game is told once they have been, as for another tab's rows.
  function usePlayer(id) {
    switched = switched.then(function () {
      if (id === player) {
        return;
      }
      player = id;
      switching = true;
      eachLog(function (log) {
        log.rows = new Map();
        log.greatest = null;
      });
      return Promise.all(
        LOG_NAMES.map(function (name) {
          return logs[name].loaded ? load(logs[name]).catch(function () {}) : null;
        })
      ).then(function () {
        switching = false;
        notify(viewListeners);
      });
    });
    return switched;
  }

  // Whose rows the view holds whole: the player's, once both logs have been read for them;
  // "" before, and while the tab turns to another player.
  function viewOwner() {
    return isLoaded() && !switching ? "player:" + player : "";
  }

  // A transaction on one log's store that resolves with what `work(store)` returns once it has
  // completed.
  function inStore(log, mode, work) {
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

  // Another player's log file as stored (a removed player's, to download before it is deleted).
  function playerCsv(id, name) {
    var log = logOf(name);
    return inStore(log, "readonly", function (store) {
      return {keys: store.getAllKeys(rangeOf(id)), values: store.getAll(rangeOf(id))};
    }).then(function (read) {
      return csvOf(
        log,
        read.keys.result.map(function (key, index) {
          return {key: key, bytes: new Uint8Array(read.values.result[index])};
        })
      );
    });
  }

  // Deletes every row of a player other than this tab's, in both logs.
  function deletePlayer(id) {
    if (id === player) {
      return Promise.reject(new Error("the rows of the player of this tab are in use"));
    }
    return Promise.all(
      LOG_NAMES.map(function (name) {
        return inStore(logs[name], "readwrite", function (store) {
          countChange(logs[name]);
          store.delete(rangeOf(id));
        });
      })
    ).then(function () {
      LOG_NAMES.forEach(function (name) {
        countChange(logs[name]);
      });
      // The first player's rows include an earlier version's log, which would be carried over
      // again from where that version kept it.
      if (!id) {
        indexedDB.deleteDatabase(LEGACY_DB_NAME);
      }
    });
  }

  function noteText() {
    if (isFailing()) {
      return TEXTS.failing;
    }
    return status.persisted === true ? TEXTS.kept : TEXTS.mayBeCleared;
  }

  // The title menu's line: quiet while the records are kept, calm words when they are not.
  function showNotice() {
    var notice = document.getElementById("log-notice");
    if (notice) {
      notice.textContent = isFailing() ? TEXTS.failing : "";
    }
  }
  statusListeners.push(showNotice);
  if (document.readyState === "loading") {
    document.addEventListener("DOMContentLoaded", showNotice);
  } else {
    showNotice();
  }

  // A tab shown again reads what the others have stored meanwhile.
  document.addEventListener("visibilitychange", function () {
    if (!document.hidden) {
      refresh();
    }
  });

  window.salimLogStore = {
    // Resolves once both stored logs have been read, or could not be read in good time.
    ready: ready,
    get loaded() {
      return isLoaded();
    },
    keepProvisional: keepProvisional,
    get viewOwner() {
      return viewOwner();
    },
    get failing() {
      return isFailing();
    },
    get persisted() {
      return status.persisted;
    },
    get saves() {
      return status.saves;
    },
    // Whether a change is waiting to be stored.
    get saving() {
      return someLog(function (log) {
        return log.inFlight || log.pending.size > 0;
      });
    },
    header: HEADER,
    answerHeader: ANSWER_HEADER,
    add: add,
    importRows: importRows,
    replaceProvisional: replaceProvisional,
    takeBack: takeBack,
    flush: flush,
    flushNow: flushNow,
    refresh: refresh,
    csvBytes: csvBytes,
    isLast: isLast,
    // A whole log ("sessions" by default, or "answers") as it is stored now, with this tab's
    // unsaved rows; null when it has none.
    csvForDownload: function (name) {
      logOf(name);
      return switched.then(refresh).then(function () {
        return csvBytes(name);
      });
    },
    noteText: noteText,
    usePlayer: usePlayer,
    playerCsv: playerCsv,
    deletePlayer: deletePlayer,
    onViewChange: function (listener) {
      viewListeners.push(listener);
    },
    onStatusChange: function (listener) {
      statusListeners.push(listener);
    },
  };
})();
