// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The host page of 살림셈표. The game (salimsem.js) draws its board on the canvas and describes
// the rest of the screen in a JSON text that it hands to window.__zuntoGameUi.setState whenever
// the screen changes; this page shows that description in its own HTML over the canvas and
// queues the actions of its buttons for the game, which takes one per frame with consumeAction.
// While a still screen's loop sleeps, the game still looks into the queue a few times a second,
// so a page that writes its own window.__zuntoGameUi needs nothing more.
// The answers are the page's own buttons in both layouts (layout.js): a press on one hands the
// game "answer:<option>", and the game tells the page which answer holds its keyboard focus
// (showFocus). What the screen shows beyond that (the marks after a wrong answer, the offer to go
// on, the third dialog button, the dialog bodies for touch, the review, the guide's text) comes
// in a second JSON text, the extras (setExtras); the page shows the last of each together. Every
// text is set with textContent. A field that the game does not send is taken as empty: nothing
// is shown for it.

import {layout} from "./layout.js";
import {logStore} from "./log_store.js";
import {offline} from "./offline.js";
import {players} from "./players.js";
import {OPENING, QUIET_MS} from "./screens.js";

// The page's modules that follow what the game shows (read_aloud_buttons.js, read_aloud.js,
// keep_records.js), in the order they asked.
var stateListeners = [];
var copyListeners = [];
/** @type {Array<(name: string, part: any) => void>} */
var partListeners = [];

export const gameScreen = {
  // Calls `listener(state)` with every screen of the game, once the page shows it, beginning
  // with the one it shows (for a module imported when first asked for).
  onState: function (listener) {
    stateListeners.push(listener);
    if (shownState) {
      listener(shownState);
    }
  },
  // Calls `listener()` whenever the title menu's 기록 내려받기 has made a copy of the records.
  onCopied: function (listener) {
    copyListeners.push(listener);
  },
  // Calls `listener(name, part)` with the review and the guide once each has come (they come
  // when first shown); the part's `tools` is a place for buttons of its own.
  onPart: function (listener) {
    partListeners.push(listener);
    Object.keys(parts).forEach(function (name) {
      listener(name, parts[name]);
    });
  },
  // Tells the game a page action (the week's goal, week.js), as the page's buttons do.
  act: function (action) {
    queueAction(action);
  },
};

// The name under which the session log is offered for download.
var LOG_DOWNLOAD_NAME = "torvek_68_salimsem_sessions.csv";

function byId(id) {
  return document.getElementById(id);
}

var stage = byId("stage");
var canvas = byId("canvas");
var layer = byId("layer");
var blocks = byId("blocks");
var ledger = byId("ledger");
var ledgerRows = byId("ledger-rows");
var ledgerQuestion = byId("ledger-question");
var answers = byId("answers");
var hud = byId("hud");
var hudLeft = byId("hud-left");
var hudCenter = byId("hud-center");
var hudRight = byId("hud-right");
var toast = byId("toast");
var toastAnswer = byId("toast-answer");
var nextQuestionButton = byId("next-question-button");
var quickAfterWrong = /** @type {HTMLInputElement} */ (byId("quick-after-wrong"));
var loading = byId("loading");
var menu = byId("menu");
var startButton = byId("start-button");
var continueButton = byId("continue-button");
var guideButton = byId("guide-button");
var downloadButton = byId("download-button");
var downloadStatus = byId("download-status");
var modal = byId("modal");
var modalBox = modal.querySelector(".modal");
var modalKicker = byId("modal-kicker");
var modalTitle = byId("modal-title");
var modalBody = byId("modal-body");
var modalLines = byId("modal-lines");
var modalPrimary = byId("modal-primary");
var modalSecondary = byId("modal-secondary");
var modalTertiary = byId("modal-tertiary");
var root = document.documentElement;

// A device whose main pointer is a finger and that cannot hover: a phone or a tablet without
// a keyboard. Its dialogs are worded without keys, and the keyboard's focus ring is not drawn
// until a key is pressed (the game hides its own ring then as well).
// Where the browser has no matchMedia, a stand-in that never matches.
/** @type {{matches: boolean, addEventListener?: MediaQueryList["addEventListener"]}} */
var touchOnly = window.matchMedia ? window.matchMedia("(hover: none) and (pointer: coarse)") : {matches: false};
var KEYBOARD_CANVAS_LABEL = canvas.getAttribute("aria-label");
var TOUCH_CANVAS_LABEL = "게임 화면";

