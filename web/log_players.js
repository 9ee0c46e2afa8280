// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The log store for more than one player: turning the tab to another player's rows, and another
// player's rows read or deleted as a whole.

import {LEGACY_DB_NAME} from "./log_legacy.js";
import {countChange, inStore, load} from "./log_db.js";
import {currentPlayer, rangeOf, setPlayer} from "./log_keys.js";
import {ready} from "./log_saving.js";
import {players} from "./players.js";
import {LOG_NAMES, csvOf, eachLog, isLoaded, logOf, logs, notify, viewListeners} from "./log_state.js";

// Settles once the stored logs have been read for the player this tab last turned to.
var switched = ready;
players.onChange(function (id) {
  usePlayer(id);
});

var switching = false;

// Settles once any change of player asked for so far is done.
export function afterSwitch() {
  return switched;
}

// Turns this tab to another player's rows (at the title, with no session open): the logs are
// read again for them, and the game is told once they have been, as for another tab's rows.
export function usePlayer(id) {
  switched = switched.then(function () {
    if (id === currentPlayer()) {
      return;
    }
    setPlayer(id);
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
export function viewOwner() {
  return isLoaded() && !switching ? "player:" + currentPlayer() : "";
}

// Another player's log file as stored (a removed player's, to download before it is deleted).
export function playerCsv(id, name) {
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
export function deletePlayer(id) {
  if (id === currentPlayer()) {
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
