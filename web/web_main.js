// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The JavaScript half of the browser entry, placed at the start of salimsem.js (--pre-js).
// Before the game's main() runs it puts the session log and the answer log, as the page's log
// store (log_store.js) holds them, into their files; afterwards the game tells it whenever it
// has appended a row (web_main.cpp), and the row goes into the store as a record of its own.
// The game measures its texts from a table of its font that is built into it, so only the
// page's style sheet loads the font.
//
// `Module` is the page's configuration object, defined by the page before salimsem.js loads,
// with the page's log store (salimLogStore) and its players (salimPlayers) in it.
//
// The Closure Compiler shortens every name of salimsem.js that it sees unquoted: what the page
// defines or reads (Module's properties, the store's and the players' methods, the fields kept
// in localStorage or handed back to the page) is therefore named in quotes.

// The session log folder of the browser build: "session_logs" under the resource base "/", and
// the game's log file in it.
var SALIM_LOG_DIR = "/session_logs";
var SALIM_LOG_FILE = SALIM_LOG_DIR + "/torvek_68_salimsem_sessions.csv";
var SALIM_ANSWER_FILE = SALIM_LOG_DIR + "/torvek_68_salimsem_answers.csv";

// What is known of the log file as this half last looked at it or wrote it (salimKnownOf; null:
// no file), so that what the game appends to it can be told apart.
var salimLogFileBytes = null;
// The same for the answer log.
var salimAnswerFileBytes = null;

// Whether the page is being left (pagehide, until it is shown again). Its saves are then
// committed at once, and WebKit keeps only the deletes of such a save, so a row that takes the
// provisional row's place goes under that row's key (salimLogRowsWritten). Set before the
// game's own pagehide listener (web_main.cpp), which is added later.
var salimLeaving = false;
window.addEventListener("pagehide", function () {
    salimLeaving = true;
});
window.addEventListener("pageshow", function () {
    salimLeaving = false;
});

// The sessions that this device's tabs have answered in and not yet finished: {player, start,
// tab, seen} in localStorage, which every tab of the site shares and which is written at once.
// A tab that crashed or was thrown out between an answer and its session's row leaves its
// entry, and the next tab to read that player's logs gives the session its row from its
// answers (salim_web_settle_sessions). Rows brought in from a file have no entry, so a session
// whose answers came in before its row is never given a made-up one.
var SALIM_UNENDED_KEY = "salimsem.unendedSessions";
var SALIM_UNENDED_KEPT = 50;
// A tab with an open session says every few seconds that it is still there (`seen`); an entry
// not seen for longer is of a tab that has ended. (A held Web Lock would tell it at once, but
// keeps the page out of the browser's back/forward cache.)
var SALIM_SEEN_EVERY_MS = 5000;
var SALIM_GONE_AFTER_MS = 15000;
var salimTabId = Date.now().toString(36) + "-" + Math.random().toString(36).slice(2, 10);
var salimSeenTimer = null;
var salimSettleTimer = null;
// Whose logs this tab has settled.
var salimSettledOwner = null;

function salimReadUnended() {
    try {
        var list = JSON.parse(window.localStorage.getItem(SALIM_UNENDED_KEY) || "[]");
        return Array.isArray(list) ? list.filter(function (entry) {
            return entry && typeof entry["player"] === "string" && typeof entry["start"] === "string" &&
                typeof entry["tab"] === "string";
        }) : [];
    } catch (error) {
        return [];
    }
}

function salimWriteUnended(list) {
    try {
        if (list.length === 0) {
            window.localStorage.removeItem(SALIM_UNENDED_KEY);
        } else {
            window.localStorage.setItem(SALIM_UNENDED_KEY, JSON.stringify(list.slice(-SALIM_UNENDED_KEPT)));
        }
    } catch (error) {
        // A full or closed storage keeps no entry; the rows written ahead still stand.
    }
}

function salimPlayerKey() {
    try {
        var players = Module["salimPlayers"];
        return "player:" + (players && players["current"]() ? players["current"]()["id"] : "");
    } catch (error) {
        return "player:";
    }
}