function showKeyRing(shown) {
  root.classList.toggle("no-key-ring", !shown);
}

function showTouchWording() {
  canvas.setAttribute("aria-label", touchOnly.matches ? TOUCH_CANVAS_LABEL : KEYBOARD_CANVAS_LABEL);
}

showKeyRing(!touchOnly.matches);
showTouchWording();
if (typeof touchOnly.addEventListener === "function") {
  touchOnly.addEventListener("change", showTouchWording);
}
// Ahead of every other listener of the page, which may stop a key from going further.
window.addEventListener(
  "keydown",
  function () {
    showKeyRing(true);
  },
  true
);
window.addEventListener(
  "pointerdown",
  function (event) {
    if (event.pointerType === "touch") {
      showKeyRing(false);
    }
  },
  {capture: true, passive: true}
);

// ---- Actions for the game ----------------------------------------------------------------

// Each pressed button's action, handed over once and in order; the game takes at most one
// per frame, so two quick presses reach it in two frames.
var actions = [];
var primaryAction = "";
var secondaryAction = "";
var tertiaryAction = "";

function queueAction(action) {
  if (action) {
    actions.push(action);
    // A still screen's game runs no frames until it is woken (web_main.cpp).
    if (window.Module && typeof window.Module.salimWake === "function") {
      window.Module.salimWake();
    }
  }
}

// Whether an element is on the screen: a focus must never rest on something unseen.
function shown(element) {
  return Boolean(element) && element.isConnected && !element.closest("[hidden]") && element.getClientRects().length > 0;
}

// On the title menu the keyboard rests on its buttons, first on 시작하기, and after a dialog
// on the button that opened it; on the play screen on the canvas, whose answer in focus is
// drawn with the ring (aria-activedescendant names it).
var menuOpener = null;

function focusMenu() {
  var target = shown(menuOpener) ? menuOpener : startButton;
  menuOpener = null;
  target.focus({preventScroll: true});
}

// The game asks for the keyboard after each action it takes; an open dialog keeps it (the
// review's buttons go on within the same dialog), and gives it back when it closes.
function focusCanvas() {
  if (!modal.hidden && modal.contains(document.activeElement)) {
    return;
  }
  if (!menu.hidden) {
    if (!menu.contains(document.activeElement) || !shown(document.activeElement)) {
      focusMenu();
    }
    return;
  }
  canvas.focus({preventScroll: true});
}

// ---- Showing the game's screen description -------------------------------------------------

var shownModal = "";
// Until the game hands over its first state it has not loaded.
var firstState = true;
var questionShown = false;
var lastState = null;
var lastExtras = {};
// The screen shown, with its extras.
var shownState = null;

function setLines(container, tagName, lines) {
  container.replaceChildren();
  (lines || []).forEach(function (line) {
    var element = document.createElement(tagName);
    element.textContent = line;
    container.appendChild(element);
  });
}

function px(value) {
  return Number(value) + "px";
}

function text(value) {
  return typeof value === "string" ? value : "";
}

function optionIndex(value) {
  return typeof value === "number" && value >= 0 ? value : -1;
}

// One text block of the play screen at the game's own coordinates and sizes, which the
// picture layout's style sheet places it by; the layer's scale does the rest, so the text
// wraps as it would in the game's 1440 × 900 screen.
function renderBlock(element, block) {
  var text = element.firstChild;
  if (text.textContent !== block.text) {
    text.textContent = block.text;
  }
  var style = element.style;
  style.setProperty("--x", px(block.x));
  style.setProperty("--y", px(block.y));
  style.setProperty("--w", px(block.w));
  style.setProperty("--h", px(block.h));
  style.setProperty("--font", px(block.fontSize));
  style.setProperty("--color", block.color || "inherit");
  style.setProperty("--pad-x", px(block.paddingX || 0));
  style.setProperty("--pad-y", px(block.paddingY || 0));
  style.setProperty("--line", String(block.lineHeight || 1.2));
}

function blockElement(tagName) {
  var element = document.createElement(tagName);
  element.className = "block";
  element.appendChild(document.createElement("span"));
  return element;
}

// The question's lines as the flowing layout shows them: each line of the month ("name",
// two spaces, "amount") a row of a table, the last line the question.
var LEDGER_LINE = /^(.+?) {2,}(\S+)$/;

