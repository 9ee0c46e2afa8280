// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Puts the page's service worker (sw.js) in place, so that the game can be installed and played
// with no network from the next visit on. Nothing of the worker's goes on the wire before the
// first question: it is registered a moment after the first question is shown (app.js says so
// through questionShown), or once the title has stood for a while after the game has loaded
// (gameReady), for a player who looks before starting. Most of its files then come from the
// browser's HTTP cache, which the page has just filled.

var TITLE_WAIT_MS = 3000;
var registered = false;

function register() {
  if (registered || !("serviceWorker" in navigator) || !window.isSecureContext) {
    return;
  }
  registered = true;
  navigator.serviceWorker.register("sw.js").catch(function () {
    // Without the worker the game plays as before, only not offline.
  });
}

// A moment after the first question shows, so that the worker's script does not share the line
// with the question's last bytes on a slow line.
var QUESTION_WAIT_MS = 1000;

export const offline = {
  questionShown: function () {
    setTimeout(register, QUESTION_WAIT_MS);
  },
  gameReady: function () {
    setTimeout(register, TITLE_WAIT_MS);
  },
};
