// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Read-aloud in the browser: a large 읽어 주기 button in the top bar during play, and the key R
// on the canvas, read the ledger, the question and the four answers with the browser's speech
// synthesis in Korean. The game makes the sentences (money said as amounts) and hands them over
// through salim_web_speech_text; this script only speaks them. Pressing again, an answer or a
// new question stops the reading. Where the browser has no Korean voice, the button says so.
// After a wrong answer to a question that the player had read out, it reads the message and the
// right answer. 틀린 문제 다시 보기 has a button of its own in the dialog (and R), which reads the
// question shown there; so has 게임 안내, which reads the guide as the page shows it (guide.js).
// The buttons and the key are read_aloud_buttons.js's, which imports this module at the first
// press; app.js tells it of every screen from then on (gameScreen.onState, which begins with
// the screen shown).

// The page's start, which has run before this module comes: named so that the bundle keeps
// all of the start's code in one chunk rather than split by which later screens use each part.
import "./main.js";
import {gameScreen} from "./app.js";
import {LABELS, buttons, spokenGuide} from "./read_aloud_buttons.js";

var LANG = "ko-KR";
// A calm pace for older listeners; 1 is the voice's usual speed.
var RATE = 0.85;
var synth = window.speechSynthesis || null;

var speaking = false;
// Whether the browser's voices have been looked at and none of them is Korean.
var noVoice = false;
// What the last screen showed, to tell an answer or a new question from a redraw.
var shownQuestion = "";
var shownToast = "";
var shownWrong = false;
// The review's question shown ("" while the review is closed).
var shownReview = "";
// Whether the guide shows.
var shownGuide = false;
// The question that the player had read out, whose right answer is then read after a wrong one.
var readQuestion = "";

function koreanVoice() {
  if (!synth) {
    return null;
  }
  var voices = synth.getVoices() || [];
  for (var i = 0; i < voices.length; i++) {
    var lang = String(voices[i].lang || "").toLowerCase().replace("_", "-");
    if (lang === "ko" || lang.indexOf("ko-") === 0) {
      return voices[i];
    }
  }
  return null;
}

function showLabel() {
  buttons.forEach(function (each) {
    each.textContent = noVoice ? LABELS.noVoice : speaking ? LABELS.stop : LABELS.read;
    each.setAttribute("aria-pressed", speaking ? "true" : "false");
  });
}

function stop() {
  if (speaking && synth) {
    synth.cancel();
  }
  speaking = false;
  showLabel();
}

function speechLines() {
  var module = window.Module;
  if (!module || typeof module._salim_web_speech_text !== "function" || !module.UTF8ToString) {
    return [];
  }
  return module.UTF8ToString(module._salim_web_speech_text()).split("\n").filter(Boolean);
}

// The guide's words are the page's own (worded for the device); the rest are the game's.
function linesToRead() {
  return shownGuide ? spokenGuide() : speechLines();
}

function start() {
  var voice = koreanVoice();
  noVoice = !voice;
  var lines = voice ? linesToRead() : [];
  if (lines.length === 0) {
    showLabel();
    return;
  }
  // Whatever the page or another tab was saying is cut off first.
  synth.cancel();
  speaking = true;
  readQuestion = shownQuestion;
  lines.forEach(function (line, index) {
    var utterance = new SpeechSynthesisUtterance(line);
    utterance.lang = LANG;
    utterance.voice = voice;
    utterance.rate = RATE;
    if (index === lines.length - 1) {
      utterance.onend = utterance.onerror = function () {
        speaking = false;
        showLabel();
      };
    }
    synth.speak(utterance);
  });
  showLabel();
}

function toggle() {
  if (speaking) {
    stop();
  } else {
    start();
  }
}

if (synth && typeof synth.addEventListener === "function") {
  synth.addEventListener("voiceschanged", function () {
    if (noVoice && koreanVoice()) {
      noVoice = false;
      showLabel();
    }
  });
}
// Voices are often listed only a moment after the page loads (past the first press, they are
// looked at again when they change); a browser that lists none at all is told at once.
noVoice = !synth;

var readAloud = {
  // Told of every screen the page shows: an answer (the message appears), another question or
  // leaving the play screen ends the reading.
  onState: function (state) {
    var question = state.hudVisible && state.contentBlocks && state.contentBlocks[0] ? state.contentBlocks[0].text : "";
    var toastText = state.toastText || "";
    var answered = toastText !== "" && shownToast === "";
    var review = state.modalVisible && state.review && typeof state.review === "object" ? state.review : null;
    var reviewShown = review ? "review " + review.index : "";
    var wrong = typeof state.correctOption === "number" && state.correctOption >= 0;
    var guide = Boolean(state.modalVisible && state.guide && typeof state.guide === "object");
    var left = review ? reviewShown !== shownReview : guide ? !shownGuide : !state.hudVisible || shownReview !== "" || shownGuide;
    if (speaking && (answered || question !== shownQuestion || left)) {
      stop();
    }
    // The game's text for the feedback after a wrong answer names the right one.
    var tellRight = wrong && !shownWrong && question !== "" && question === readQuestion;
    if (question !== shownQuestion) {
      readQuestion = "";
    }
    shownQuestion = question;
    shownToast = toastText;
    shownWrong = wrong;
    shownReview = reviewShown;
    shownGuide = guide;
    if (tellRight) {
      // After the page has drawn this screen, outside the game's frame that handed it over.
      setTimeout(start, 0);
    }
  },
  stop: stop,
};

gameScreen.onState(readAloud.onState);

// What read_aloud_buttons.js asks of it: a press, and the label of a button it has added.
export const reader = {toggle: toggle, showLabel: showLabel};
