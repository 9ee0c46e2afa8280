// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's second program: 내 기록's records, its calendar and the HTML report, made from a
// copy of the game's two logs. The page loads it when 내 기록 is first opened (records_engine.js),
// so that the game's own download carries none of it. Its JavaScript half brings the copy up to
// date before each call; the logs are read by the same reader as the game's and the desktop
// report's, kept read between calls and read on when the answer log has only grown.
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "report/html_report.h"
#include "session_log/file_bytes.h"
#include "session_log/local_clock.h"
#include "session_log/reader/date_range.h"
#include "session_log/reader/log_import.h"
#include "session_log/reader/log_read_cache.h"
#include "session_log/reader/log_text_file.h"
#include "web_overlay/records_payload.h"

namespace {

// Answer rows read between two looks at the clock while the page reads a log a slice at a time
// (as the game reads its own).
constexpr std::size_t ROWS_AT_ONCE = 2'000;

// The copy of the logs as last read, and 내 기록's texts as last made from it.
struct KeptRecords {
    std::unique_ptr<salim::LogReadCache> logs;
    salim::RecordsJsonMemo memo;
    std::string answer_log;
};

KeptRecords& kept() {
    static KeptRecords records;
    return records;
}

// The range of two days as the page gives them ("YYYY-MM-DD", "" or anything else for open).
salim::DateRange page_range(const char* from, const char* to) {
    return salim::range_between(salim::parse_iso_day(from != nullptr ? from : ""),
                                salim::parse_iso_day(to != nullptr ? to : ""));
}

std::chrono::local_days today() {
    return std::chrono::floor<std::chrono::days>(salim::read_local_clock());
}

}  // namespace

// Called by the page first, with the game's session log (Module.salimLogPath): the copy is kept
// at the same place, so that the report names the files as the game's do. Returns the answer
// log's path beside it, which the page copies too; the text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* salim_records_use_logs(const char* session_log) {
    KeptRecords& records = kept();
    try {
        const std::filesystem::path path(session_log != nullptr ? session_log : "");
        if (!records.logs || records.logs->session_log() != path) {
            records.logs = std::make_unique<salim::LogReadCache>(path);
            std::filesystem::create_directories(path.parent_path());
        }
        records.answer_log = salim::answer_log_beside(path).string();
    } catch (...) {
        records.answer_log.clear();
    }
    return records.answer_log.c_str();
}

// Reads on in the copy for about `milliseconds`. Returns 1 once it is read as its files stand,
// 0 when there is more to read.
extern "C" EMSCRIPTEN_KEEPALIVE int salim_records_read_logs(double milliseconds) {
    try {
        salim::LogReadCache* logs = kept().logs.get();
        if (logs == nullptr) {
            return 1;
        }
        const double start = emscripten_get_now();
        while (!logs->read_some(ROWS_AT_ONCE)) {
            if (emscripten_get_now() - start >= milliseconds) {
                return 0;
            }
        }
        return 1;
    } catch (...) {
        // A look that fails reads the logs whole when asked for the records.
        return 1;
    }
}

// 내 기록's records of the days from `from` to `to` (both "" for all of them), with the player's
// weekly goal of days, as JSON (web_overlay/records_payload.h); empty when they could not be made.
// The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* salim_records_json(const char* from, const char* to,
                                                               int goal) {
    static std::string records;
    try {
        KeptRecords& kept_records = kept();
        records = kept_records.logs ? kept_records.memo.json_of(kept_records.logs->records(),
                                                                today(), page_range(from, to), goal)
                                    : std::string();
    } catch (...) {
        records.clear();
    }
    return records.c_str();
}

// The same self-contained HTML page as salimsem-report's for the days from `from` to `to`,
// headed by the player's name (none when it is empty), its weeks counted against the player's
// weekly goal of days. Empty when it could not be made. The text stays valid until the next
// call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* salim_records_report_html(const char* player_name,
                                                                      const char* from,
                                                                      const char* to, int goal) {
    static std::string html;
    try {
        KeptRecords& kept_records = kept();
        html = kept_records.logs
                   ? salim::html_report_of_log(
                         kept_records.logs->session_log(), salim::read_local_clock(),
                         player_name != nullptr ? player_name : "", page_range(from, to), goal)
                   : std::string();
    } catch (...) {
        html.clear();
    }
    return html.c_str();
}

