// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The two logs of the log store as this tab knows them, and who hears of their changes.

import {concat} from "./log_bytes.js";
import {compareKeys} from "./log_keys.js";

// The logs' header lines, as the game writes them at the top of a new log file.
export const HEADER =
  "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,correct_actions," +
  "wrong_actions,hints_used,restarts,score\r\n";

export const ANSWER_HEADER =
  "game,session_started_at,level,question,kind,correct,chosen_option,correct_option,answer_ms\r\n";

export const encoder = new TextEncoder();

export const headerBytes = encoder.encode(HEADER);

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
export const logs = {
  sessions: makeLog("salimsem-log", "rows", headerBytes, true),
  answers: makeLog("salimsem-answers", "answers", encoder.encode(ANSWER_HEADER), false),
};

export const LOG_NAMES = ["sessions", "answers"];

export const viewListeners = [];

export const statusListeners = [];

export const status = {
  persisted: null, // whether the browser keeps the site's storage for good (null: unknown)
  saves: 0, // completed saves, for the page's tests
};

export function eachLog(action) {
  LOG_NAMES.forEach(function (name) {
    action(logs[name]);
  });
}

export function someLog(test) {
  return LOG_NAMES.some(function (name) {
    return test(logs[name]);
  });
}

export function isFailing() {
  return someLog(function (log) {
    return log.failing;
  });
}

export function isLoaded() {
  return !someLog(function (log) {
    return !log.loaded;
  });
}

// One of the two logs by its name; "sessions" when none is given.
export function logOf(name) {
  var which = name === undefined || name === null ? "sessions" : name;
  if (LOG_NAMES.indexOf(which) < 0) {
    throw new Error("no such log: " + name);
  }
  return logs[which];
}

export function notify(listeners) {
  listeners.forEach(function (listener) {
    try {
      listener();
    } catch (error) {
      // One listener's fault must not stop the others or the store.
    }
  });
}

export function setFailing(log, failing) {
  var before = isFailing();
  log.failing = failing;
  if (isFailing() !== before) {
    notify(statusListeners);
  }
}

// A log file ("sessions", the default, or "answers") made from the records: the header line,
// then each row in key order, each ending its line; null when there are no rows.
export function noteKey(log, key) {
  if (log.greatest === null || compareKeys(log.greatest, key) < 0) {
    log.greatest = key;
  }
}

export function csvOf(log, rows) {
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
