// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The players of this browser: "누가 하시나요?" at the start when there are two or more, the
// player's name in the top bar, on the title and in 내 기록, and 사람 관리 on the title menu,
// where a caregiver (players_manager.js, with caregiver_hold.js, loaded when first asked for)
// adds, renames and removes players and deletes a removed player's records. Each tab plays as
// the player chosen in it; the log store (log_store.js) keeps every player's rows apart. With
// one player nothing shows but the 사람 관리 button.
//
// The list lives in localStorage, not in IndexedDB: it is a few names, wanted at once and
// synchronously before the log store reads its first row, and a change to it reaches the other
// tabs as a storage event. IndexedDB would need a new store, so a new database version, which
// would shut out tabs of earlier versions (see log_store.js). The first player's id is "", whose
// rows keep the keys they always had; "removed" marks a player whose records are kept, hidden
// from the choice, until a caregiver deletes them.
//
// Loaded before log_store.js, which asks current() which rows to read.

import {openScreen} from "./screens.js";

var KEY = "salimsem.players";
var NAME_MAX = 20;
var LOG_FILES = ["torvek_68_salimsem_sessions.csv", "torvek_68_salimsem_answers.csv"];
var TEXTS = {
  who: "누가 하시나요?",
  manage: "사람 관리",
  change: "사람 바꾸기",
  close: "닫기",
  unnamed: "처음 하신 분 (이름 없음)",
  rename: "이름 바꾸기",
  remove: "목록에서 빼기",
  add: "사람 더하기",
  cancel: "그만두기",
  removed: "목록에 없는 분 (기록은 그대로 있습니다)",
  download: "기록 내려받기",
  erase: "기록 지우기",
  firstName: "지금 하시는 분의 이름",
  newName: "새로 더할 분의 이름",
  newNameFor: "{name} 님의 새 이름",
  removeWhat: "{name} 님을 목록에서 빼도 기록은 지우지 않습니다.",
  eraseWhat: "{name} 님의 기록을 모두 지우면 다시 찾을 수 없습니다. 지우기 전에 기록 내려받기로 받아 두세요.",
  noName: "이름을 적어 주세요.",
  longName: "이름은 20글자까지 적을 수 있습니다.",
  sameName: "같은 이름이 이미 있습니다. 다른 이름을 적어 주세요.",
  addedOne: "{name} 님을 더했습니다. 이제 시작할 때 누가 하시는지 고르시면 됩니다.",
  renamed: "{name} 님으로 이름을 바꾸었습니다.",
  removedOne: "{name} 님은 이제 목록에 없습니다. 기록은 그대로 있습니다.",
  erased: "{name} 님의 기록이 이제 없습니다.",
  downloaded: "{name} 님의 기록 파일을 내려받았습니다.",
  nothing: "{name} 님의 기록이 아직 없습니다.",
  notKept: "저장하지 못했습니다. 아무것도 바뀌지 않았습니다. 잠시 뒤에 다시 해 보세요.",
  hello: "{name} 님, 반갑습니다.",
  playing: "{name} 님",
};

function byId(id) {
  return document.getElementById(id);
}

function fill(text, name) {
  return text.replace("{name}", name || TEXTS.unnamed);
}

// The stored list, or the one player every device starts with.
function read() {
  try {
    var stored = JSON.parse(window.localStorage.getItem(KEY));
    if (Array.isArray(stored)) {
      stored = stored.filter(function (one) {
        return one && typeof one.id === "string" && typeof one.name === "string";
      });
      if (stored.some(isActive)) {
        return stored;
      }
    }
  } catch (error) {
    // Nothing kept, or nothing readable: one player.
  }
  return [{id: "", name: "", last: 0, removed: 0}];
}

// A new player's row: an id no other player has, and nothing played yet.
function newPlayer(name) {
  return {id: "p" + Date.now().toString(36) + Math.random().toString(36).slice(2, 6), name: name, last: 0, removed: 0};
}

function isActive(one) {
  return !one.removed;
}

var people = read();

function find(id) {
  return people.filter(function (one) {
    return one.id === id;
  })[0];
}

// The players offered, the one who played last first.
function active() {
  return people.filter(isActive).sort(function (a, b) {
    return (b.last || 0) - (a.last || 0);
  });
}

// This tab's player.
var me = active()[0];

// Changes the list as it is stored now (another tab may have changed it); false when it could
// not be stored, and then nothing has changed.
function save(change) {
  people = read();
  change();
  try {
    window.localStorage.setItem(KEY, JSON.stringify(people));
  } catch (error) {
    people = read();
    return false;
  } finally {
    me = find(me.id) || me;
    show();
  }
  return true;
}

