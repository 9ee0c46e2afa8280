// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The players of this browser: "누가 하시나요?" at the start when there are two or more, the
// player's name in the top bar, on the title and in 내 기록, and 사람 관리 on the title menu,
// where a caregiver (caregiver_hold.js) adds, renames and removes players and deletes a removed
// player's records. Each tab plays as the player chosen in it; the log store (log_store.js)
// keeps every player's rows apart. With one player nothing shows but the 사람 관리 button.
//
// The list lives in localStorage, not in IndexedDB: it is a few names, wanted at once and
// synchronously before the log store reads its first row, and a change to it reaches the other
// tabs as a storage event. IndexedDB would need a new store, so a new database version, which
// would shut out tabs of earlier versions (see log_store.js). The first player's id is "", whose
// rows keep the keys they always had; "removed" marks a player whose records are kept, hidden
// from the choice, until a caregiver deletes them.
//
// Loaded before log_store.js, which asks current() which rows to read.
"use strict";

(function () {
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
    var safe = (name || "").replace(/[<>:"/\\|?*\u0000-\u001f]/g, "_");
    return safe ? base.replace(/(\.\w+)$/, "-" + safe + "$1") : base;
  }

  function choose(id) {
    var was = me.id;
    save(function () {
      var one = find(id);
      if (one) {
        one.last = Date.now();
      }
    });
    me = find(id) || me;
    if (me.id !== was && window.salimLogStore) {
      window.salimLogStore.usePlayer(me.id);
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
  var manager = null;
  var managerBody = null;
  var taskBox = null;
  var status = null;

  // The name wherever it shows, with two players or more.
  function show() {
    var several = active().length > 1;
    var name = several ? me.name || TEXTS.unnamed : "";
    if (menuButton) {
      menuButton.textContent = several ? TEXTS.change : TEXTS.manage;
    }
    [
      [menuLine, TEXTS.hello],
      [hudName, TEXTS.playing],
    ].forEach(function (place) {
      if (place[0]) {
        place[0].textContent = name ? fill(place[1], name) : "";
        place[0].hidden = !name;
      }
    });
    if (manager && manager.open && taskBox.hidden) {
      listPeople();
    }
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
        openManager();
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

  function say(text) {
    status.textContent = text;
  }

  function openManager() {
    if (!manager) {
      manager = dialog("manager", TEXTS.manage);
      button(TEXTS.close, "button-secondary people-close", function () {
        manager.close();
      }, manager);
      managerBody = make("div", "people-body", undefined, manager);
      taskBox = make("div", "people-task", undefined, manager);
      status = make("p", "people-status", "", manager);
      status.setAttribute("role", "status");
      manager.addEventListener("close", function () {
        // Players added at the start are offered at once.
        if (active().length > 1 && !chooserUsed) {
          chooserUsed = true;
          openChooser();
        } else {
          back();
        }
      });
    }
    say("");
    endTask();
    manager.showModal();
    manager.querySelector(".people-close").focus();
  }

  function endTask() {
    taskBox.replaceChildren();
    taskBox.hidden = true;
    listPeople();
  }

  // The players with what a caregiver can do to each, and the removed ones with their records.
  function listPeople() {
    managerBody.replaceChildren();
    var shown = active();
    var gone = people.filter(function (one) {
      return !isActive(one);
    });
    function list(players, actions) {
      var items = make("ul", "people-list", undefined, managerBody);
      players.forEach(function (one, index) {
        var item = make("li", "people-item", undefined, items);
        var name = make("span", "people-name", one.name || TEXTS.unnamed, item);
        name.id = "people-name-" + (shown === players ? "a" : "r") + index;
        actions.forEach(function (action) {
          if (action[0]) {
            button(action[0], "button-secondary", function () {
              action[1](one);
            }, item).setAttribute("aria-describedby", name.id);
          }
        });
      });
    }
    list(shown, [
      [TEXTS.rename, rename],
      [shown.length > 1 ? TEXTS.remove : "", remove],
    ]);
    button(TEXTS.add, "button-secondary people-add", add, managerBody);
    if (gone.length > 0) {
      make("h3", "people-heading", TEXTS.removed, managerBody);
      list(gone, [
        [TEXTS.download, downloadOf],
        [TEXTS.erase, erase],
      ]);
    }
  }

  // A caregiver's task: what it does, the names it needs, and the button held to do it; `act`
  // gets the names typed and returns the sentence to show, or false when it showed a problem.
  function task(what, labels, confirmText, act) {
    taskBox.replaceChildren();
    taskBox.hidden = false;
    managerBody.replaceChildren();
    say("");
    if (what) {
      make("p", "people-what", what, taskBox);
    }
    var inputs = labels.map(function (label) {
      var field = make("label", "people-field", undefined, taskBox);
      make("span", "", label[0], field);
      var input = make("input", "people-input", undefined, field);
      input.type = "text";
      input.value = label[1] || "";
      input.autocomplete = "off";
      input.setAttribute("enterkeyhint", "done");
      return input;
    });
    var hold = button(confirmText, "button-primary people-confirm", null, make("div", "people-hold", undefined, taskBox));
    // Return, once the syllable being typed is finished, goes on to the next field or the hold.
    inputs.forEach(function (input, index) {
      input.addEventListener("keydown", function (event) {
        if (event.key === "Enter" && !event.isComposing) {
          event.preventDefault();
          (inputs[index + 1] || hold).focus();
        }
      });
    });
    window.salimCaregiverHold(hold, function () {
      var names = inputs.map(function (input) {
        return input.value.normalize("NFC").trim().replace(/\s+/g, " ");
      });
      // Two names of one task are told apart as the list tells them, whatever their capitals.
      var compared = names.map(function (name) {
        return name.toLowerCase();
      });
      var problem = "";
      names.forEach(function (name, index) {
        problem =
          problem ||
          (!name
            ? TEXTS.noName
            : name.length > NAME_MAX
              ? TEXTS.longName
              : compared.indexOf(compared[index]) !== index || taken(name, labels[index][2])
                ? TEXTS.sameName
                : "");
      });
      if (problem) {
        say(problem);
        return;
      }
      Promise.resolve(act(names)).then(function (done) {
        endTask();
        say(done || TEXTS.notKept);
        managerBody.querySelector(".people-add").focus();
      });
    });
    button(TEXTS.cancel, "button-secondary", function () {
      endTask();
      managerBody.querySelector(".people-add").focus();
    }, taskBox);
    (inputs[0] || hold).focus();
  }

  // Whether another player (not `except`) on the list has that name.
  function taken(name, except) {
    return people.some(function (one) {
      return one.id !== except && isActive(one) && one.name.toLowerCase() === name.toLowerCase();
    });
  }

  function add() {
    var first = active().length === 1 && !me.name ? me : null;
    var labels = [[TEXTS.newName]];
    if (first) {
      labels.unshift([TEXTS.firstName, "", first.id]);
    }
    task("", labels, TEXTS.add, function (names) {
      var name = names[names.length - 1];
      return (
        save(function () {
          var named = first && find(first.id);
          if (named) {
            named.name = names[0];
          }
          people.push(newPlayer(name));
        }) && fill(TEXTS.addedOne, name)
      );
    });
  }

  function newPlayer(name) {
    return {id: "p" + Date.now().toString(36) + Math.random().toString(36).slice(2, 6), name: name, last: 0, removed: 0};
  }

  function rename(one) {
    task("", [[fill(TEXTS.newNameFor, one.name), one.name, one.id]], TEXTS.rename, function (names) {
      return (
        save(function () {
          var kept = find(one.id);
          if (kept) {
            kept.name = names[0];
          }
        }) && fill(TEXTS.renamed, names[0])
      );
    });
  }

  function remove(one) {
    task(fill(TEXTS.removeWhat, one.name), [], TEXTS.remove, function () {
      var done =
        save(function () {
          var kept = find(one.id);
          if (kept) {
            kept.removed = Date.now();
          }
        }) && fill(TEXTS.removedOne, one.name);
      // This tab plays on as the one who played last of those left.
      if (done && me.id === one.id) {
        choose(active()[0].id);
      }
      return done;
    });
  }

  function erase(one) {
    task(fill(TEXTS.eraseWhat, one.name), [], TEXTS.erase, function () {
      return window.salimLogStore.deletePlayer(one.id).then(
        function () {
          return (
            save(function () {
              people = people.filter(function (other) {
                return other.id !== one.id;
              });
            }) && fill(TEXTS.erased, one.name)
          );
        },
        function () {
          return false;
        }
      );
    });
  }

  function downloadOf(one) {
    var store = window.salimLogStore;
    Promise.all(
      ["sessions", "answers"].map(function (log) {
        return store.playerCsv(one.id, log);
      })
    )
      .then(function (logs) {
        var files = [];
        logs.forEach(function (bytes, index) {
          if (bytes) {
            files.push(new File([bytes], fileName(LOG_FILES[index], one.name), {type: "text/csv"}));
          }
        });
        return files.length === 0
          ? TEXTS.nothing
          : window.salimRecordsTransfer.downloadAll(files).then(function () {
              return TEXTS.downloaded;
            });
      })
      .then(
        function (text) {
          say(fill(text, one.name));
        },
        function () {
          say(TEXTS.notKept);
        }
      );
  }

  // ---- The start -------------------------------------------------------------------------

  var chooserUsed = false;
  if (menuButton) {
    menuButton.addEventListener("click", function () {
      fromMenu = true;
      if (active().length > 1) {
        openChooser();
      } else {
        openManager();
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

  window.salimPlayers = {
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
})();