// The second field of each row of `bytes` (a session's start in the answer log, `field` 1; in
// the session log it is field 2).
function salimFieldOfRows(bytes, field) {
    var found = [];
    new TextDecoder().decode(bytes).split("\r\n").forEach(function (line) {
        var value = line.split(",")[field];
        if (value && found.indexOf(value) < 0) {
            found.push(value);
        }
    });
    return found;
}

// This tab's entries are seen now; the timer runs while it has any.
function salimSeeOwnEntries() {
    var list = salimReadUnended();
    var now = Date.now();
    var own = 0;
    list.forEach(function (entry) {
        if (entry["tab"] === salimTabId) {
            entry["seen"] = now;
            own += 1;
        }
    });
    if (own > 0) {
        salimWriteUnended(list);
        if (salimSeenTimer === null) {
            salimSeenTimer = setInterval(salimSeeOwnEntries, SALIM_SEEN_EVERY_MS);
        }
    } else if (salimSeenTimer !== null) {
        clearInterval(salimSeenTimer);
        salimSeenTimer = null;
    }
}

// An answer of this tab's session: its entry is made with the first.
function salimNoteAnswered(bytes) {
    var list = salimReadUnended();
    var player = salimPlayerKey();
    salimFieldOfRows(bytes, 1).forEach(function (start) {
        var known = list.some(function (entry) {
            return entry["tab"] === salimTabId && entry["start"] === start && entry["player"] === player;
        });
        if (!known) {
            list.push({"player": player, "start": start, "tab": salimTabId, "seen": Date.now()});
        }
    });
    salimWriteUnended(list);
    salimSeeOwnEntries();
}

// A finished session's row: its entry goes.
function salimNoteFinished(bytes) {
    var starts = salimFieldOfRows(bytes, 2);
    var list = salimReadUnended();
    var kept = list.filter(function (entry) {
        return entry["tab"] !== salimTabId || starts.indexOf(entry["start"]) < 0;
    });
    if (kept.length !== list.length) {
        salimWriteUnended(kept);
        salimSeeOwnEntries();
    }
}

// Gives the sessions that ended tabs left unfinished for the player whose logs the game now
// reads their rows, once for each player's logs: called when the game has started and when the
// store's view changes (another player's logs read).
function salimSettleSessions() {
    var store = Module["salimLogStore"];
    var owner = store ? store["viewOwner"] : "";
    if (!owner || owner === salimSettledOwner || typeof Module["_salim_web_settle_sessions"] !== "function") {
        return;
    }
    var now = Date.now();
    var others = salimReadUnended().filter(function (entry) {
        return entry["player"] === owner && entry["tab"] !== salimTabId;
    });
    var ended = others.filter(function (entry) {
        return !(now - entry["seen"] < SALIM_GONE_AFTER_MS);
    });
    if (ended.length < others.length && salimSettleTimer === null) {
        // A tab seen a moment ago may have ended just now: looked at again once it would
        // have been seen since.
        salimSettleTimer = setTimeout(function () {
            salimSettleTimer = null;
            salimSettledOwner = null;
            salimSettleSessions();
        }, SALIM_GONE_AFTER_MS + 1000);
    }
    salimSettledOwner = owner;
    if (ended.length === 0) {
        return;
    }
    var text = ended.map(function (entry) {
        return entry["start"];
    }).join("\n");
    var top = stackSave();
    try {
        var size = lengthBytesUTF8(text) + 1;
        var pointer = stackAlloc(size);
        stringToUTF8(text, pointer, size);
        Module["_salim_web_settle_sessions"](pointer);
    } finally {
        stackRestore(top);
    }
    // Settled, or found to need nothing: either way done with.
    salimWriteUnended(salimReadUnended().filter(function (entry) {
        return !ended.some(function (gone) {
            return gone["tab"] === entry["tab"] && gone["start"] === entry["start"] && gone["player"] === entry["player"];
        });
    }));
}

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
    var store = Module["salimLogStore"];
    if (which !== "answers") {
        var sessions = store ? store["csvBytes"]("sessions") : null;
        if (salimWriteLogFile(SALIM_LOG_FILE, sessions)) {
            salimLogFileBytes = salimKnownOf(sessions);
        }
    }
    if (which !== "sessions") {
        var answers = store ? store["csvBytes"]("answers") : null;
        if (salimWriteLogFile(SALIM_ANSWER_FILE, answers)) {
            salimAnswerFileBytes = salimKnownOf(answers);
        }
    }
}

