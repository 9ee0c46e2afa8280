// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The 기록 보내기 and 기록 가져오기 buttons of the 내 기록 dialog (records.js). 보내기 hands the
// report and both log files to the device's share sheet where the browser can share files, and
// downloads them otherwise; 가져오기, once a caregiver has held it (caregiver_hold.js), reads a
// log file that another browser or device made and adds what this one does not keep yet. Both
// work on the records of the player of this tab (players.js), whose name the files bear.
// 내 기록's program (records_engine.js) makes the report and decides which rows of a file are
// new; the page's store (log_store.js) keeps them and writes them into the game's files.

// The page's start, which has run before this module comes: named so that the bundle keeps
// all of the start's code in one chunk rather than split by which later screens use each part.
import "./main.js";
import {caregiverHold} from "./caregiver_hold.js";
import {bringIn} from "./import_whose.js";
import {keep} from "./keep_records.js";
import {logStore} from "./log_store.js";
import {players} from "./players.js";
import {recordsEngine} from "./records_engine.js";

// The log files by the store's name, with the names they are downloaded under (the same as
// the title menu's 기록 내려받기).
var LOGS = [
  {file: "sessions", name: "torvek_68_salimsem_sessions.csv"},
  {file: "answers", name: "torvek_68_salimsem_answers.csv"},
];
// Twenty years of a family's daily play come to about 110 MB of answers; a file past this is
// more than a phone's memory should be asked to hold while it is brought in.
var IMPORT_LIMIT_BYTES = 256 * 1024 * 1024;
// The file is read and compared in pieces of about this size, and the page runs between them.
var PIECE_BYTES = 512 * 1024;
// No row of a log is this long: such a line is handed over as it is, to be refused.
var LONGEST_LINE_BYTES = 4 * PIECE_BYTES;
// Some browsers keep only the last of several downloads started at the same moment.
var DOWNLOAD_GAP_MS = 400;
var TEXTS = {
  wait: "게임을 불러오는 중입니다. 잠시 뒤에 다시 눌러 보세요.",
  busy: "앞의 일을 하고 있습니다. 잠시만 기다려 주세요.",
  empty: "아직 보낼 기록이 없습니다. 게임을 한 판 하면 기록이 생깁니다.",
  preparing: "기록 파일을 준비하고 있습니다.",
  shared: "기록 파일을 보냈습니다.",
  shareClosed: "보내기를 그만두었습니다. 언제든 다시 보낼 수 있습니다.",
  downloaded: "기록 파일 {n}개를 내려받았습니다. 내려받은 파일은 다른 기기에서 기록 가져오기로 넣을 수 있습니다.",
  shareTitle: "살림셈표 기록",
  shareText: "살림셈표에서 한 기록입니다. 표로 보는 파일과 기록 파일이 들어 있습니다.",
  reading: "파일을 읽고 있습니다.",
  tooLarge:
    "이 파일은 너무 커서 이 휴대전화나 브라우저에서는 가져올 수 없습니다. 아무것도 바뀌지 않았습니다.",
  importing: "기록을 가져오고 있습니다… {p}%",
  unreadable: "파일을 읽지 못했습니다. 아무것도 바뀌지 않았습니다.",
  notStored: "기록을 저장하지 못해 아무것도 바뀌지 않았습니다. 잠시 뒤에 다시 해 보세요.",
  choose: "파일 고르기",
  confirmed: "보호자 확인을 마쳤습니다. 파일 고르기를 누르고 가져올 기록 파일을 고르세요.",
};
// A browser opens its file picker only just after a press, so the picker has a button of its
// own after the hold; it is offered this long.
var CHOOSE_OFFER_MS = 60000;

function gameReady() {
  var game = window.Module;
  return Boolean(
    game &&
      game.calledRun &&
      recordsEngine.ready() &&
      logStore
  );
}

function twoDigits(number) {
  return (number < 10 ? "0" : "") + number;
}

// A file's name with the player's name in it, where there is one.
function named(name) {
  return players.fileName(name);
}

// The report's name with today's local date, so that reports of several days stand apart.
function reportName(now) {
  return named(
    "salimsem-기록-" + now.getFullYear() + "-" + twoDigits(now.getMonth() + 1) + "-" + twoDigits(now.getDate()) + ".html"
  );
}

// The name of whoever plays on this device, "" when there is only one player or none is known.
function playerName() {
  try {
    var player = players.current();
    return player && typeof player.name === "string" ? player.name : "";
  } catch (error) {
    return "";
  }
}

// The report of `range` ({from, to}, the days the dialog shows), headed by the player's name.
function makeReport(range) {
  return recordsEngine.salimReportHtmlFor(playerName(), range ? range.from : "", range ? range.to : "");
}