// The month's first line is its income, the others its spending: said in words, not only by
// colour and the rule below the first line.
var LEDGER_KINDS = ["수입", "지출"];

function renderLedger(prompt) {
  var lines = prompt ? prompt.split("\n") : [];
  var question = lines.length > 1 ? lines.pop() : "";
  ledgerRows.replaceChildren();
  lines.forEach(function (line, index) {
    var row = document.createElement("tr");
    var match = LEDGER_LINE.exec(line);
    var name = document.createElement("th");
    name.scope = "row";
    var kind = document.createElement("span");
    kind.className = "ledger-kind";
    kind.textContent = LEDGER_KINDS[index === 0 ? 0 : 1];
    name.appendChild(kind);
    // The space keeps the word apart from the line's name in the row's accessible name.
    name.appendChild(document.createTextNode(" " + (match ? match[1] : line)));
    row.appendChild(name);
    var amount = document.createElement("td");
    amount.textContent = match ? match[2] : "";
    row.appendChild(amount);
    ledgerRows.appendChild(row);
  });
  ledgerQuestion.textContent = question;
  ledger.hidden = !prompt;
}

// The answers: page buttons in option order. In the picture they lie over the game's own
// buttons and let presses through to the canvas; in the flowing layout they take them.
var focusIndex = -1;
var shownPrompt = null;

function answerButton(index) {
  var button = blockElement("button");
  button.type = "button";
  button.id = "answer-" + index;
  button.classList.add("answer");
  // The keyboard stays with the game (on the canvas), which moves its focus over the
  // answers; a press must not take the focus from it.
  button.tabIndex = -1;
  button.addEventListener("mousedown", function (event) {
    event.preventDefault();
  });
  button.addEventListener("click", function () {
    queueAction("answer:" + index);
  });
  return button;
}

function showFocus() {
  var active = "";
  Array.prototype.forEach.call(answers.children, function (button, index) {
    var focused = index === focusIndex;
    button.classList.toggle("game-focus", focused);
    if (focused) {
      active = button.id;
    }
  });
  if (active) {
    canvas.setAttribute("aria-activedescendant", active);
  } else {
    canvas.removeAttribute("aria-activedescendant");
  }
}

function renderBlocks(list) {
  var prompt = list.length > 0 ? list[0] : null;
  if (prompt && blocks.children.length === 0) {
    blocks.appendChild(blockElement("div"));
  } else if (!prompt) {
    blocks.replaceChildren();
  }
  if (prompt) {
    renderBlock(blocks.firstChild, prompt);
  }
  var promptText = prompt ? prompt.text : "";
  if (promptText !== shownPrompt) {
    shownPrompt = promptText;
    renderLedger(promptText);
    // A new question starts at the top of a page that the last one was scrolled down.
    if (promptText && !layout.picture()) {
      window.scrollTo(0, 0);
    }
  }
  var options = list.slice(1);
  while (answers.children.length > options.length) {
    answers.lastChild.remove();
  }
  while (answers.children.length < options.length) {
    answers.appendChild(answerButton(answers.children.length));
  }
  options.forEach(function (block, index) {
    renderBlock(answers.children[index], block);
  });
  showFocus();
  // Where the answers end, in the game's pixels: the picture layout shows the message below.
  var answersBottom = options.reduce(function (bottom, block) {
    return Math.max(bottom, Number(block.y) + Number(block.h));
  }, -Infinity);
  if (isFinite(answersBottom)) {
    layer.style.setProperty("--answers-bottom", px(answersBottom));
  }
}

// After a wrong answer, while the message shows: the right answer marked 정답 (its name says so
// too) and the chosen one, calmly, 고른 답. In the picture layout the game colours its own
// buttons and the page adds the words.
var MARKS = {correct: "정답", chosen: "고른 답"};

function markAnswers(correct, chosen) {
  Array.prototype.forEach.call(answers.children, function (button, index) {
    var kind = index === correct ? "correct" : index === chosen && correct >= 0 ? "chosen" : "";
    var mark = button.querySelector(".answer-mark");
    button.classList.toggle("answer-correct", kind === "correct");
    button.classList.toggle("answer-chosen", kind === "chosen");
    if (!kind) {
      if (mark) {
        mark.remove();
      }
      return;
    }
    if (!mark) {
      mark = document.createElement("span");
      mark.className = "answer-mark";
      button.appendChild(mark);
    }
    if (mark.getAttribute("data-kind") !== kind) {
      mark.setAttribute("data-kind", kind);
      mark.replaceChildren();
      if (kind === "correct") {
        var check = document.createElement("span");
        check.className = "check";
        check.setAttribute("aria-hidden", "true");
        mark.appendChild(check);
      }
      // The space keeps the mark a word of its own in the button's name.
      mark.appendChild(document.createTextNode(" " + MARKS[kind]));
    }
  });
}