function salimLoadLogStore() {
    try {
        FS.mkdir(SALIM_LOG_DIR);
    } catch (error) {
        // The logger makes the folder itself when it writes.
    }
    var store = Module["salimLogStore"];
    if (!store) {
        // Without the store the log lives as long as the page; the game plays on.
        return;
    }
    addRunDependency("salim-log-store");
    store["ready"].then(function () {
        salimWriteLogView();
        // Rows that other tabs stored, read with this tab's saves, join the files, and so do
        // rows brought in from a file; the title's offer to continue is worked out anew.
        store["onViewChange"](function () {
            salimWriteLogView();
            if (typeof Module["_salim_web_records_changed"] === "function") {
                // Writing the files anew took its time; the reading comes after.
                Module["salimWhenLogsRead"](function () {
                    Module["_salim_web_records_changed"]();
                    salimSettleSessions();
                }, true);
            }
        });
        removeRunDependency("salim-log-store");
    });
}

// What this half knows of a log file as it last wrote or read it: its length and its last
// bytes. That is enough to tell rows appended after it from a file changed elsewhere, without
// reading back years of rows after every answer.
var SALIM_KNOWN_TAIL = 256;

function salimKnownOf(bytes) {
    return bytes ? {length: bytes.length, tail: bytes.slice(Math.max(0, bytes.length - SALIM_KNOWN_TAIL))} : null;
}

// The bytes of a log file from `position` to its end, or null.
function salimReadLogFrom(path, position) {
    try {
        var size = FS.stat(path).size;
        if (size < position) {
            return null;
        }
        var bytes = new Uint8Array(size - position);
        var stream = FS.open(path, "r");
        try {
            FS.read(stream, bytes, 0, bytes.length, position);
        } finally {
            FS.close(stream);
        }
        return bytes;
    } catch (error) {
        return null;
    }
}

// The bytes that the game has appended to a log file since this half last looked (`known`, as
// salimKnownOf gives it), and what is known of the file with them: {added, known}, or null.
function salimNewLogBytes(path, known) {
    if (!known) {
        var bytes = salimReadLogFile(path);
        if (!bytes) {
            return null;
        }
        // The game made the file: its header line comes first.
        for (var i = 0; i + 1 < bytes.length; i++) {
            if (bytes[i] === 13 && bytes[i + 1] === 10) {
                return {added: bytes.subarray(i + 2), known: salimKnownOf(bytes)};
            }
        }
        return {added: bytes, known: salimKnownOf(bytes)};
    }
    var from = known.length - known.tail.length;
    var rest = salimReadLogFrom(path, from);
    if (!rest || rest.length < known.tail.length) {
        return null;
    }
    for (var j = 0; j < known.tail.length; j++) {
        if (rest[j] !== known.tail[j]) {
            err("salimsem: the log file changed where no row was appended");
            return null;
        }
    }
    return {
        added: rest.subarray(known.tail.length),
        known: {length: from + rest.length, tail: rest.slice(Math.max(0, rest.length - SALIM_KNOWN_TAIL))},
    };
}

