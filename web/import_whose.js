// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Whose records a log file holds (file_owner.js), asked before 기록 가져오기
// (records_transfer.js) brings them in. A file of another player of this device is offered to
// that player or to the one playing; a name no player here has is offered as a new player. A
// file without a name, or with the name of the one playing, is brought in as before, without a
// question. The caregiver's hold has been passed
// before the file was chosen.
//
// The rows go to another player by turning this tab's log store to that player for the import
// (as the choice of player at the start does) and back to the one playing afterwards, so that
// the game compares the file with that player's records and the store keeps the new rows under
// that player's keys.

import {ownerOf} from "./file_owner.js";
import {logStore} from "./log_store.js";
import {players} from "./players.js";

const TEXTS = {
  title: "누구의 기록인가요?",
  known: "이 기록은 {name} 님의 것입니다. 누구의 기록에 더할까요?",
  unknown: "이 기록은 {name} 님의 것입니다. 이 기기에는 아직 {name} 님이 없습니다. 누구의 기록에 더할까요?",
  toPlayer: "{name} 님에게 더하기",
  toNew: "새로 {name} 님을 만들어 더하기",
  toUnnamed: "지금 하시는 분에게 더하기",
  cancel: "그만두기",
  stopped: "가져오기를 그만두었습니다. 아무것도 바뀌지 않았습니다.",
  notMade: "새 사람을 저장하지 못해 아무것도 바뀌지 않았습니다. 잠시 뒤에 다시 해 보세요.",
  into: "{name} 님의 기록에 넣었습니다. ",
};

function fill(text, name) {
  return text.split("{name}").join(name);
}

function make(tag, className, text, parent) {
  const node = document.createElement(tag);
  node.className = className;
  if (text !== undefined) {
    node.textContent = text;
  }
  parent.appendChild(node);
  return node;
}

let dialog = null;

// Asks whose the records are; resolves to the choice ("file" or "current") or null once the
// dialog is closed by 그만두기, Escape or the browser.
function ask(owner, current) {
  if (!dialog) {
    dialog = make("dialog", "people import-whose", undefined, document.body);
    dialog.id = "import-whose";
    dialog.setAttribute("aria-labelledby", "import-whose-title");
    dialog.setAttribute("aria-describedby", "import-whose-what");
    make("h2", "people-title", TEXTS.title, dialog).id = "import-whose-title";
    make("p", "people-what", "", dialog).id = "import-whose-what";
    make("div", "people-names", undefined, dialog);
  }
  // A sentence a line, so that none starts at the end of another's line.
  const what = dialog.querySelector(".people-what");
  what.replaceChildren();
  fill(owner.player ? TEXTS.known : TEXTS.unknown, owner.name)
    .replace(/([.?]) /g, "$1\n")
    .split("\n")
    .forEach((sentence, at, all) => make("span", "import-whose-line", at < all.length - 1 ? sentence + " " : sentence, what));
  const buttons = dialog.querySelector(".people-names");
  buttons.replaceChildren();
  return new Promise((resolve) => {
    let chosen = null;
    function choice(text, className, answer) {
      const button = make("button", "button " + className, text, buttons);
      button.type = "button";
      button.dataset.answer = answer || "";
      button.addEventListener("click", () => {
        chosen = answer;
        dialog.close();
      });
      return button;
    }
    const first = choice(fill(owner.player ? TEXTS.toPlayer : TEXTS.toNew, owner.name), "button-primary", "file");
    choice(current.name ? fill(TEXTS.toPlayer, current.name) : TEXTS.toUnnamed, "button-primary", "current");
    choice(TEXTS.cancel, "button-secondary", null);
    dialog.addEventListener("close", () => resolve(chosen), {once: true});
    dialog.showModal();
    first.focus();
  });
}

// Runs `work` (the import, resolving to {text, changed}) with the log store turned to player
// `id`, and turns it back to the one playing whatever the outcome.
function asPlayer(id, current, work) {
  const store = logStore;
  const back = () => store.usePlayer(current.id);
  return store
    .usePlayer(id)
    .then(work)
    .then(
      (outcome) => back().then(() => outcome),
      (error) => back().then(() => Promise.reject(error))
    );
}

// Brings in `file` through `work` for the player it is chosen for; resolves to {text, changed}
// as `work` does. `back` gets the keyboard when the dialog has closed.
export function bringIn(file, work, back) {
  const current = players.current();
  const owner = ownerOf(file.name, players.list(), current);
  if (!owner) {
    return work();
  }
  return ask(owner, current).then((answer) => {
    if (back) {
      back.focus({preventScroll: true});
    }
    if (answer === "current") {
      return work();
    }
    if (answer !== "file") {
      return {text: TEXTS.stopped, changed: false};
    }
    const listed = players.list().map((one) => one.id);
    const id = owner.player ? owner.player.id : players.add(owner.name);
    if (id === null) {
      return {text: TEXTS.notMade, changed: false};
    }
    // A player made for a file that brought nothing (not a log after all) is not kept.
    const made = listed.indexOf(id) < 0 ? id : "";
    const drop = () => made && players.forget(made);
    return asPlayer(id, current, work).then(
      (outcome) => {
        if (outcome.changed) {
          return {text: fill(TEXTS.into, owner.name) + outcome.text, changed: true};
        }
        drop();
        return outcome;
      },
      (error) => {
        drop();
        throw error;
      }
    );
  });
}