// The files to send: the report (when the game could make it) and each log that has rows.
function makeFiles(range) {
  var store = logStore;
  return Promise.all(
    LOGS.map(function (log) {
      return store.csvForDownload(log.file);
    })
  ).then(function (logs) {
    var files = [];
    var report = "";
    try {
      report = makeReport(range);
    } catch (error) {
      report = "";
    }
    if (report) {
      files.push(new File([report], reportName(new Date()), {type: "text/html"}));
    }
    logs.forEach(function (bytes, index) {
      if (bytes && bytes.length > 0) {
        files.push(new File([bytes], named(LOGS[index].name), {type: "text/csv"}));
      }
    });
    return files;
  });
}

function download(file) {
  var url = URL.createObjectURL(file);
  var link = document.createElement("a");
  link.href = url;
  link.download = file.name;
  // Outside an open modal dialog the page is inert.
  (document.querySelector("dialog[open]") || document.body).appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () {
    URL.revokeObjectURL(url);
  }, 10000);
}

// Downloads the files one after another; resolves when the last has been started.
function downloadAll(files) {
  return files.reduce(function (before, file, index) {
    return before.then(function () {
      return new Promise(function (resolve) {
        setTimeout(
          function () {
            download(file);
            resolve();
          },
          index === 0 ? 0 : DOWNLOAD_GAP_MS
        );
      });
    });
  }, Promise.resolve());
}

function canShareFiles(files) {
  try {
    return Boolean(navigator.canShare && navigator.share && navigator.canShare({files: files}));
  } catch (error) {
    return false;
  }
}

// Shares the files, or downloads them; resolves to the sentence for the status line.
function send(files) {
  function downloaded() {
    return downloadAll(files).then(function () {
      return TEXTS.downloaded.replace("{n}", String(files.length));
    });
  }
  if (!canShareFiles(files)) {
    return downloaded();
  }
  return navigator.share({files: files, title: TEXTS.shareTitle, text: TEXTS.shareText}).then(
    function () {
      return TEXTS.shared;
    },
    function (error) {
      // The player closed the share sheet: nothing more to do.
      if (error && error.name === "AbortError") {
        return TEXTS.shareClosed;
      }
      return downloaded();
    }
  );
}

function readBlob(blob) {
  if (typeof blob.arrayBuffer === "function") {
    return blob.arrayBuffer();
  }
  return new Promise(function (resolve, reject) {
    var reader = new FileReader();
    reader.onload = function () {
      resolve(reader.result);
    };
    reader.onerror = function () {
      reject(reader.error);
    };
    reader.readAsArrayBuffer(blob);
  });
}

function nextTurn() {
  return new Promise(function (resolve) {
    setTimeout(resolve, 0);
  });
}

function joined(first, second) {
  if (first.length === 0) {
    return second;
  }
  var out = new Uint8Array(first.length + second.length);
  out.set(first, 0);
  out.set(second, first.length);
  return out;
}

// Compares `file` with the kept logs a piece at a time; resolves to the outcome (null
// when it could not compare) and the new rows, a Uint8Array a piece. `progress` hears the
// share of the file read.
function compareFile(file, progress) {
  var engine = recordsEngine;
  if (!engine.importBegin()) {
    return Promise.resolve({result: null, rows: []});
  }
  var rows = [];
  // The kept logs first, a piece a turn.
  function know() {
    var left = engine.importKnow(PIECE_BYTES);
    if (left < 0) {
      return Promise.reject(new Error("the kept logs could not be read"));
    }
    return left === 0 ? Promise.resolve() : nextTurn().then(know);
  }
  var at = 0;
  // The start of a line that the last slice cut.
  var carried = new Uint8Array(0);
  function readOn() {
    if (at >= file.size && carried.length === 0) {
      return Promise.resolve();
    }
    var end = Math.min(file.size, at + PIECE_BYTES);
    return readBlob(file.slice(at, end)).then(function (buffer) {
      at = end;
      var bytes = joined(carried, new Uint8Array(buffer));
      var cut = bytes.length;
      if (at < file.size) {
        cut = bytes.lastIndexOf(10) + 1;
        if (cut === 0) {
          if (bytes.length < LONGEST_LINE_BYTES) {
            carried = bytes;
            return readOn();
          }
          cut = bytes.length;
        }
      }
      carried = bytes.slice(cut);
      var piece = engine.importPiece(bytes.subarray(0, cut));
      if (piece.rows) {
        rows.push(piece.rows);
      }
      progress(file.size > 0 ? at / file.size : 1);
      return piece.stop ? null : nextTurn().then(readOn);
    });
  }
  return know()
    .then(readOn)
    .then(
      function () {
        return {result: engine.importFinish(), rows: rows};
      },
      function (error) {
        engine.importFinish();
        throw error;
      }
    );
}