// Called by the game after it has appended a row to its log (web_main.cpp): the row goes into
// the store, at once when the page is going away (`atOnce`), since the browser then runs no
// more of the page's work. `provisional` marks the row of a session that is still open, which
// this tab takes back when the session's next row comes (`insteadOfProvisional`, in the same
// save, so that the store never holds both or neither) or with salimTakeBackLogRow; a page being
// left puts it under the provisional row's key instead (salimLeaving). Returns 1 when a row was
// taken.
function salimLogRowsWritten(provisional, atOnce, insteadOfProvisional) {
    var store = Module["salimLogStore"];
    if (!store) {
        return 0;
    }
    // Read before the provisional row is taken back, which writes the file anew from the store.
    var read = salimNewLogBytes(SALIM_LOG_FILE, salimLogFileBytes);
    var added = read && read.added;
    var taken = added && added.length > 0;
    if (taken) {
        if (insteadOfProvisional && salimLeaving) {
            store["replaceProvisional"](added, provisional);
        } else {
            if (insteadOfProvisional) {
                store["takeBack"]();
            }
            store["add"](added, provisional);
        }
        salimWriteLogView("sessions");
        if (!provisional) {
            salimNoteFinished(added);
        }
    } else if (insteadOfProvisional) {
        // The final row never came: the provisional one stays as the session's row for good.
        store["keepProvisional"]();
    }
    if (atOnce) {
        store["flushNow"]();
    } else {
        store["flush"]();
    }
    return taken ? 1 : 0;
}

// Called by the game after it has appended answers to the answer log (web_main.cpp): they go
// into the store as a record of this tab, never provisional, since they are answers that were
// given whatever becomes of their session. Returns 1 when rows were taken.
function salimAnswerRowsWritten(atOnce) {
    var store = Module["salimLogStore"];
    if (!store) {
        return 0;
    }
    var read = salimNewLogBytes(SALIM_ANSWER_FILE, salimAnswerFileBytes);
    var added = read && read.added;
    var taken = added && added.length > 0;
    if (taken) {
        var key = store["add"](added, false, "answers");
        if (typeof store["isLast"] === "function" && store["isLast"](key, "answers")) {
            // The rows come last in the store's order too, so the file is its view already:
            // writing years of answers anew after each answer would only give the same bytes.
            salimAnswerFileBytes = read.known;
        } else {
            salimWriteLogView("answers");
        }
        salimNoteAnswered(added);
    }
    if (atOnce) {
        store["flushNow"]();
    } else {
        store["flush"]();
    }
    return taken ? 1 : 0;
}

// Takes this tab's provisional row back, in the file and in the store; 0 when it has none.
function salimTakeBackLogRow() {
    var store = Module["salimLogStore"];
    if (!store || !store["takeBack"]()) {
        return 0;
    }
    salimWriteLogView("sessions");
    store["flush"]();
    return 1;
}

// The game reads its logs a slice at a time between the page's tasks, so that years of answers
// brought in at once (an import, another tab's) never hold the page for long; what needs them
// read (the title's offer) waits for the last slice.
var SALIM_LOG_SLICE_MS = 40;
var salimLogsWaiting = [];

function salimReadLogSlices() {
    if (!Module["_salim_web_read_logs"](SALIM_LOG_SLICE_MS)) {
        setTimeout(salimReadLogSlices, 0);
        return;
    }
    // Each in a task of its own: what each does with years of answers takes a while too.
    var waiting = salimLogsWaiting;
    salimLogsWaiting = [];
    waiting.forEach(function (then) {
        setTimeout(then, 0);
    });
}

// Calls `then` once the logs are read as they stand: at once, returning true, when they are
// read already or one slice reads the rest (unless `later`, which begins the reading in a task
// of its own); otherwise later, returning false.
Module["salimWhenLogsRead"] = function (then, later) {
    if (salimLogsWaiting.length > 0) {
        salimLogsWaiting.push(then);
        return false;
    }
    if (!later && Module["_salim_web_read_logs"](SALIM_LOG_SLICE_MS)) {
        then();
        return true;
    }
    salimLogsWaiting.push(then);
    setTimeout(salimReadLogSlices, 0);
    return false;
};

// The title's offer to go on waits for a large log to be read (continue_reading_web.cpp); the
// game asks from the middle of its own work, so the reading begins in a task of its own.
function salimReadLogsLater() {
    Module["salimWhenLogsRead"](function () {
        Module["_salim_web_records_changed"]();
    }, true);
}

Module["preRun"] = [].concat(Module["preRun"] || []);
Module["preRun"].push(salimLoadLogStore);