// Scrolls the page by as little as brings the elements' span into the window, when it fits.
function scrollSpanIntoView(elements) {
  var top = Infinity;
  var bottom = -Infinity;
  elements.forEach(function (element) {
    var rect = element.getBoundingClientRect();
    top = Math.min(top, rect.top);
    bottom = Math.max(bottom, rect.bottom);
  });
  if (!isFinite(top) || bottom - top > window.innerHeight) {
    return false;
  }
  if (bottom > window.innerHeight) {
    window.scrollBy(0, bottom - window.innerHeight);
  } else if (top < 0) {
    window.scrollBy(0, top);
  }
  return true;
}

// The message never covers an answer: the page's column shows it below the answers, and
// brings it into view when the page is scrolled so that it would lie below the window. After
// a wrong answer the marked answers matter most: they stay in view with the message where
// both fit, and alone where they do not (a zoomed page, the largest text), since the message
// waits for the player and names the right answer besides.
// The message, whether marks came with it and whether 다음 문제 shows, as last brought into
// view: the marks come in the extras a moment after the message's state, and the button once
// the message has had its time.
var toastInView = "";

function showToast(message, answer, nextLabel) {
  toast.textContent = message;
  toastAnswer.textContent = message ? answer : "";
  nextQuestionButton.textContent = nextLabel || "다음 문제";
  nextQuestionButton.hidden = !nextLabel;
  var marked = Array.prototype.filter.call(answers.children, function (button) {
    return button.classList.contains("answer-correct") || button.classList.contains("answer-chosen");
  });
  var seen = message ? [message, marked.length, nextLabel].join("\n") : "";
  var appeared = seen !== "" && seen !== toastInView;
  toastInView = seen;
  // Held sideways the message stays fixed at the foot of the question's half.
  var sideways = root.classList.contains("flow-sideways");
  if (appeared && !layout.picture()) {
    if (marked.length > 0) {
      // Where even the two marks do not fit together, the right answer's mark, which teaches.
      var withMessage = sideways ? marked : marked.concat([toast, toastAnswer], nextLabel ? [nextQuestionButton] : []);
      if (!scrollSpanIntoView(withMessage) && !scrollSpanIntoView(marked)) {
        scrollSpanIntoView(marked.filter(function (button) {
          return button.classList.contains("answer-correct");
        }));
      }
      return;
    }
    if (sideways) {
      return;
    }
    var rect = toast.getBoundingClientRect();
    if (rect.bottom > window.innerHeight) {
      toast.scrollIntoView({block: "nearest"});
    }
  }
}

function modalButton(button, label) {
  button.textContent = text(label);
  button.hidden = !text(label);
}

// Which of the dialog's buttons to focus when it changes: its main button when it has just
// opened; within the review the pressed button while it is still there; back from the review,
// the button that opened it.
function modalFocusTarget(state, wasReview, isReview) {
  var focused = /** @type {HTMLElement} */ (document.activeElement);
  if (wasReview && isReview && [modalPrimary, modalSecondary, modalTertiary].indexOf(focused) >= 0 && !focused.hidden) {
    return null;
  }
  if (wasReview && !isReview && state.tertiaryAction === "review" && !modalTertiary.hidden) {
    return modalTertiary;
  }
  return modalPrimary;
}

// The dialogs' kickers as the game names them, in the page's Korean.
var KICKERS = {GUIDE: "안내", "ROUND CLEAR": "단계 완료", REVIEW: "다시 보기", COMPLETE: "모두 마침"};

function kickerText(kicker) {
  var word = text(kicker);
  return Object.prototype.hasOwnProperty.call(KICKERS, word) ? KICKERS[word] : word;
}

