// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Keeping the records: the title menu's 기록 오래 보관하기 (why and how to keep them, and on
// Safari for iPhone and iPad, which deletes a site's stored data after seven days without a
// visit unless it was added to the home screen, the three steps of adding it, shown once by
// itself), its 앱으로 설치 where the browser offers installation, and a calm reminder on the
// title, after some games without a copy of the records made, to download or send them. What
// it remembers stays in localStorage; it sends the game no action.
// Its decisions, which need no page, are in keep_decisions.js.
// app.js tells it of every screen and of every download of the title menu (gameScreen), and
// records_transfer.js of every copy it makes (keep.copied).

import {gameScreen} from "./app.js";
import {iosSafari, reminderDue} from "./keep_decisions.js";
import {players} from "./players.js";
import {openScreen} from "./screens.js";

var KEY = "salimsem-keep";
var TEXTS = {
  title: "기록 오래 보관하기",
  safari:
    "iPhone과 iPad의 Safari는 게임을 7일 동안 열지 않으면 기록을 없앱니다. 홈 화면에 추가해 두면 기록이 그대로 남습니다.",
  steps: [
    "Safari의 공유 버튼을 누릅니다. 보이지 않으면 … 버튼부터 누릅니다.",
    "목록에서 홈 화면에 추가를 누릅니다.",
    "추가를 누르면 홈 화면에 살림셈표가 생깁니다.",
  ],
  after:
    "그다음부터는 홈 화면의 살림셈표로 여세요. 그곳에는 지금까지의 기록이 없으니, 기록 보내기로 받은 파일을 그곳의 기록 가져오기로 넣으세요.",
  other:
    "기록은 이 브라우저 안에 저장됩니다. 브라우저가 기록을 지울 수도 있으니 가끔 기록 내려받기나 기록 보내기로 파일을 받아 두세요.",
  lastCopy: "기록 파일을 마지막으로 받은 날: ",
  remind: "기록 파일을 받아 두라고 가끔 알려 주기",
  close: "닫기",
  askTitle: "기록 파일을 받아 둘까요?",
  ask: "기록 파일을 받아 두지 않고 게임을 {n}번 했습니다. 파일이 있으면 기록이 없어져도 다시 넣을 수 있습니다.",
  download: "기록 내려받기",
  send: "기록 보내기",
  later: "나중에",
  never: "다시 알리지 않기",
  turnedOff: "다시 알리지 않습니다. 기록 오래 보관하기에서 다시 고를 수 있습니다.",
};
var SVG_NS = "http://www.w3.org/2000/svg";

export const keep = {};

var menuButton = document.getElementById("keep-button");
var installButton = document.getElementById("install-button");

// ---- What it remembers ------------------------------------------------------------------------

// A browser that keeps nothing (a private window of some) still shows everything once a visit.
var memory = {};

function load() {
  try {
    var saved = JSON.parse(localStorage.getItem(KEY));
    if (saved && typeof saved === "object") {
      memory = saved;
    }
  } catch (error) {
    // Kept in memory alone.
  }
  return memory;
}

function store(change) {
  var saved = Object.assign(load(), change);
  memory = saved;
  try {
    localStorage.setItem(KEY, JSON.stringify(saved));
  } catch (error) {
    // Kept in memory alone.
  }
}

function player() {
  var current = players.current();
  return (current && current.id) || "";
}

function setGames(count) {
  var games = Object.assign({}, load().games);
  games[player()] = count;
  store({games: games});
}

function standalone() {
  return navigator.standalone === true || Boolean(window.matchMedia && matchMedia("(display-mode: standalone)").matches);
}

// ---- The dialogs ------------------------------------------------------------------------------

function element(tag, className, text) {
  var node = document.createElement(tag);
  node.className = className;
  if (text) {
    node.textContent = text;
  }
  return node;
}

