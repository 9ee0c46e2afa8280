// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The keys of the log store's records: the time a row was written, the tab that wrote it and a
// number within the tab; every player but the first has their id in front ([id, time, tab,
// number]), which IndexedDB sorts after every number, so that each player's rows are one range.

import {players} from "./players.js";

export const tab = Date.now().toString(36) + "-" + Math.random().toString(36).slice(2, 10);

var sequence = 0;

// The player whose rows this tab reads and writes ("" for the first player).
let player = players.current().id;

export function currentPlayer() {
  return player;
}

export function setPlayer(id) {
  player = id;
}

export function newKey() {
  var key = [Date.now(), tab, sequence++];
  return player ? [player].concat(key) : key;
}

export function ownerOf(key) {
  return typeof key[0] === "string" ? key[0] : "";
}

// Every key of one player's rows.
export function rangeOf(id) {
  return id ? IDBKeyRange.bound([id], [id, []]) : IDBKeyRange.upperBound([""], true);
}

export function keyText(key) {
  return JSON.stringify(key);
}

export function compareKeys(a, b) {
  for (var i = 0; i < a.length; i++) {
    if (a[i] !== b[i]) {
      return a[i] < b[i] ? -1 : 1;
    }
  }
  return 0;
}
