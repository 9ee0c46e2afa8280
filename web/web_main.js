// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The JavaScript half of the browser entry, placed at the start of salimsem.js (--pre-js).
// Before the game's main() runs it puts the session log and the answer log, as the page's log
// store (log_store.js) holds them, into their files; afterwards the game tells it whenever it
// has appended a row (web_main.cpp), and the row goes into the store as a record of its own.
// The game measures its texts from a table of its font that is built into it, so only the
// page's style sheet loads the font.
//
// `Module` is the page's configuration object, defined by the page before salimsem.js loads.

// The session log folder of the browser build: "session_logs" under the resource base "/", and
// the game's log file in it.
var SALIM_LOG_DIR = "/session_logs";
var SALIM_LOG_FILE = SALIM_LOG_DIR + "/torvek_68_salimsem_sessions.csv";
var SALIM_ANSWER_FILE = SALIM_LOG_DIR + "/torvek_68_salimsem_answers.csv";

// What the log file held when this half last looked at it or wrote it (null: no file), so
// that what the game appends to it can be told apart.
var salimLogFileBytes = null;
// The same for the answer log.
var salimAnswerFileBytes = null;

// The page's log store, and the page's tests look at it here too.
Module["salimLogStore"] = window.salimLogStore;

function salimReadLogFile(path) {
    var file = path || SALIM_LOG_FILE;
    try {
        return FS.analyzePath(file).exists ? FS.readFile(file) : null;
    } catch (error) {
        return null;
    }
}

// Makes one log file what the store holds of that log (null when it holds none): every tab's
// rows in their order.
function salimWriteLogFile(path, bytes) {
    try {
        if (bytes) {
            FS.writeFile(path, bytes);
        } else if (FS.analyzePath(path).exists) {
            FS.unlink(path);
        }
        return true;
    } catch (error) {
        err("salimsem: the log file " + path + " could not be written: " + error);
        return false;
    }
}

// Makes the log files what the store holds: `which` ("sessions" or "answers") or both. A file
// the game has appended to is rewritten only once its new rows are in the store, or they
// would be lost: so each hand-over rewrites its own file alone.
function salimWriteLogView(which) {
    var store = window.salimLogStore;
    if (which !== "answers") {
        var sessions = store ? store.csvBytes("sessions") : null;
        if (salimWriteLogFile(SALIM_LOG_FILE, sessions)) {
            salimLogFileBytes = sessions;
        }
    }
    if (which !== "sessions") {
        var answers = store ? store.csvBytes("answers") : null;
        if (salimWriteLogFile(SALIM_ANSWER_FILE, answers)) {
            salimAnswerFileBytes = answers;
        }
    }
}

function salimLoadLogStore() {
    try {
        FS.mkdir(SALIM_LOG_DIR);
    } catch (error) {
        // The logger makes the folder itself when it writes.
    }
    var store = window.salimLogStore;
    if (!store) {
        // Without the store the log lives as long as the page; the game plays on.
        return;
    }
    addRunDependency("salim-log-store");
    store.ready.then(function () {
        salimWriteLogView();
        // Rows that other tabs stored, read with this tab's saves, join the files, and so do
        // rows brought in from a file; the title's offer to continue is worked out anew.
        store.onViewChange(function () {
            salimWriteLogView();
            if (typeof Module["_salim_web_records_changed"] === "function") {
                Module["_salim_web_records_changed"]();
            }
        });
        removeRunDependency("salim-log-store");
    });
}

// The bytes that the game has appended to a log file since this half last looked (`known`, what
// the file then held), or null.
function salimNewLogBytes(path, known) {
    var bytes = salimReadLogFile(path);
    if (!bytes) {
        return null;
    }
    if (!known) {
        // The game made the file: its header line comes first.
        for (var i = 0; i + 1 < bytes.length; i++) {
            if (bytes[i] === 13 && bytes[i + 1] === 10) {
                return bytes.subarray(i + 2);
            }
        }
        return bytes;
    }
    if (bytes.length < known.length) {
        return null;
    }
    for (var j = 0; j < known.length; j++) {
        if (bytes[j] !== known[j]) {
            err("salimsem: the log file changed where no row was appended");
            return null;
        }
    }
    return bytes.subarray(known.length);
}