function button(label, className, action) {
  var node = element("button", "button " + className, label);
  node.type = "button";
  node.addEventListener("click", action);
  return node;
}

// A small drawing of a step, `paths` in a 48 × 48 box, with a word of the screen's where given.
function picture(paths, word) {
  var svg = document.createElementNS(SVG_NS, "svg");
  svg.setAttribute("viewBox", "0 0 48 48");
  svg.setAttribute("aria-hidden", "true");
  var path = document.createElementNS(SVG_NS, "path");
  path.setAttribute("d", paths);
  svg.appendChild(path);
  if (word) {
    var text = document.createElementNS(SVG_NS, "text");
    text.setAttribute("x", "24");
    text.setAttribute("y", "30");
    text.textContent = word;
    svg.appendChild(text);
  }
  return svg;
}

var PICTURES = [
  // The share button: a box with an arrow up out of it.
  ["M17 20h-5v22h24V20h-5M24 30V5m-8 8 8-8 8 8"],
  // 홈 화면에 추가: a rounded box with a plus.
  ["M14 8h20a6 6 0 0 1 6 6v20a6 6 0 0 1-6 6H14a6 6 0 0 1-6-6V14a6 6 0 0 1 6-6ZM24 16v16M16 24h16"],
  // 추가 at the top of the sheet.
  ["M4 8h40v32H4Z", "추가"],
];

var open = null;
var finishOpen = null;

// Opens a dialog titled `title` with `parts` and `buttons` (the first two the main ones),
// focusing `focus`; `closed` runs when it closes, by a button or by Escape.
function openDialog(title, parts, buttons, focus, closed) {
  var opener = /** @type {HTMLElement} */ (document.activeElement);
  var dialog = element("dialog", "keep");
  dialog.id = "keep-dialog";
  dialog.setAttribute("aria-labelledby", "keep-title");
  var heading = element("h2", "keep-title", title);
  heading.id = "keep-title";
  var row = element("div", "keep-buttons");
  buttons.forEach(function (node) {
    row.appendChild(node);
  });
  dialog.append.apply(dialog, [heading].concat(parts, [row]));
  // Tab goes round within the dialog rather than out of the page.
  dialog.addEventListener("keydown", function (event) {
    var all = dialog.querySelectorAll("button, input");
    var edge = all[event.shiftKey ? 0 : all.length - 1];
    if (event.key === "Tab" && document.activeElement === edge) {
      event.preventDefault();
      all[event.shiftKey ? all.length - 1 : 0].focus();
    }
  });
  // A button that closes it carries out its choice at once: the close event comes a frame
  // or so later, and a page left or reloaded meanwhile would never store it. Escape closes it
  // by that event alone.
  var done = false;
  function finish() {
    if (done) {
      return;
    }
    done = true;
    dialog.remove();
    open = null;
    finishOpen = null;
    if (opener && opener.focus && document.contains(opener)) {
      opener.focus({preventScroll: true});
    }
    // After the focus went back: what it opens takes it from there.
    closed();
  }
  dialog.addEventListener("close", finish);
  document.body.appendChild(dialog);
  dialog.showModal();
  open = dialog;
  finishOpen = finish;
  // Read from the top, however long it is.
  focus.focus({preventScroll: true});
  dialog.scrollTop = 0;
  return dialog;
}

function closeOpen() {
  if (open) {
    var finish = finishOpen;
    open.close();
    finish();
  }
}

function dateText(ms) {
  var date = new Date(ms);
  return date.getFullYear() + "년 " + (date.getMonth() + 1) + "월 " + date.getDate() + "일";
}

