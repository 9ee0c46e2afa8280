// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The session log's place in the browser, and the answer log's beside it: every row of a log is
// one record of its own in IndexedDB, under a key that no other tab can make (the time the row was written, the tab
// that wrote it and a number within the tab), and the log file is made from all of them in key
// order. A tab only ever adds its own records and takes back its own provisional one, so any
// number of tabs can finish sessions in any order and none can overwrite or delete what
// another wrote; a save that is tried again puts the same records under the same keys, so it
// can never store a row twice. No lock between tabs is needed, and no tab ever holds a copy of
// the whole log that could be written back over a newer one.
//
// The session rows are the records of the store "rows", where earlier versions of the page
// look for them; the answer rows have a store of their own, "answers", which those versions
// never read, so that a tab of one still open during an update takes no answer for a session.
//
// It starts with the page, before the game, so that 기록 내려받기 can offer the log at once.
// The game's half (web_main.js) gives it the rows the game writes and shows the log to the
// game as its log file. A log kept by an earlier version of the page (Emscripten's IndexedDB
// file system) is read and carried over on every start; it is never changed or deleted.
"use strict";

(function () {
  var DB_NAME = "salimsem-log";
  // Version 2 added the answer log's store.
  var DB_VERSION = 2;
  var ROWS = "rows";
  var ANSWERS = "answers";
  var STORES = [ROWS, ANSWERS];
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

  // The two logs, by the names the page and the game use for them: the object store of each,
  // its header, and the log as this tab knows it: every stored record it has read, with its own
  // rows that are not saved yet, less the rows it has taken back. Key text -> {key, bytes}.
  var files = {
    sessions: {store: ROWS, header: headerBytes, rows: new Map()},
    answers: {store: ANSWERS, header: encoder.encode(ANSWER_HEADER), rows: new Map()},
  };
  var FILE_NAMES = ["sessions", "answers"];
  // Changes not yet confirmed by a completed transaction, in the order they were made, under
  // the store's name and the key text: {store, put, key, bytes, provisional}.
  var pending = new Map();
  // This tab's rows that were taken back; an older read of the store must not bring them back.
  var takenBack = new Set();
  var provisionalKey = null;

  var db = null;
  var opening = null;
  // An opening that waits for a tab of an earlier version to let go of the database; it goes
  // on by itself when that tab closes its connection, and no second one is made meanwhile.
  var blockedOpen = null;
  var loadRetryTimer = null;
  var loadingAgain = false;
  var inFlight = false;
  var again = false;
  var attempt = 0;
  var retryTimer = null;
  var failures = 0;
  var askedToPersist = false;
  var viewListeners = [];
  var statusListeners = [];

  var status = {
    loaded: false, // the stored log has been read
    failing: false, // the last save or the reading failed; it is being tried again
    persisted: null, // whether the browser keeps the site's storage for good (null: unknown)
    saves: 0, // completed saves, for the page's tests
  };

  function keyText(key) {
    return JSON.stringify(key);
  }

  function pendingText(store, key) {
    return store + " " + keyText(key);
  }

  // One of the two logs by its name; "sessions" when none is given.
  function fileOf(name) {
    var which = name === undefined || name === null ? "sessions" : name;
    if (FILE_NAMES.indexOf(which) < 0) {
      throw new Error("no such log: " + name);
    }
    return files[which];
  }

  // The order of IndexedDB keys for the keys used here: [number, text, number].
  function compareKeys(a, b) {
    for (var i = 0; i < 3; i++) {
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

  function setFailing(failing) {
    if (status.failing !== failing) {
      status.failing = failing;
      notify(statusListeners);
    }
  }

  // ---- The database ---------------------------------------------------------------------------

  function openDb() {
    if (db) {
      return Promise.resolve(db);
    }
    if (opening) {
      return opening;
    }
    if (blockedOpen) {
      return Promise.reject(new Error("the log store is held by another version of the page"));
    }
    opening = new Promise(function (resolve, reject) {
      var request;
      try {
        request = indexedDB.open(DB_NAME, DB_VERSION);
      } catch (error) {
        reject(error);
        return;
      }
      request.onupgradeneeded = function () {
        var upgrading = request.result;
        STORES.forEach(function (name) {
          if (!upgrading.objectStoreNames.contains(name)) {
            upgrading.createObjectStore(name);
          }
        });
      };
      request.onsuccess = function () {
        var opened = request.result;
        var late = blockedOpen === request;
        if (late) {
          blockedOpen = null;
        }
        // A later version of the page that needs the database changed asks this one to let go.
        opened.onversionchange = function () {
          opened.close();
          if (db === opened) {
            db = null;
          }
        };
        opened.onclose = function () {
          if (db === opened) {
            db = null;
          }
        };
        db = opened;
        resolve(opened);
        if (late) {
          // The tab that held the upgrade has let go: the logs are read and what waits is
          // saved now.
          if (status.loaded) {
            flush();
          } else {
            retryLoad();
          }
        }
      };
      request.onerror = function () {
        if (blockedOpen === request) {
          blockedOpen = null;
        }
        reject(request.error || new Error("the log store could not be opened"));
      };
      request.onblocked = function () {
        // A tab of an earlier version still has the database open. The save fails for now and
        // is tried again as any failed save is; the opening itself goes on when that tab lets go.
        blockedOpen = request;
        reject(new Error("the log store is held by another version of the page"));
      };
    }).then(
      function (opened) {
        opening = null;
        return opened;
      },
      function (error) {
        opening = null;
        throw error;
      }
    );
    return opening;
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

  // Makes this tab's view of one log from the records read from its store; true when it changed.
  function takeStoredOf(file, keys, values) {
    var next = new Map();
    keys.forEach(function (key, index) {
      var text = keyText(key);
      if (!takenBack.has(pendingText(file.store, key))) {
        next.set(text, {key: key, bytes: new Uint8Array(values[index])});
      }
    });
    pending.forEach(function (change) {
      if (change.store !== file.store) {
        return;
      }
      if (change.put) {
        next.set(keyText(change.key), {key: change.key, bytes: change.bytes});
      } else {
        next.delete(keyText(change.key));
      }
    });
    var changed = next.size !== file.rows.size;
    if (!changed) {
      next.forEach(function (row, text) {
        var known = file.rows.get(text);
        changed = changed || !known || known.bytes.length !== row.bytes.length;
      });
    }
    file.rows = next;
    return changed;
  }

  // The same for both logs, from what readAll() gathered: {store name: {keys, values}}.
  function takeStored(read) {
    var changed = false;
    FILE_NAMES.forEach(function (name) {
      var file = files[name];
      var stored = read[file.store];
      if (stored && stored.keys && stored.values) {
        changed = takeStoredOf(file, stored.keys, stored.values) || changed;
      }
    });
    if (changed) {
      notify(viewListeners);
    }
  }

  // Asks for every record of both stores in `transaction`; the answers land in the returned
  // object, under each store's name, when the requests succeed.
  function readAll(transaction) {
    var read = {};
    STORES.forEach(function (name) {
      var store = transaction.objectStore(name);
      var entry = {};
      read[name] = entry;
      var keys = store.getAllKeys();
      var values = store.getAll();
      keys.onsuccess = function () {
        entry.keys = keys.result;
      };
      values.onsuccess = function () {
        entry.values = values.result;
      };
    });
    return read;
  }

  // Carries over the earlier version's log and reads every record, in one transaction, so that
  // two tabs starting at once carry the same part under the same key.
  function load() {
    return Promise.all([openDb(), readLegacyLog()]).then(function (opened) {
      var database = opened[0];
      var legacy = opened[1];
      return new Promise(function (resolve, reject) {
        var transaction;
        try {
          transaction = database.transaction(STORES, "readwrite");
        } catch (error) {
          db = null;
          reject(error);
          return;
        }
        var store = transaction.objectStore(ROWS);
        var result = null;
        transaction.oncomplete = function () {
          resolve(result);
        };
        transaction.onabort = function () {
          reject(transaction.error || new Error("the log store could not be read"));
        };
        if (!legacy) {
          result = readAll(transaction);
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
          result = readAll(transaction);
        };
      });
    }).then(function (result) {
      takeStored(result || {});
    });
  }

  // ---- Saving ---------------------------------------------------------------------------------

  // One transaction with every pending change; resolves with the changes it stored and the
  // whole store as it then stood, rejects when it failed or aborted.
  function writePending(database, atOnce) {
    return new Promise(function (resolve, reject) {
      var batch = Array.from(pending.entries());
      var transaction;
      try {
        transaction = database.transaction(STORES, "readwrite");
      } catch (error) {
        // The connection was closed under us; the next attempt opens it again.
        db = null;
        reject(error);
        return;
      }
      var result = {batch: batch};
      batch.forEach(function (entry) {
        var change = entry[1];
        var store = transaction.objectStore(change.store);
        if (change.put) {
          store.put(change.bytes, change.key);
        } else {
          store.delete(change.key);
        }
      });
      if (!atOnce) {
        // The same transaction reads what the other tabs have stored, for this tab's view.
        result.read = readAll(transaction);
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

  function confirm(batch) {
    var finished = false;
    batch.forEach(function (entry) {
      if (pending.get(entry[0]) === entry[1]) {
        pending.delete(entry[0]);
      }
      finished = finished || (entry[1].put && !entry[1].provisional);
    });
    return finished;
  }

  function scheduleRetry() {
    if (retryTimer !== null || pending.size === 0) {
      return;
    }
    var delay = Math.min(RETRY_LAST_MS, RETRY_FIRST_MS * Math.pow(2, Math.min(failures - 1, 10)));
    retryTimer = setTimeout(function () {
      retryTimer = null;
      flush();
    }, delay);
  }

  // Stores every pending change; one save at a time, and one more when a change came in
  // during a save. A failed save is known, kept pending and tried again, and never holds up a
  // later one.
  function flush() {
    if (retryTimer !== null) {
      clearTimeout(retryTimer);
      retryTimer = null;
    }
    if (pending.size === 0) {
      return;
    }
    if (inFlight) {
      again = true;
      return;
    }
    inFlight = true;
    var thisAttempt = ++attempt;
    var settled = false;
    var stuck = setTimeout(function () {
      done(new Error("the save did not finish"));
    }, SAVE_STUCK_MS);
    function done(error, result) {
      if (settled || thisAttempt !== attempt) {
        return;
      }
      settled = true;
      clearTimeout(stuck);
      inFlight = false;
      if (error) {
        failures += 1;
        again = false;
        setFailing(true);
        scheduleRetry();
        notify(statusListeners);
        return;
      }
      failures = 0;
      status.saves += 1;
      var finished = confirm(result.batch);
      if (result.read) {
        takeStored(result.read);
      }
      setFailing(false);
      notify(statusListeners);
      if (finished) {
        askToPersist();
      }
      if (again || pending.size > 0) {
        again = false;
        flush();
      }
    }
    openDb()
      .then(function (database) {
        return writePending(database, false);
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

  // The same for a page that may be gone before any answer comes back: every pending change
  // goes into a transaction at once, committed without waiting. Storing the same records
  // again under the same keys is harmless, so a save already under way does not matter.
  function flushNow() {
    if (pending.size === 0) {
      return;
    }
    if (!db) {
      flush();
      return;
    }
    writePending(db, true).then(
      function (result) {
        status.saves += 1;
        if (confirm(result.batch)) {
          askToPersist();
        }
        notify(statusListeners);
      },
      function () {
        failures += 1;
        setFailing(true);
        scheduleRetry();
      }
    );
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

  var ready = new Promise(function (resolve) {
    var waited = setTimeout(resolve, LOAD_WAIT_MS);
    function loaded() {
      clearTimeout(waited);
      resolve();
    }
    if (typeof indexedDB === "undefined") {
      setFailing(true);
      loaded();
      return;
    }
    readPersisted();
    load().then(
      function () {
        status.loaded = true;
        notify(statusListeners);
        loaded();
        flush();
      },
      function () {
        // Nothing stored can be shown; new rows are still saved, and saving never overwrites.
        setFailing(true);
        loaded();
        loadRetryTimer = setTimeout(retryLoad, RETRY_FIRST_MS);
      }
    );
  });

  // Reads the stored logs again after the first reading failed, until one succeeds.
  function retryLoad() {
    if (loadRetryTimer !== null) {
      clearTimeout(loadRetryTimer);
      loadRetryTimer = null;
    }
    if (status.loaded || loadingAgain) {
      return;
    }
    loadingAgain = true;
    load().then(
      function () {
        loadingAgain = false;
        status.loaded = true;
        setFailing(pending.size > 0 && failures > 0);
        notify(statusListeners);
        flush();
      },
      function () {
        loadingAgain = false;
        if (!status.loaded && loadRetryTimer === null) {
          loadRetryTimer = setTimeout(retryLoad, RETRY_LAST_MS);
        }
      }
    );
  }

  // Reads the store again for this tab's view, when it has changed under another tab.
  function refresh() {
    if (!status.loaded) {
      return Promise.resolve();
    }
    return openDb()
      .then(function (database) {
        return new Promise(function (resolve, reject) {
          var transaction;
          try {
            transaction = database.transaction(STORES, "readonly");
          } catch (error) {
            db = null;
            reject(error);
            return;
          }
          var read = readAll(transaction);
          transaction.oncomplete = function () {
            takeStored(read);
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

  // A log file ("sessions", the default, or "answers") made from the records: the header line,
  // then each row in key order, each ending its line; null when there are no rows.
  function csvBytes(name) {
    var file = fileOf(name);
    if (file.rows.size === 0) {
      return null;
    }
    var sorted = Array.from(file.rows.values()).sort(function (a, b) {
      return compareKeys(a.key, b.key);
    });
    var parts = [file.header];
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
    var file = fileOf(name);
    var key = [Date.now(), tab, sequence++];
    var copy = new Uint8Array(bytes);
    file.rows.set(keyText(key), {key: key, bytes: copy});
    pending.set(pendingText(file.store, key), {
      store: file.store,
      put: true,
      key: key,
      bytes: copy,
      provisional: Boolean(provisional),
    });
    if (provisional) {
      provisionalKey = {store: file.store, key: key};
    }
    return key;
  }

  // Takes this tab's provisional row back out of its log; false when it has none.
  function takeBack() {
    if (provisionalKey === null) {
      return false;
    }
    var taken = provisionalKey;
    provisionalKey = null;
    FILE_NAMES.forEach(function (name) {
      if (files[name].store === taken.store) {
        files[name].rows.delete(keyText(taken.key));
      }
    });
    var text = pendingText(taken.store, taken.key);
    takenBack.add(text);
    pending.set(text, {store: taken.store, put: false, key: taken.key});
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

  // Stores rows brought in from a file (기록 가져오기) as new records of this tab, all in one
  // transaction: resolves once it has committed, when the view holds them and its listeners
  // have run; rejects when it failed, and then none of them is kept.
  function importRows(name, bytes) {
    var file;
    var parts;
    try {
      file = fileOf(name);
      parts = splitRows(new Uint8Array(bytes));
    } catch (error) {
      return Promise.reject(error);
    }
    if (parts.length === 0) {
      return Promise.resolve();
    }
    var records = parts.map(function (part) {
      return {key: [Date.now(), tab, sequence++], bytes: new Uint8Array(part)};
    });
    return ready
      .then(openDb)
      .then(function (database) {
        return new Promise(function (resolve, reject) {
          var transaction;
          try {
            transaction = database.transaction(file.store, "readwrite");
          } catch (error) {
            db = null;
            reject(error);
            return;
          }
          var store = transaction.objectStore(file.store);
          records.forEach(function (record) {
            store.put(record.bytes, record.key);
          });
          transaction.oncomplete = function () {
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
        records.forEach(function (record) {
          file.rows.set(keyText(record.key), record);
        });
        status.saves += 1;
        notify(viewListeners);
        askToPersist();
      });
  }

  function noteText() {
    if (status.failing) {
      return TEXTS.failing;
    }
    return status.persisted === true ? TEXTS.kept : TEXTS.mayBeCleared;
  }

  // The title menu's line: quiet while the records are kept, calm words when they are not.
  function showNotice() {
    var notice = document.getElementById("log-notice");
    if (notice) {
      notice.textContent = status.failing ? TEXTS.failing : "";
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
    // Resolves once the stored log has been read, or could not be read in good time.
    ready: ready,
    get loaded() {
      return status.loaded;
    },
    get failing() {
      return status.failing;
    },
    get persisted() {
      return status.persisted;
    },
    get saves() {
      return status.saves;
    },
    // Whether a change is waiting to be stored.
    get saving() {
      return inFlight || pending.size > 0;
    },
    header: HEADER,
    answerHeader: ANSWER_HEADER,
    add: add,
    importRows: importRows,
    takeBack: takeBack,
    flush: flush,
    flushNow: flushNow,
    refresh: refresh,
    csvBytes: csvBytes,
    // A whole log ("sessions" by default, or "answers") as it is stored now, with this tab's
    // unsaved rows; null when it has none.
    csvForDownload: function (name) {
      fileOf(name);
      return ready.then(refresh).then(function () {
        return csvBytes(name);
      });
    },
    noteText: noteText,
    onViewChange: function (listener) {
      viewListeners.push(listener);
    },
    onStatusChange: function (listener) {
      statusListeners.push(listener);
    },
  };
})();
