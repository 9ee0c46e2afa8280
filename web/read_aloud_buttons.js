// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Read-aloud's buttons and key, on the page from the start: 읽어 주기 in the top bar during play,
// one in the review and one in the guide as they come (gameScreen.onPart), and the key R. The
// reading itself (read_aloud.js) is not needed for the first question: it is imported once that
// has been drawn, or at a press before, which it then carries out. Past a moment the pressed
// button says that it is opening, and a second press meanwhile adds nothing.

import {gameScreen} from "./app.js";
import {OPENING, QUIET_MS} from "./screens.js";

export const LABELS = {
  read: "읽어 주기",
  stop: "읽기 멈추기",
  noVoice: "한국어 음성 없음",
};

var hud = document.getElementById("hud");
var tools = document.getElementById("hud-tools");
var stage = document.getElementById("stage");
var canvas = document.getElementById("canvas");
// A browser without speech synthesis is told at once.
var silent = !window.speechSynthesis;

function readButton(id, className) {
  var made = document.createElement("button");
  made.id = id;
  made.type = "button";
  made.className = "button button-secondary " + className;
  made.textContent = silent ? LABELS.noVoice : LABELS.read;
  made.setAttribute("aria-pressed", "false");
  return made;
}

var button = readButton("read-aloud-button", "hud-button read-aloud-button");
tools.insertBefore(button, tools.firstChild);
// With those of the review and the guide once they have come.
export const buttons = [button];
// The guide's words as the page shows them, once guide.js has come.
/** @type {() => string[]} */
var guideLines = function () {
  return [];
};
export function spokenGuide() {
  return guideLines();
}

// read_aloud.js's reader once it has come, the import on its way, and whether a press waits
// for it.
/** @type {{toggle: () => void, showLabel: () => void} | null} */
var reader = null;
/** @type {Promise<void> | null} */
var loading = null;
var pressWaits = false;

// Resolves once the reader has come, or could not be had (offline before the worker's first
// installation: it is asked for again next time).
function loadReader() {
  loading =
    loading ||
    import("./read_aloud.js").then(
      function (module) {
        reader = module.reader;
      },
      function () {
        loading = null;
      }
    );
  return loading;
}

function press(pressed) {
  if (reader) {
    reader.toggle();
    return;
  }
  if (pressWaits) {
    return;
  }
  pressWaits = true;
  var said = setTimeout(function () {
    pressed.textContent = OPENING;
    pressed.setAttribute("aria-busy", "true");
  }, QUIET_MS);
  loadReader().then(function () {
    clearTimeout(said);
    pressWaits = false;
    pressed.removeAttribute("aria-busy");
    if (reader) {
      reader.toggle();
    } else {
      pressed.textContent = silent ? LABELS.noVoice : LABELS.read;
    }
  });
}

button.addEventListener("click", function (event) {
  press(button);
  // A click or touch hands the keys back to the game; a keyboard press keeps its place.
  if (event.detail > 0) {
    canvas.focus({preventScroll: true});
  }
});

// A 읽어 주기 button of the review's or the guide's own, in the place it makes for it (shown with
// it); the guide also says what it reads.
gameScreen.onPart(function (name, part) {
  var made = readButton(name + "-read-button", "read-aloud-button");
  part.tools.appendChild(made);
  buttons.push(made);
  // The dialog keeps the focus.
  made.addEventListener("click", function () {
    press(made);
  });
  if (part.spokenLines) {
    guideLines = part.spokenLines;
  }
  if (reader) {
    reader.showLabel();
  } else {
    loadReader();
  }
});

// Whether the review or the guide shows, where R reads too. Once the first question has been
// drawn (or the guide or the review has come), the reader is asked for without a press: a
// phone's browser may speak only while the press that asked is being handled (Safari on an
// iPhone), not after a wait for the network.
var inDialog = false;
// A moment after the first question, so that its download does not share the line with the
// question's last bytes on a slow line.
var READER_AFTER_MS = 1000;
gameScreen.onState(function (state) {
  inDialog = Boolean(state.modalVisible && ((state.review && typeof state.review === "object") || (state.guide && typeof state.guide === "object")));
  if (state.hudVisible && !reader) {
    setTimeout(loadReader, READER_AFTER_MS);
  }
});

// The key R, wherever the keyboard layout puts its letter (ㄱ on a Korean one), on the game or
// on one of its buttons.
stage.addEventListener("keydown", function (event) {
  if (event.code === "KeyR" && !event.repeat && !event.ctrlKey && !event.metaKey && !event.altKey && (!hud.hidden || inDialog)) {
    press(button);
  }
});