namespace {

// One import of a file read in pieces (salim_records_import_begin … salim_records_import_finish):
// the keys of the copy of the logs, learnt once, and the counts so far. The copy is read in
// pieces too, so that neither it nor the file is ever held whole.
// Read through C's stdio: the C++ streams would bring their locale machinery into the download.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

struct PieceImport {
    salim::LogImporter importer;
    FilePtr kept_sessions;
    FilePtr kept_answers;
    std::string rows;
};

std::unique_ptr<PieceImport>& piece_import() {
    static std::unique_ptr<PieceImport> current;
    return current;
}

const char* const IMPORT_PIECE_FILE = "/tmp/salim_import_piece.csv";
const char* const IMPORT_ROWS_FILE = "/tmp/salim_import_rows.csv";

// About `bytes` of whole lines of `in`, or "" at its end.
std::string next_lines(const FilePtr& in, std::size_t bytes) {
    std::string piece;
    if (!in) {
        return piece;
    }
    piece.resize(bytes);
    piece.resize(std::fread(piece.data(), 1, bytes, in.get()));
    if (piece.size() == bytes) {
        // On to the end of the line it stopped in.
        for (int next = std::fgetc(in.get()); next != EOF; next = std::fgetc(in.get())) {
            piece += static_cast<char>(next);
            if (next == '\n') {
                break;
            }
        }
    }
    return piece;
}

}  // namespace

// Called by the page's import (records_engine.js), with the copy brought up to date, before the
// first piece of a file: a new comparison with the logs this device keeps. Returns 1 when it
// has begun.
extern "C" EMSCRIPTEN_KEEPALIVE int salim_records_import_begin() {
    try {
        piece_import().reset();
        const salim::LogReadCache* logs = kept().logs.get();
        if (logs == nullptr) {
            return 0;
        }
        auto next = std::make_unique<PieceImport>();
        const std::filesystem::path& log_path = logs->session_log();
        next->kept_sessions.reset(std::fopen(log_path.c_str(), "rb"));
        next->kept_answers.reset(std::fopen(salim::answer_log_beside(log_path).c_str(), "rb"));
        piece_import() = std::move(next);
        return 1;
    } catch (...) {
        piece_import().reset();
        return 0;
    }
}

// Learns about `bytes` more of the kept logs; returns 1 while some are left, 0 when all are
// known, -1 when there is no import under way.
extern "C" EMSCRIPTEN_KEEPALIVE int salim_records_import_know(int bytes) {
    PieceImport* current = piece_import().get();
    if (current == nullptr) {
        return -1;
    }
    try {
        const std::size_t size = static_cast<std::size_t>(std::max(bytes, 4096));
        std::string piece = next_lines(current->kept_sessions, size);
        if (!piece.empty()) {
            current->importer.know_sessions(piece);
            return 1;
        }
        piece = next_lines(current->kept_answers, size);
        if (!piece.empty()) {
            current->importer.know_answers(piece);
            return 1;
        }
        return 0;
    } catch (...) {
        piece_import().reset();
        return -1;
    }
}

// Compares the next piece of the file (whole lines, written by the page to
// /tmp/salim_import_piece.csv) and writes its new rows to /tmp/salim_import_rows.csv. Returns
// the bytes of those rows, 0 for none, -1 when the import has failed or the file was found not
// to be a log (salim_records_import_finish says why).
extern "C" EMSCRIPTEN_KEEPALIVE int salim_records_import_piece() {
    PieceImport* current = piece_import().get();
    if (current == nullptr) {
        return -1;
    }
    try {
        const salim::FileBytes piece = salim::read_file_bytes(IMPORT_PIECE_FILE);
        if (!piece.ok()) {
            piece_import().reset();
            return -1;
        }
        current->rows = current->importer.take(piece.bytes);
        if (current->importer.refused()) {
            return -1;
        }
        if (current->rows.empty()) {
            return 0;
        }
        if (!salim::write_file_bytes(IMPORT_ROWS_FILE, current->rows)) {
            piece_import().reset();
            return -1;
        }
        return static_cast<int>(current->rows.size());
    } catch (...) {
        piece_import().reset();
        return -1;
    }
}

// Ends the import: its outcome as JSON (web_overlay/records_payload.h), with the rows left out
// (the pieces gave them); empty when it failed. The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* salim_records_import_finish() {
    static std::string result;
    result.clear();
    try {
        if (PieceImport* current = piece_import().get()) {
            result = salim::import_json(current->importer.finish());
        }
    } catch (...) {
        result.clear();
    }
    piece_import().reset();
    return result.c_str();
}
