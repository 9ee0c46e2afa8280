// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// 사람 관리: where a caregiver (caregiver_hold.js) adds, renames and removes players and
// downloads or deletes a removed player's records. It comes when first asked for (screens.js);
// the list it changes is players.js's (roster).

// The page's start, which has run before this module comes: named so that the bundle keeps
// all of the start's code in one chunk rather than split by which later screens use each part.
import "./main.js";
import {caregiverHold} from "./caregiver_hold.js";
import {logStore} from "./log_store.js";
import {roster} from "./players.js";

var manager = null;
var managerBody = null;
var taskBox = null;
var status = null;

roster.onShow(function () {
  if (manager && manager.open && taskBox.hidden) {
    listPeople();
  }
});

function say(text) {
  status.textContent = text;
}

export function openManager() {
  if (!manager) {
    manager = roster.dialog("manager", roster.TEXTS.manage);
    roster.button(roster.TEXTS.close, "button-secondary people-close", function () {
      manager.close();
    }, manager);
    managerBody = roster.make("div", "people-body", undefined, manager);
    taskBox = roster.make("div", "people-task", undefined, manager);
    status = roster.make("p", "people-status", "", manager);
    status.setAttribute("role", "status");
    manager.addEventListener("close", function () {
      // Players added at the start are offered at once.
      if (roster.active().length > 1 && !roster.chooserUsed) {
        roster.chooserUsed = true;
        roster.openChooser();
      } else {
        roster.back();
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
  var shown = roster.active();
  var gone = roster.people.filter(function (one) {
    return !roster.isActive(one);
  });
  function list(players, actions) {
    var items = roster.make("ul", "people-list", undefined, managerBody);
    players.forEach(function (one, index) {
      var item = roster.make("li", "people-item", undefined, items);
      var name = roster.make("span", "people-name", one.name || roster.TEXTS.unnamed, item);
      name.id = "people-name-" + (shown === players ? "a" : "r") + index;
      actions.forEach(function (action) {
        if (action[0]) {
          roster.button(action[0], "button-secondary", function () {
            action[1](one);
          }, item).setAttribute("aria-describedby", name.id);
        }
      });
    });
  }
  list(shown, [
    [roster.TEXTS.rename, rename],
    [shown.length > 1 ? roster.TEXTS.remove : "", remove],
  ]);
  roster.button(roster.TEXTS.add, "button-secondary people-add", add, managerBody);
  if (gone.length > 0) {
    roster.make("h3", "people-heading", roster.TEXTS.removed, managerBody);
    list(gone, [
      [roster.TEXTS.download, downloadOf],
      [roster.TEXTS.erase, erase],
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
    roster.make("p", "people-what", what, taskBox);
  }
  var inputs = labels.map(function (label) {
    var field = roster.make("label", "people-field", undefined, taskBox);
    roster.make("span", "", label[0], field);
    var input = roster.make("input", "people-input", undefined, field);
    input.type = "text";
    input.value = label[1] || "";
    input.autocomplete = "off";
    input.setAttribute("enterkeyhint", "done");
    return input;
  });
  var hold = roster.button(confirmText, "button-primary people-confirm", null, roster.make("div", "people-hold", undefined, taskBox));
  // Return, once the syllable being typed is finished, goes on to the next field or the hold.
  inputs.forEach(function (input, index) {
    input.addEventListener("keydown", function (event) {
      if (event.key === "Enter" && !event.isComposing) {
        event.preventDefault();
        (inputs[index + 1] || hold).focus();
      }
    });
  });
  caregiverHold(hold, function () {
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
          ? roster.TEXTS.noName
          : name.length > roster.NAME_MAX
            ? roster.TEXTS.longName
            : compared.indexOf(compared[index]) !== index || taken(name, labels[index][2])
              ? roster.TEXTS.sameName
              : "");
    });
    if (problem) {
      say(problem);
      return;
    }
    Promise.resolve(act(names)).then(function (done) {
      endTask();
      say(done || roster.TEXTS.notKept);
      managerBody.querySelector(".people-add").focus();
    });
  });
  roster.button(roster.TEXTS.cancel, "button-secondary", function () {
    endTask();
    managerBody.querySelector(".people-add").focus();
  }, taskBox);
  (inputs[0] || hold).focus();
}

// Whether another player (not `except`) on the list has that name.
function taken(name, except) {
  return roster.people.some(function (one) {
    return one.id !== except && roster.isActive(one) && one.name.toLowerCase() === name.toLowerCase();
  });
}

function add() {
  var first = roster.active().length === 1 && !roster.me.name ? roster.me : null;
  var labels = [[roster.TEXTS.newName]];
  if (first) {
    labels.unshift([roster.TEXTS.firstName, "", first.id]);
  }
  task("", labels, roster.TEXTS.add, function (names) {
    var name = names[names.length - 1];
    return (
      roster.save(function () {
        var named = first && roster.find(first.id);
        if (named) {
          named.name = names[0];
        }
        roster.people.push(roster.newPlayer(name));
      }) && roster.fill(roster.TEXTS.addedOne, name)
    );
  });
}

function rename(one) {
  task("", [[roster.fill(roster.TEXTS.newNameFor, one.name), one.name, one.id]], roster.TEXTS.rename, function (names) {
    return (
      roster.save(function () {
        var kept = roster.find(one.id);
        if (kept) {
          kept.name = names[0];
        }
      }) && roster.fill(roster.TEXTS.renamed, names[0])
    );
  });
}

function remove(one) {
  task(roster.fill(roster.TEXTS.removeWhat, one.name), [], roster.TEXTS.remove, function () {
    var done =
      roster.save(function () {
        var kept = roster.find(one.id);
        if (kept) {
          kept.removed = Date.now();
        }
      }) && roster.fill(roster.TEXTS.removedOne, one.name);
    // This tab plays on as the one who played last of those left.
    if (done && roster.me.id === one.id) {
      roster.choose(roster.active()[0].id);
    }
    return done;
  });
}

function erase(one) {
  task(roster.fill(roster.TEXTS.eraseWhat, one.name), [], roster.TEXTS.erase, function () {
    return logStore
      .deletePlayer(one.id)
      .then(
        function () {
          return (
            roster.save(function () {
              roster.people = roster.people.filter(function (other) {
                return other.id !== one.id;
              });
            }) && roster.fill(roster.TEXTS.erased, one.name)
          );
        },
        function () {
          return false;
        }
      );
  });
}

function downloadOf(one) {
  var transfer = null;
  import("./records_transfer.js")
    .then(function (module) {
      transfer = module.recordsTransfer;
      return Promise.all(
        ["sessions", "answers"].map(function (log) {
          return logStore.playerCsv(one.id, log);
        })
      );
    })
    .then(function (logs) {
      var files = [];
      logs.forEach(function (bytes, index) {
        if (bytes) {
          files.push(new File([bytes], roster.fileName(roster.LOG_FILES[index], one.name), {type: "text/csv"}));
        }
      });
      return files.length === 0
        ? roster.TEXTS.nothing
        : transfer.downloadAll(files).then(function () {
            return roster.TEXTS.downloaded;
          });
    })
    .then(
      function (text) {
        say(roster.fill(text, one.name));
      },
      function () {
        say(roster.TEXTS.notKept);
      }
    );
}