// Called by the game after it has appended a row to its log (web_main.cpp): the row goes into
// the store, at once when the page is going away (`atOnce`), since the browser then runs no
// more of the page's work. `provisional` marks the row of a session that is still open, which
// this tab takes back if it comes back (salimTakeBackLogRow). Returns 1 when a row was taken.
function salimLogRowsWritten(provisional, atOnce) {
    var store = window.salimLogStore;
    if (!store) {
        return 0;
    }
    var added = salimNewLogBytes(SALIM_LOG_FILE, salimLogFileBytes);
    var taken = added && added.length > 0;
    if (taken) {
        store.add(added, provisional);
        salimWriteLogView("sessions");
    }
    if (atOnce) {
        store.flushNow();
    } else {
        store.flush();
    }
    return taken ? 1 : 0;
}

// Called by the game after it has appended answers to the answer log (web_main.cpp): they go
// into the store as a record of this tab, never provisional, since they are answers that were
// given whatever becomes of their session. Returns 1 when rows were taken.
function salimAnswerRowsWritten(atOnce) {
    var store = window.salimLogStore;
    if (!store) {
        return 0;
    }
    var added = salimNewLogBytes(SALIM_ANSWER_FILE, salimAnswerFileBytes);
    var taken = added && added.length > 0;
    if (taken) {
        store.add(added, false, "answers");
        salimWriteLogView("answers");
    }
    if (atOnce) {
        store.flushNow();
    } else {
        store.flush();
    }
    return taken ? 1 : 0;
}

// Takes this tab's provisional row back, in the file and in the store; 0 when it has none.
function salimTakeBackLogRow() {
    var store = window.salimLogStore;
    if (!store || !store.takeBack()) {
        return 0;
    }
    salimWriteLogView("sessions");
    store.flush();
    return 1;
}

// The records of the session log for the page's 내 기록 dialog, as the game's reader gives them
// (a JSON text; empty when they could not be read).
Module["salimRecordsJson"] = function () {
    return UTF8ToString(Module["_salim_web_records_json"]());
};

// The same for the days from `from` to `to` ("YYYY-MM-DD", "" for open), with the range and the
// comparison of its first and most recent games.
Module["salimRecordsJsonFor"] = function (from, to) {
    return salimCallWithTexts(Module["_salim_web_records_json_for"], [from, to]);
};

// Calls the game's `exported` function with `texts` as C strings on the stack, which the game
// reads at once and does not keep, and gives back the text it returns.
function salimCallWithTexts(exported, texts) {
    var top = stackSave();
    try {
        var pointers = texts.map(function (text) {
            var size = lengthBytesUTF8(text || "") + 1;
            var pointer = stackAlloc(size);
            stringToUTF8(text || "", pointer, size);
            return pointer;
        });
        return UTF8ToString(exported.apply(null, pointers));
    } finally {
        stackRestore(top);
    }
}

Module["preRun"] = [].concat(Module["preRun"] || []);
Module["preRun"].push(salimLoadLogStore);

// The self-contained HTML report of the logs, as salimsem-report makes it on a computer ("" when
// it could not be made).
Module["salimReportHtml"] = function () {
    return UTF8ToString(Module["_salim_web_report_html"]());
};

// The same for the days from `from` to `to`, headed by the player's `name` ("" for none).
Module["salimReportHtmlFor"] = function (name, from, to) {
    return salimCallWithTexts(Module["_salim_web_report_html_for"], [name, from, to]);
};

// What bringing in the log file `bytes` (a Uint8Array) would add, compared with what this device
// keeps: {ok, file: "sessions" | "answers", rows, sessionsAdded, answersAdded, message}. The
// rows are handed to the log store (importRows) by the caller.
var SALIM_IMPORT_FILE = "/tmp/salim_import.csv";
Module["salimImportCsv"] = function (bytes) {
    var failed = {
        ok: false,
        file: "sessions",
        rows: "",
        sessionsAdded: 0,
        answersAdded: 0,
        message: "파일을 읽지 못했습니다. 다시 한 번 해 주세요."
    };
    try {
        try {
            FS.mkdir("/tmp");
        } catch (error) {
            // The folder is there already.
        }
        FS.writeFile(SALIM_IMPORT_FILE, bytes);
        var text = UTF8ToString(Module["_salim_web_import_csv"]());
        try {
            FS.unlink(SALIM_IMPORT_FILE);
        } catch (error) {
            // Written over by the next import.
        }
        return text ? JSON.parse(text) : failed;
    } catch (error) {
        err("salimsem: the file could not be compared with the logs: " + error);
        return failed;
    }
};