// The review and the guide are not needed for the first question: each module is imported when
// the game first shows it (the review already when a dialog offers it, the guide when its
// button is pressed), and the dialog is shown again once it has come. Until then the review's
// question shows as the dialog's plain lines, and a guide kept waiting says it is opening.
var PARTS = {
  review: function () {
    return import("./review.js").then(function (module) {
      return module.review;
    });
  },
  guide: function () {
    return import("./guide.js").then(function (module) {
      return module.guide;
    });
  },
};
/** @type {{[name: string]: {render: (state: any) => boolean, tools: HTMLElement, spokenLines?: () => string[]}}} */
var parts = {};
/** @type {{[name: string]: Promise<void>}} */
var partsLoading = {};
var guideBox = byId("guide");
var guideWait = document.createElement("p");
guideWait.className = "guide-opening";
guideWait.setAttribute("role", "status");
guideWait.textContent = OPENING;

/**
 * Asks for the part `name` once; the dialog is shown again when it has come, and a part that
 * could not be had (offline before the worker's first installation) is asked for again when
 * next wanted.
 * @param {keyof typeof PARTS} name
 */
function loadPart(name) {
  if (parts[name] || partsLoading[name]) {
    return;
  }
  var said = name === "guide" ? setTimeout(function () {
    guideBox.replaceChildren(guideWait);
    guideBox.hidden = false;
  }, QUIET_MS) : 0;
  partsLoading[name] = PARTS[name]().then(
    function (part) {
      clearTimeout(said);
      guideWait.remove();
      delete partsLoading[name];
      parts[name] = part;
      partListeners.forEach(function (listener) {
        listener(name, part);
      });
      if (lastState) {
        renderModal(Object.assign({}, lastState, lastExtras));
      }
    },
    function () {
      clearTimeout(said);
      guideWait.remove();
      delete partsLoading[name];
    }
  );
}

// Shows `state` in the part `name` where it has come (whether it showed something); asks for it
// where `wanted`.
function renderPart(name, state, wanted) {
  if (!parts[name] && wanted) {
    loadPart(name);
  }
  return parts[name] ? parts[name].render(state) : false;
}

function renderModal(state) {
  var focused = document.activeElement;
  var hadFocus = !modal.hidden && modal.contains(focused);
  modal.hidden = !state.modalVisible;
  primaryAction = text(state.primaryAction);
  secondaryAction = text(state.secondaryAction);
  tertiaryAction = text(state.tertiaryAction);
  var isReview = renderPart("review", state.modalVisible ? state : null, Boolean(state.modalVisible && (state.review || state.tertiaryAction === "review")));
  var isGuide = renderPart("guide", state, Boolean(state.guide));
  if (!state.guide && !parts.guide) {
    guideBox.hidden = true;
  }
  if (!state.modalVisible) {
    shownModal = "";
    if (hadFocus) {
      focusCanvas();
    }
    return;
  }
  // The button of the title menu that opened the dialog has the keyboard back after it.
  if (!shownModal && menu.contains(focused) && focused !== startButton) {
    menuOpener = focused;
  }
  modalKicker.textContent = kickerText(state.modalKicker);
  modalTitle.textContent = text(state.modalTitle);
  // On a touch screen the body names no key.
  modalBody.textContent = touchOnly.matches && text(state.modalBodyTouch) ? state.modalBodyTouch : text(state.modalBody);
  // The review shows its own question; the lines are its plain-text form.
  setLines(modalLines, "li", isReview ? [] : state.modalLines);
  modalLines.hidden = isReview;
  modalButton(modalPrimary, state.primaryLabel);
  modalButton(modalSecondary, state.secondaryLabel);
  modalButton(modalTertiary, state.tertiaryLabel);
  modalBox.classList.toggle("modal-review", isReview);
  modalBox.classList.toggle("modal-guide", isGuide);
  // A pressed button that is no longer offered (이전 문제 on the first question) hands the
  // keyboard to the dialog's main button rather than to nothing.
  if (hadFocus && focused.closest("[hidden]")) {
    modalPrimary.focus({preventScroll: true});
  }
  // The review's extras may come a moment after the state of the same screen: either changes it.
  var identity = [state.modalKicker, state.modalTitle, state.primaryAction, isReview ? "review" : ""].join("\n");
  if (identity !== shownModal) {
    var wasReview = /\nreview$/.test(shownModal);
    shownModal = identity;
    var target = modalFocusTarget(state, wasReview, isReview);
    if (target) {
      target.focus({preventScroll: true});
    }
  }
}

// The title menu's 이어 하기, where the game offers it.
function renderContinue(state) {
  var label = text(state.continueLabel);
  continueButton.textContent = label;
  continueButton.hidden = !label;
}