// 기록 오래 보관하기: on Safari outside the home screen why and how to add the game to it,
// elsewhere why to keep a copy; with the reminder's switch.
function explain(closed) {
  var parts = [];
  if (iosSafari(navigator) && !standalone()) {
    parts.push(element("p", "keep-text", TEXTS.safari));
    var steps = element("ol", "keep-steps");
    TEXTS.steps.forEach(function (text, index) {
      var step = element("li", "keep-step");
      step.append(picture(PICTURES[index][0], PICTURES[index][1]), element("span", "", text));
      steps.appendChild(step);
    });
    parts.push(steps, element("p", "keep-text", TEXTS.after));
  } else {
    parts.push(element("p", "keep-text", TEXTS.other));
  }
  var saved = load();
  if (saved.copiedAt) {
    parts.push(element("p", "keep-text", TEXTS.lastCopy + dateText(saved.copiedAt)));
  }
  var label = element("label", "keep-switch");
  var box = document.createElement("input");
  box.type = "checkbox";
  box.id = "keep-remind";
  box.checked = !saved.off;
  box.addEventListener("change", function () {
    store({off: !box.checked});
  });
  label.append(box, " " + TEXTS.remind);
  parts.push(label);
  var close = button(TEXTS.close, "button-primary", closeOpen);
  openDialog(TEXTS.title, parts, [close], close, closed || function () {});
}

// The reminder, once it is due; the week starts when it is shown, however it is closed.
function remind() {
  var games = (load().games || {})[player()] || 0;
  store({remindedAt: Date.now()});
  var after = null;
  function then(action) {
    return function () {
      after = action;
      closeOpen();
    };
  }
  var later = button(TEXTS.later, "button-secondary", then(null));
  openDialog(
    TEXTS.askTitle,
    [element("p", "keep-text", TEXTS.ask.replace("{n}", String(games)))],
    [
      button(TEXTS.download, "button-primary", then(function () {
        document.getElementById("download-button").click();
      })),
      button(TEXTS.send, "button-primary", then(function () {
        // 내 기록 comes when first asked for; its 기록 보내기 is pressed once it is open.
        openScreen("records").then(function () {
          var send = document.getElementById("records-send");
          if (send) {
            send.click();
          }
        }, function () {});
      })),
      later,
      button(TEXTS.never, "button-secondary", then(function () {
        store({off: true});
        document.getElementById("download-status").textContent = TEXTS.turnedOff;
      })),
    ],
    // A key meant for the game lands on the quietest choice.
    later,
    function () {
      if (after) {
        after();
      }
    }
  );
}

// ---- The title menu -------------------------------------------------------------------------

menuButton.addEventListener("click", function () {
  explain();
});

// The browser's own offer to install, kept for the 앱으로 설치 button; it can be used once.
var installOffer = null;
window.addEventListener("beforeinstallprompt", function (event) {
  event.preventDefault();
  installOffer = event;
  installButton.hidden = standalone();
});
window.addEventListener("appinstalled", function () {
  installOffer = null;
  installButton.hidden = true;
});
installButton.addEventListener("click", function () {
  if (installOffer) {
    installOffer.prompt();
  }
  installOffer = null;
  installButton.hidden = true;
});

// Once, on Safari outside the home screen, as the title menu first shows.
if (iosSafari(navigator) && !standalone() && !load().told) {
  explain(function () {
    store({told: true});
  });
}

// Each game that comes back to the title counts; the reminder waits for the title with no
// dialog over it.
var playing = false;
var looked = false;

function onState(state) {
  if (state.hudVisible) {
    playing = true;
  }
  if (!state.menuVisible || state.modalVisible) {
    return;
  }
  var ended = playing;
  if (ended) {
    playing = false;
    setGames(((load().games || {})[player()] || 0) + 1);
  }
  if ((ended || !looked) && !document.querySelector("dialog[open]") && reminderDue(load(), player(), Date.now())) {
    remind();
  }
  looked = true;
}

// A copy of the records made (기록 내려받기, or 기록 보내기 sent or downloaded).
function copied() {
  store({copiedAt: Date.now()});
  setGames(0);
}

keep.copied = copied;
gameScreen.onState(onState);
gameScreen.onCopied(copied);
