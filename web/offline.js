// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Puts the page's service worker (sw.js) in place once the game has loaded, so that the game
// can be installed and played with no network from the next visit on. Registering after the
// page's load keeps the worker's own downloads out of the way of the first start.
"use strict";

(function () {
  if (!("serviceWorker" in navigator) || !window.isSecureContext) {
    return;
  }
  function register() {
    navigator.serviceWorker.register("sw.js").catch(function () {
      // Without the worker the game plays as before, only not offline.
    });
  }
  if (document.readyState === "complete") {
    register();
  } else {
    window.addEventListener("load", register);
  }
})();
