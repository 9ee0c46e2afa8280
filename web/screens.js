// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The screens of the title menu that the first question does not need come with import() when
// first asked for, so that their code is not on the wire before then; the service worker
// keeps them for offline play once it is installed (offline.js), as it keeps every file.
// A press waits for its module, however long it takes, and is then carried out; past a
// moment the button says that the screen is opening, and a second press meanwhile adds
// nothing.

// How long a press may wait in silence before the button says so (as the guide does, app.js).
export const QUIET_MS = 300;
export const OPENING = "여는 중입니다…";
var TEXTS = {
  opening: OPENING,
  failed: "열지 못했습니다. 잠시 뒤에 다시 눌러 보세요.",
};

// Each screen by its name: the button of the title menu that opens it, and its module with
// the function that opens it.
var SCREENS = {
  records: {
    button: "records-button",
    load: function () {
      // The built page's chunk of records.js names every chunk it needs that the start did
      // not load, which the browser then asks for together: one round trip more, not one a
      // level of imports. Its own program, which makes the records it draws
      // (records_engine.js), is asked for at the same time.
      var engine = import("./records_engine.js").then(function (module) {
        return module.loadRecordsEngine();
      });
      return Promise.all([import("./records.js"), engine]).then(function (modules) {
        return modules[0].openRecords;
      });
    },
  },
  // 사람 관리; players.js takes the press of its button, which opens the chooser instead with
  // two players or more.
  players: {
    button: "players-button",
    ownPress: true,
    load: function () {
      return import("./players_manager.js").then(function (module) {
        return module.openManager;
      });
    },
  },
};

// The press waiting for each screen's module, and once it has come the function that opens
// the screen, which a later press calls at once, by name.
var waiting = {};
var opens = {};

/**
 * Opens the screen `name` once its module has come; resolves when it is open, rejects when the
 * module could not be had. A second call while the first waits is the same call.
 * @param {keyof typeof SCREENS} name
 * @returns {Promise<void>}
 */
export function openScreen(name) {
  if (opens[name]) {
    opens[name]();
    return Promise.resolve();
  }
  if (waiting[name]) {
    return waiting[name];
  }
  var screen = SCREENS[name];
  var button = document.getElementById(screen.button);
  var label = button ? button.textContent : "";
  var said = setTimeout(function () {
    if (button) {
      button.textContent = TEXTS.opening;
      button.setAttribute("aria-busy", "true");
    }
  }, QUIET_MS);
  function settle() {
    clearTimeout(said);
    delete waiting[name];
    if (button) {
      button.textContent = label;
      button.removeAttribute("aria-busy");
    }
  }
  waiting[name] = screen.load().then(
    function (open) {
      settle();
      opens[name] = open;
      open();
    },
    function (error) {
      settle();
      throw error;
    }
  );
  return waiting[name];
}

// The title menu's buttons for these screens.
/** @type {Array<keyof typeof SCREENS>} */ (Object.keys(SCREENS)).forEach(function (name) {
  var button = document.getElementById(SCREENS[name].button);
  if (!button || SCREENS[name].ownPress) {
    return;
  }
  button.addEventListener("click", function () {
    openScreen(name).catch(function () {
      // Neither the network nor the worker's copy had it (offline before the worker's first
      // installation): the next press tries again.
      var status = document.getElementById("download-status");
      if (status) {
        status.textContent = TEXTS.failed;
      }
    });
  });
});