function render(state) {
  loading.hidden = true;
  var menuWasHidden = menu.hidden;
  menu.hidden = !state.menuVisible;
  hud.hidden = !state.hudVisible;
  layer.classList.toggle("blocking", Boolean(state.blockPointer));
  setLines(hudLeft, "p", state.leftLines);
  hudCenter.textContent = state.centerLine || "";
  setLines(hudRight, "p", state.rightLines);
  renderBlocks(state.contentBlocks || []);
  markAnswers(optionIndex(state.correctOption), optionIndex(state.chosenOption));
  showToast(text(state.toastText), text(state.feedbackAnswer), text(state.nextQuestionLabel));
  renderContinue(state);
  renderModal(state);
  keepFocusShown(menuWasHidden && !menu.hidden);
  shownState = state;
  stateListeners.forEach(function (listener) {
    listener(state);
  });
  if (!questionShown && blocks.children.length > 0) {
    questionShown = true;
    // The offline copy waits for this.
    offline.questionShown();
  }
  if (firstState) {
    firstState = false;
    offline.gameReady();
    // The keyboard starts on 시작하기 (Space or Return starts, I opens the guide), which the
    // menu has shown from before the game loaded.
    if (!menu.hidden && (document.activeElement === document.body || document.activeElement === null)) {
      startButton.focus({preventScroll: true});
    }
  }
}

// A screen that takes away the element with the keyboard gives it to the one a player would
// press next: the title menu's 시작하기 (or the button that opened the dialog just closed),
// the canvas on the play screen. A dialog of the page's own (내 기록, 사람 관리) keeps it.
function keepFocusShown(menuAppeared) {
  var focused = document.activeElement;
  if (!modal.hidden || (focused && focused.closest && focused.closest("dialog[open]"))) {
    return;
  }
  if (!menu.hidden) {
    if (menuAppeared ? !menu.contains(focused) || !shown(focused) : !shown(focused)) {
      focusMenu();
    }
  } else if (!hud.hidden && (!focused || focused === document.body || (focused !== canvas && !shown(focused)))) {
    canvas.focus({preventScroll: true});
  }
}

// A press of the title menu before the game has loaded waits for it, seconds on a slow line:
// the pressed button says that the game is getting ready, and a further press of the menu adds
// nothing, so the game starts once. The button gets its own label back when the game takes the
// action, in the same task as the state that follows it.
var WAITING_LABEL = "준비하고 있습니다…";
var waiting = null;

function waitWith(button, action, label) {
  waiting = {button: button, action: action, label: label};
  button.textContent = WAITING_LABEL;
  queueAction(action);
}

function pressMenu(button, action) {
  if (!firstState) {
    queueAction(action);
  } else if (!waiting) {
    waitWith(button, action, button.textContent);
  }
}

function actionTaken(action) {
  if (waiting && action === waiting.action) {
    waiting.button.textContent = waiting.label;
    waiting = null;
  }
}

window.__zuntoGameUi = {
  consumeAction: function () {
    var action = actions.length > 0 ? actions.shift() : "";
    actionTaken(action);
    return action;
  },
  setState: function (text) {
    lastState = JSON.parse(text);
    render(Object.assign({}, lastState, lastExtras));
  },
  // May come before the first state, which it then waits for.
  setExtras: function (text) {
    lastExtras = JSON.parse(text) || {};
    if (lastState) {
      render(Object.assign({}, lastState, lastExtras));
    }
  },
  focusCanvas: focusCanvas,
  // The answer that holds the game's keyboard focus, -1 off the play screen.
  showFocus: function (index) {
    focusIndex = typeof index === "number" ? index : -1;
    showFocus();
  },
};

// ---- The page's buttons --------------------------------------------------------------------

startButton.addEventListener("click", function () {
  pressMenu(startButton, "start");
});
nextQuestionButton.addEventListener("click", function () {
  queueAction("next-question");
});

// 틀려도 바로 넘어가기: kept on the device like the text size, and told to the game at load
// (ahead of any press of the menu) and whenever it changes. Off unless chosen.
var QUICK_KEY = "salimsem.quickAfterWrong";

function storedQuick() {
  try {
    return window.localStorage.getItem(QUICK_KEY) === "on";
  } catch (error) {
    return false;
  }
}

