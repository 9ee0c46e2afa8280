// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Whose records a log file holds, by its name. The page names the files it sends after their
// player ("…_sessions-박영희.csv", players.js), and the centre's report
// (report/report_people.cpp) reads the name back the same way: all that follows "_sessions-" or
// "_answers-" up to ".csv", so a name may hold a hyphen. It imports nothing and touches no
// page, so that its tests run it in Node.

const LOG_MARKS = ["_sessions-", "_answers-"];
// The characters players.js writes as "_" in a file's name, which file systems refuse.
// eslint-disable-next-line no-control-regex -- the control characters are the point.
const REFUSED = /[<>:"/\\|?*\u0000-\u001f]/g;
// As long as a name typed in 사람 관리 may be.
const NAME_MAX = 20;
// A name as 사람 관리 keeps it: composed (a file copied through a Mac has its Hangul as separate
// letters), without spaces at either end, one space between words.
function tidy(name) {
  return name.normalize("NFC").trim().replace(/\s+/g, " ");
}

// The player's name in a log file's name, "" when it bears none.
export function nameInFileName(fileName) {
  const whole = String(fileName || "");
  if (!/\.csv$/i.test(whole)) {
    return "";
  }
  const stem = whole.slice(0, -".csv".length);
  for (const mark of LOG_MARKS) {
    const at = stem.indexOf(mark);
    if (at >= 0) {
      return tidy(stem.slice(at + mark.length));
    }
  }
  return "";
}

// Two names are one player's when the list would tell them apart no better: whatever their
// capitals, and with the characters a file's name cannot hold written as it writes them.
function sameName(listed, named) {
  const a = tidy(listed).toLowerCase();
  const b = named.toLowerCase();
  return a === b || a.replace(REFUSED, "_") === b;
}

// What to ask about `fileName` with `players` ({id, name}, those offered at the start) on this
// device and `current` playing: null when nothing (no name, or the one playing's); otherwise
// {name, player}, `player` the one of the list the file is named after, or null for a name no
// player here has, which is then offered under `name`.
export function ownerOf(fileName, players, current) {
  const name = nameInFileName(fileName);
  if (!name) {
    return null;
  }
  // The list's own spelling first: "a_b" is the player "a_b" before "a/b".
  const player =
    players.find((one) => one.name && tidy(one.name).toLowerCase() === name.toLowerCase()) ||
    players.find((one) => one.name && sameName(one.name, name)) ||
    null;
  if (player && player.id === current.id) {
    return null;
  }
  return {name: player ? player.name : Array.from(name).slice(0, NAME_MAX).join(""), player};
}
