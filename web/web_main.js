// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The JavaScript half of the browser entry, placed at the start of salimsem.js (--pre-js).
// Before the game's main() runs it puts the font file into the program's file system and loads
// the saved session log from the browser's IndexedDB; afterwards the game calls
// salimSaveLogStore() whenever it has appended a session row, and salimSaveLogNow() when the
// page is going away (web_main.cpp).
//
// `Module` is the page's configuration object, defined by the page before salimsem.js loads.

// Where the game opens its font (WEB_DEFAULT_FONT_PATH in platform/platform_utils.h), and the
// address of the same file on the page's server, where the page's style sheet finds it too: the
// browser's cache serves the second of the two uses.
var SALIM_FONT_FILE = "/fonts/NotoSansKR-ExtraBold.ttf";
var SALIM_FONT_URL = "fonts/NotoSansKR-ExtraBold.ttf";

// The session log folder of the browser build: "session_logs" under the resource base "/".
var SALIM_LOG_DIR = "/session_logs";

// loaded: the folder holds what IndexedDB had saved, so saving it back loses nothing;
// saving/again: one save at a time, and one more when a row came in during a save;
// saves: saves that have finished, for the page's tests.
var salimLogStore = {loaded: false, saving: false, again: false, saves: 0};
Module["salimLogStore"] = salimLogStore;

function salimLoadFont() {
    addRunDependency("salim-font");
    fetch(SALIM_FONT_URL)
        .then(function (response) {
            if (!response.ok) {
                throw new Error("HTTP " + response.status);
            }
            return response.arrayBuffer();
        })
        .then(function (data) {
            FS.mkdirTree(SALIM_FONT_FILE.substring(0, SALIM_FONT_FILE.lastIndexOf("/")));
            FS.writeFile(SALIM_FONT_FILE, new Uint8Array(data));
        })
        .catch(function (error) {
            err("salimsem: the font " + SALIM_FONT_URL + " could not be loaded: " + error);
        })
        .then(function () {
            removeRunDependency("salim-font");
        });
}

function salimLoadLogStore() {
    try {
        FS.mkdir(SALIM_LOG_DIR);
        FS.mount(IDBFS, {}, SALIM_LOG_DIR);
    } catch (error) {
        // Without the store the log lives as long as the page; the game plays on.
        return;
    }
    addRunDependency("salim-log-store");
    FS.syncfs(true, function (error) {
        salimLogStore.loaded = !error;
        removeRunDependency("salim-log-store");
    });
}

function salimSaveLogStore() {
    // Saving a folder that was never loaded would delete the rows saved by earlier visits.
    if (!salimLogStore.loaded) {
        return;
    }
    if (salimLogStore.saving) {
        salimLogStore.again = true;
        return;
    }
    salimLogStore.saving = true;
    FS.syncfs(false, function (error) {
        salimLogStore.saving = false;
        if (!error) {
            salimLogStore.saves += 1;
        }
        if (salimLogStore.again) {
            salimLogStore.again = false;
            salimSaveLogStore();
        }
    });
}

// The same for a page that is going away: the steps of FS.syncfs run one after another as the
// browser reports back, which it no longer does once the page is gone, so the log file is
// written into the store at once, in IDBFS's own form, and the write committed without waiting.
function salimSaveLogNow(path) {
    var db = IDBFS.dbs[SALIM_LOG_DIR];
    if (!salimLogStore.loaded || !db) {
        return;
    }
    try {
        IDBFS.loadLocalEntry(path, function (error, entry) {
            if (error) {
                return;
            }
            var transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
            IDBFS.storeRemoteEntry(transaction.objectStore(IDBFS.DB_STORE_NAME), path, entry, function () {});
            if (typeof transaction.commit === "function") {
                transaction.commit();
            }
        });
    } catch (error) {
        // Nothing more can be done for a page that is closing.
    }
}

// The records of the session log for the page's 내 기록 dialog, as the game's reader gives them
// (a JSON text; empty when they could not be read).
Module["salimRecordsJson"] = function () {
    return UTF8ToString(Module["_salim_web_records_json"]());
};

Module["preRun"] = [].concat(Module["preRun"] || []);
Module["preRun"].push(salimLoadFont, salimLoadLogStore);