quickAfterWrong.checked = storedQuick();
// The game starts at its own default, the waiting pace, so only a choice of the quick one
// needs telling.
if (quickAfterWrong.checked) {
  queueAction("quick-after-wrong:on");
}
quickAfterWrong.addEventListener("change", function () {
  var value = quickAfterWrong.checked ? "on" : "off";
  try {
    window.localStorage.setItem(QUICK_KEY, value);
  } catch (error) {
    // Kept for this visit only.
  }
  queueAction("quick-after-wrong:" + value);
});
continueButton.addEventListener("click", function () {
  pressMenu(continueButton, "continue");
});
guideButton.addEventListener("click", function () {
  pressMenu(guideButton, "guide");
  loadPart("guide");
});

// A press made before this script ran (index.html kept it) is carried out like any other.
// It is kept on the root element, where its listener looks before taking another.
document.documentElement.setAttribute("data-early-taken", "");
var earlyAction = document.documentElement.getAttribute("data-early-press");
if (earlyAction) {
  var pressed = earlyAction === "start" ? startButton : guideButton;
  waitWith(pressed, earlyAction, pressed.getAttribute("data-label") || pressed.textContent);
}
modalPrimary.addEventListener("click", function () {
  queueAction(primaryAction);
});
modalSecondary.addEventListener("click", function () {
  queueAction(secondaryAction);
});
modalTertiary.addEventListener("click", function () {
  queueAction(tertiaryAction);
});

// Escape leaves the guide, as it does on the canvas: the guide is the one dialog whose only
// button goes back to the title. It leaves the review too, back to the dialog it came from.
modal.addEventListener("keydown", function (event) {
  if (event.key !== "Escape") {
    return;
  }
  var leave = "";
  if (primaryAction === "menu" && !secondaryAction) {
    leave = "menu";
  } else if ([primaryAction, secondaryAction].indexOf("review-close") >= 0) {
    leave = "review-close";
  }
  if (leave) {
    event.preventDefault();
    queueAction(leave);
  }
});

// The game takes every key pressed within the stage and would keep Tab from moving the focus
// on to the page's buttons; Tab is not the game's, so it never reaches the game.
// An open dialog, the game's or one of the page's own (내 기록, 사람 관리), keeps Tab among its
// own buttons: from the last to the first and back, never out to the page behind it.
window.addEventListener(
  "keydown",
  function (event) {
    if (event.key !== "Tab") {
      return;
    }
    // Of dialogs open over one another (알림 만들기 or a question over 내 기록), the one with the
    // focus, else the last one opened, which is on top.
    var dialogs = document.querySelectorAll("dialog[open]");
    var open =
      Array.prototype.filter.call(dialogs, function (dialog) {
        return dialog.contains(document.activeElement);
      })[0] ||
      dialogs[dialogs.length - 1] ||
      (modal.hidden ? null : modalBox);
    if (open) {
      trapTab(open, event);
    }
    if (stage.contains(/** @type {Node} */ (event.target))) {
      event.stopImmediatePropagation();
    }
  },
  true
);

function trapTab(container, event) {
  var candidates = container.querySelectorAll("button, a[href], input, select, textarea, [tabindex]");
  var targets = Array.prototype.filter.call(candidates, function (element) {
    return element.tabIndex >= 0 && !element.disabled && shown(element);
  });
  if (targets.length === 0) {
    return;
  }
  var at = targets.indexOf(document.activeElement);
  var next = -1;
  if (at < 0) {
    next = event.shiftKey ? targets.length - 1 : 0;
  } else if (event.shiftKey && at === 0) {
    next = targets.length - 1;
  } else if (!event.shiftKey && at === targets.length - 1) {
    next = 0;
  }
  if (next >= 0) {
    event.preventDefault();
    targets[next].focus();
  }
}

// A key pressed on one of the page's own buttons is that button's (Space and Return press it,
// Escape leaves the guide) and never the game's, which would otherwise start, answer or leave
// as well, and would keep the browser from pressing the button (Return presses it on
// keypress, Space on keyup); only the letters I (the guide) and R (read-aloud) go on to the
// game from there. The listeners come before the game's own on the stage, so they can stop it.
// A key that the game had pressed gets its release wherever the keyboard has gone meanwhile
// (the title menu's 시작하기 after Escape): the game would otherwise take it for held down,
// and the next press of it for a repeat.
var gameKeys = {};