// Adds the new rows of one log file; resolves to the sentence for the status line and whether
// the records changed. The status line (`say`) tells how far it has come: reading and
// comparing the file is the first half, storing its new rows the second.
function importFile(file, say) {
  if (file.size > IMPORT_LIMIT_BYTES) {
    return Promise.resolve({text: TEXTS.tooLarge, changed: false});
  }
  var shown = -1;
  function progress(share) {
    var percent = Math.min(99, Math.floor(share * 100));
    if (percent !== shown) {
      shown = percent;
      say(TEXTS.importing.replace("{p}", String(percent)));
    }
  }
  return compareFile(file, function (share) {
    progress(share / 2);
  }).then(function (compared) {
    var result = compared.result;
    if (!result || !result.ok || compared.rows.length === 0) {
      return {text: result && result.message ? result.message : TEXTS.unreadable, changed: false};
    }
    return logStore
      .importRows(result.file, compared.rows, function (share) {
        progress(0.5 + share / 2);
      })
      .then(
        function () {
          return {text: result.message, changed: true};
        },
        function () {
          return {text: TEXTS.notStored, changed: false};
        }
      );
  });
}

function element(tag, className, text) {
  var node = document.createElement(tag);
  node.className = className;
  if (text !== undefined) {
    node.textContent = text;
  }
  return node;
}

// The buttons and their status line; `imported` is called once rows have been added, and
// `chosenRange` gives the days the dialog shows, which the report covers.
function makeTools(imported, chosenRange) {
  var tools = element("div", "records-tools");
  var buttons = element("div", "records-tool-buttons");
  var sendButton = element("button", "button button-secondary records-tool", "기록 보내기");
  sendButton.type = "button";
  sendButton.id = "records-send";
  // The file picker is the browser's own; this button opens it, so that it looks and is
  // reached like every other button.
  var importButton = element("button", "button button-secondary records-tool", "기록 가져오기");
  importButton.type = "button";
  importButton.id = "records-import";
  var chooseButton = element("button", "button button-primary records-tool", TEXTS.choose);
  chooseButton.type = "button";
  chooseButton.id = "records-import-choose";
  chooseButton.hidden = true;
  var input = document.createElement("input");
  input.type = "file";
  input.accept = ".csv,text/csv";
  input.id = "records-import-file";
  input.hidden = true;
  input.tabIndex = -1;
  var status = element("p", "records-status");
  status.id = "records-status";
  status.setAttribute("role", "status");
  buttons.appendChild(sendButton);
  var importPart = element("div", "records-import");
  importPart.appendChild(importButton);
  buttons.appendChild(importPart);
  buttons.appendChild(chooseButton);
  // 알림 만들기, opened by reminder_open.js.
  var reminderButton = element("button", "button button-secondary records-tool", "알림 만들기");
  reminderButton.type = "button";
  reminderButton.id = "records-reminder";
  buttons.appendChild(reminderButton);
  tools.appendChild(buttons);
  tools.appendChild(input);
  tools.appendChild(status);

  var busy = false;
  function say(text) {
    status.textContent = text;
  }
  // Runs one task at a time; `task` resolves to the sentence to show.
  function run(task) {
    busy = true;
    return task()
      .catch(function () {
        return TEXTS.unreadable;
      })
      .then(function (text) {
        busy = false;
        say(text);
      });
  }
  // Whether a press can be taken now; says why not otherwise.
  function canStart() {
    if (busy) {
      say(TEXTS.busy);
      return false;
    }
    if (!gameReady()) {
      say(TEXTS.wait);
      return false;
    }
    return true;
  }

  sendButton.addEventListener("click", function () {
    if (!canStart()) {
      return;
    }
    say(TEXTS.preparing);
    run(function () {
      return makeFiles(chosenRange && chosenRange()).then(function (files) {
        return files.length === 0
          ? TEXTS.empty
          : send(files).then(function (text) {
              // Sent or downloaded, a copy is made (keep_records.js counts the games since).
              if (text !== TEXTS.shareClosed) {
                keep.copied();
              }
              return text;
            });
      });
    });
  });
  var offered = 0;
  function offerChoice(shown) {
    clearTimeout(offered);
    chooseButton.hidden = !shown;
    if (shown) {
      offered = setTimeout(offerChoice, CHOOSE_OFFER_MS, false);
    }
  }
  caregiverHold(importButton, function () {
    if (canStart()) {
      offerChoice(true);
      say(TEXTS.confirmed);
      chooseButton.focus();
    }
  });
  chooseButton.addEventListener("click", function () {
    if (canStart()) {
      input.click();
    }
  });
  input.addEventListener("change", function () {
    offerChoice(false);
    var file = input.files && input.files[0];
    // The same file can be chosen again.
    input.value = "";
    if (!file || !canStart()) {
      return;
    }
    // The offer to choose a file is over, and the keyboard on its hidden button would be
    // lost; a question may come before the reading.
    importButton.focus({preventScroll: true});
    say("");
    run(function () {
      // A file named after another player asks first whose records they are (import_whose.js).
      function work() {
        say(TEXTS.reading);
        return importFile(file, say);
      }
      return bringIn(file, work, importButton).then(function (outcome) {
        if (outcome.changed) {
          imported();
        }
        return outcome.text;
      });
    });
  });
  return tools;
}

export const recordsTransfer = {makeTools: makeTools, reportName: reportName, downloadAll: downloadAll};
