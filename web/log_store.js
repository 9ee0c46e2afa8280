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
//
// Its parts: log_keys.js (the records' keys), log_state.js (the two logs as this tab knows them),
// log_db.js (the databases), log_saving.js (saving, retrying and the failing state),
// log_legacy.js (carrying over the old log), log_players.js and log_import.js.

import {refresh} from "./log_db.js";
import {importRows} from "./log_import.js";
import {compareKeys, currentPlayer, keyText, newKey, ownerOf} from "./log_keys.js";
import {afterSwitch, deletePlayer, playerCsv, usePlayer, viewOwner} from "./log_players.js";
import {flush, flushNow, ready} from "./log_saving.js";
import {ANSWER_HEADER, HEADER, csvOf, isFailing, isLoaded, logOf, noteKey, someLog, status, statusListeners, viewListeners} from "./log_state.js";

var TEXTS = {
  failing:
    "기록을 이 브라우저에 저장하지 못하고 있습니다. 계속 다시 저장해 보고 있으니 게임은 그대로 하셔도 됩니다. " +
    "기록 내려받기를 누르면 지금까지의 기록을 파일로 받아 둘 수 있습니다.",
  kept: "이 브라우저는 기록을 지우지 않고 보관합니다. 기록 내려받기로 파일을 받아 두면 더 안심할 수 있습니다.",
  mayBeCleared:
    "브라우저는 저장 공간이 모자라거나 오랫동안 찾지 않으면 기록을 지울 수도 있습니다. " +
    "게임을 홈 화면에 추가해 두거나, 가끔 기록 내려받기로 파일을 받아 두면 안전합니다.",
};

var provisionalKey = null;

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
  if (provisionalKey === null || ownerOf(provisionalKey.key) !== currentPlayer()) {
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

export const logStore = {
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
    return afterSwitch().then(refresh).then(function () {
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
