// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What keep_records.js decides without the page: whether the browser is Safari on an iPhone or
// iPad, and whether the reminder to copy the records is due. It imports nothing, so that the
// tests run it alone.

// Games finished without a copy of the records before the reminder, and its least interval.
export const SESSIONS = 10;
var WEEK_MS = 7 * 24 * 60 * 60 * 1000;
// Browsers on an iPhone or iPad whose own menu adds no page to the home screen as Safari's
// share sheet does, or where the steps below would point at the wrong button: Chrome,
// Firefox, Edge, Opera, Google, Whale and the apps' own browsers (Naver, KakaoTalk, Daum, Line).
var NOT_SAFARI = /CriOS|FxiOS|EdgiOS|OPiOS|GSA\/|Whale|NAVER|KAKAOTALK|DaumApps|Line\//;

// Whether `nav` (a navigator) is Safari on an iPhone, iPod or iPad; an iPad asking for desktop
// pages says it is a Mac, and only its touch screen tells it apart.
export function iosSafari(nav) {
  var agent = nav.userAgent || "";
  var apple = /iPhone|iPad|iPod/.test(agent) || (nav.platform === "MacIntel" && nav.maxTouchPoints > 1);
  return apple && /Version\/[\d.]+.*Safari\//.test(agent) && !NOT_SAFARI.test(agent);
}

// Whether the reminder is due for `player` at `now` (ms) by what `saved` remembers: enough games
// since the last copy, not turned off, and none in the last week (nor, after the clock was put
// back, in the week ahead).
export function reminderDue(saved, player, now) {
  var games = (saved.games || {})[player] || 0;
  return !saved.off && games >= SESSIONS && Math.abs(now - (saved.remindedAt || 0)) >= WEEK_MS;
}
