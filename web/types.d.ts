// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the type checker is told of the names the page shares with outsiders (app.js,
// layout.js) and the game (salimsem.js): they are set on window for those, not for the page's
// own modules, which import one another.

interface Window {
  // The host interface: the game's screen for the page (app.js) and the canvas's place (layout.js).
  __zuntoGameUi: object;
  __zuntoCanvasMetrics: object;
  // The game's Emscripten module: its configuration, then its functions (web_main.js).
  Module: any;
}

interface Navigator {
  // Safari on iOS: whether the page was opened from the home screen.
  standalone?: boolean;
}