// A log file's name with the player's name in it, where there is one.
function fileName(base, name) {
  // The control characters are among those a file's name may not hold.
  // eslint-disable-next-line no-control-regex
  var safe = (name || "").replace(/[<>:"/\\|?*\u0000-\u001f]/g, "_");
  return safe ? base.replace(/(\.\w+)$/, "-" + safe + "$1") : base;
}

// Who hears of this tab's turning to another player (the log store).
var changeListeners = [];

function choose(id) {
  var was = me.id;
  save(function () {
    var one = find(id);
    if (one) {
      one.last = Date.now();
    }
  });
  me = find(id) || me;
  if (me.id !== was) {
    changeListeners.forEach(function (listener) {
      listener(me.id);
    });
  }
  show();
}

// ---- The page's elements ---------------------------------------------------------------

function make(tag, className, text, parent) {
  var node = document.createElement(tag);
  node.className = className;
  if (text !== undefined) {
    node.textContent = text;
  }
  if (parent) {
    parent.appendChild(node);
  }
  return node;
}

function button(text, className, onPress, parent) {
  var node = make("button", "button " + className, text, parent);
  node.type = "button";
  if (onPress) {
    node.addEventListener("click", onPress);
  }
  return node;
}

function dialog(id, title) {
  var node = make("dialog", "people", undefined, document.body);
  node.id = id;
  node.setAttribute("aria-labelledby", id + "-title");
  var heading = make("h2", "people-title", title, node);
  heading.id = id + "-title";
  return node;
}

var menuButton = byId("players-button");
var menuLine = byId("menu-player");
var hudName = byId("hud-player");
var chooser = null;
// Who hears that the list or the player changed (the 사람 관리 dialog, when it is open).
var showListeners = [];

// The name wherever it shows, with two players or more.
function show() {
  var several = active().length > 1;
  var name = several ? me.name || TEXTS.unnamed : "";
  if (menuButton) {
    menuButton.textContent = several ? TEXTS.change : TEXTS.manage;
  }
  /** @type {Array<[HTMLElement, string]>} */ ([
    [menuLine, TEXTS.hello],
    [hudName, TEXTS.playing],
  ]).forEach(function (place) {
    if (place[0]) {
      place[0].textContent = name ? fill(place[1], name) : "";
      place[0].hidden = !name;
    }
  });
  showListeners.forEach(function (listener) {
    listener();
  });
}

// Where the keyboard goes back to when a dialog closes: the button that opened it, or the
// game, which takes the keys of the title.
var fromMenu = false;
function back() {
  (fromMenu ? menuButton : byId("canvas")).focus({preventScroll: true});
}

function openChooser() {
  if (!chooser) {
    chooser = dialog("chooser", TEXTS.who);
    make("div", "people-names", undefined, chooser);
    button(TEXTS.manage, "button-secondary people-manage", function () {
      chooser.close();
      openManagerWhenAsked();
    }, chooser);
    // Closed without a choice (Escape), the tab plays on as before: at the start, as the one
    // who played last.
    chooser.addEventListener("close", back);
  }
  var names = chooser.querySelector(".people-names");
  names.replaceChildren();
  active().forEach(function (one) {
    button(one.name || TEXTS.unnamed, "button-primary button-large", function () {
      choose(one.id);
      chooser.close();
    }, names);
  });
  chooser.showModal();
  names.firstChild.focus();
}

// ---- The start -------------------------------------------------------------------------

// Whether the chooser has been offered at the start (or after 사람 관리 at the start).
var chooserUsed = false;

// 사람 관리 (players_manager.js) comes when first asked for.
function openManagerWhenAsked() {
  openScreen("players").catch(function () {
    back();
  });
}

if (menuButton) {
  menuButton.addEventListener("click", function () {
    fromMenu = true;
    if (active().length > 1) {
      openChooser();
    } else {
      openManagerWhenAsked();
    }
  });
}
// Another tab changed the list.
window.addEventListener("storage", function (event) {
  if (event.key === KEY || event.key === null) {
    people = read();
    me = find(me.id) || me;
    show();
  }
});
show();
if (active().length > 1) {
  chooserUsed = true;
  openChooser();
}

// What 사람 관리 (players_manager.js) works with: the list as stored, changed through save.
export const roster = {
  TEXTS: TEXTS,
  LOG_FILES: LOG_FILES,
  NAME_MAX: NAME_MAX,
  get people() {
    return people;
  },
  set people(list) {
    people = list;
  },
  get me() {
    return me;
  },
  get chooserUsed() {
    return chooserUsed;
  },
  set chooserUsed(used) {
    chooserUsed = used;
  },
  fill: fill,
  isActive: isActive,
  find: find,
  active: active,
  save: save,
  choose: choose,
  fileName: fileName,
  make: make,
  newPlayer: newPlayer,
  button: button,
  dialog: dialog,
  back: back,
  openChooser: openChooser,
  onShow: function (listener) {
    showListeners.push(listener);
  },
};

export const players = {
  // Calls `listener(id)` whenever this tab turns to another player.
  onChange: function (listener) {
    changeListeners.push(listener);
  },
  // This tab's player: {id, name}; the name is "" while nobody has been named.
  current: function () {
    return {id: me.id, name: me.name};
  },
  // The players offered at the start, the one who played last first.
  list: function () {
    return active().map(function (one) {
      return {id: one.id, name: one.name};
    });
  },
  // A file's name with this tab's player's name in it, where there is one.
  fileName: function (base) {
    return fileName(base, me.name);
  },
  // Adds a player named `name` (records brought in for someone new); their id, that of the
  // player who has the name already, or null when the list could not be stored.
  add: function (name) {
    var one = newPlayer(name);
    var stored = save(function () {
      var named = people.filter(function (other) {
        return isActive(other) && other.name.toLowerCase() === name.toLowerCase();
      })[0];
      if (named) {
        one = named;
      } else {
        people.push(one);
      }
    });
    return stored ? one.id : null;
  },
  // Takes a player made by add() off the list again, when nothing was kept for them after all.
  forget: function (id) {
    return (
      Boolean(id) &&
      id !== me.id &&
      save(function () {
        people = people.filter(function (one) {
          return one.id !== id;
        });
      })
    );
  },
};