function keepPageKeys(event) {
  var target = event.target;
  if (event.type === "keyup" && gameKeys[event.code]) {
    delete gameKeys[event.code];
    return;
  }
  if (
    target !== canvas &&
    target.closest &&
    target.closest("button") &&
    !target.closest(".answer") &&
    event.code !== "KeyI" &&
    event.code !== "KeyR"
  ) {
    event.stopImmediatePropagation();
  } else if (event.type === "keydown") {
    gameKeys[event.code] = true;
  }
}
["keydown", "keypress", "keyup"].forEach(function (type) {
  stage.addEventListener(type, keepPageKeys);
});

function say(text) {
  downloadStatus.textContent = text;
}

function offerDownload(data) {
  var url = URL.createObjectURL(new Blob([data], {type: "text/csv;charset=utf-8"}));
  var link = document.createElement("a");
  link.href = url;
  link.download = players.fileName(LOG_DOWNLOAD_NAME);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () {
    URL.revokeObjectURL(url);
  }, 10000);
  say("기록 파일을 내려받았습니다.");
  copyListeners.forEach(function (listener) {
    listener();
  });
}

// The log as the page's store holds it (log_store.js), with every tab's rows; it is there
// before the game has loaded, and read first if it is not yet.
downloadButton.addEventListener("click", function () {
  var store = logStore;
  if (!store.loaded) {
    say("기록을 불러오는 중입니다. 잠시만 기다려 주세요.");
  }
  store.csvForDownload().then(function (data) {
    if (!data || data.length === 0) {
      say(
        store.loaded || !store.failing
          ? "아직 저장된 기록이 없습니다. 게임을 한 판 하면 기록이 생깁니다."
          : "저장된 기록을 읽지 못했습니다. 잠시 뒤에 다시 눌러 보세요."
      );
      return;
    }
    offerDownload(data);
  });
});

// The game's code is compiled while it streams in (which needs the type application/wasm;
// a host that sends another is served from the whole file instead). Its download begins
// with that of salimsem.js (compileGame, from loadGame) rather than once salimsem.js has come
// and run: on a slow line that is a round trip and the script's start the fewer before the
// first question.
var compiledGame = null;
function compileGame() {
  if (compiledGame) {
    return compiledGame;
  }
  var file = "salimsem.wasm";
  function whole() {
    return fetch(file, {credentials: "same-origin"})
      .then(function (response) {
        return response.arrayBuffer();
      })
      .then(function (bytes) {
        return WebAssembly.compile(bytes);
      });
  }
  compiledGame =
    typeof WebAssembly.compileStreaming === "function"
      ? WebAssembly.compileStreaming(fetch(file, {credentials: "same-origin"})).catch(whole)
      : whole();
  return compiledGame;
}

// The compiled game is set up in a task of its own: the end of the compilation and the
// setting up together would hold the page up for one long task. Returns nothing: salimsem.js
// waits for receiveInstance.
function instantiateGame(imports, receiveInstance) {
  compileGame()
    .then(function (module) {
      return new Promise(function (resolve) {
        setTimeout(resolve, 0);
      }).then(function () {
        return WebAssembly.instantiate(module, imports).then(function (instance) {
          receiveInstance(instance, module);
        });
      });
    })
    .catch(function (error) {
      console.error("salimsem: the game could not be loaded: " + error);
    });
  return {};
}

// The game's configuration, read by salimsem.js when it loads after this script.
window.Module = {
  canvas: canvas,
  instantiateWasm: instantiateGame,
  // web_main.js keeps the game's logs in the page's store; the page's tests look at it here too.
  salimLogStore: logStore,
  salimPlayers: players,
};

// The game (salimsem.js, which runs salimsem.wasm) is started once the title menu stands on
// the screen in its font: the game needs the font before it starts anyway, and the menu is
// drawn before the game's start takes the page for a while. Both files are on their way from
// the page's start (index.html preloads them). A press of the start button meanwhile waits in
// the queue of actions.
var gameRequested = false;
function loadGame() {
  if (gameRequested) {
    return;
  }
  gameRequested = true;
  compileGame();
  var script = document.createElement("script");
  script.src = "salimsem.js";
  script.async = true;
  document.body.appendChild(script);
}
function loadGameAfterPaint() {
  requestAnimationFrame(function () {
    setTimeout(loadGame, 0);
  });
  // A page opened in the background paints nothing until it is shown; it loads the game all
  // the same.
  setTimeout(loadGame, 500);
}
if (document.fonts && document.fonts.load) {
  document.fonts.load('800 40px "Noto Sans KR Game"').then(loadGameAfterPaint, loadGameAfterPaint);
} else {
  loadGameAfterPaint();
}
