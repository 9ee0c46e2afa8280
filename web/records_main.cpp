// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's second program: 내 기록's records, its calendar and the HTML report, made from a
// copy of the game's two logs. The page loads it when 내 기록 is first opened (records_engine.js),
// so that the game's own download carries none of it. Its JavaScript half brings the copy up to
// date before each call; the logs are read by the same reader as the game's and the desktop
// report's, kept read between calls and read on when the answer log has only grown.
#include <emscripten.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "report/html_report.h"
#include "session_log/local_clock.h"
#include "session_log/reader/date_range.h"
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
// headed by the player's name (none when it is empty). Empty when it could not be made. The
// text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* salim_records_report_html(const char* player_name,
                                                                      const char* from,
                                                                      const char* to) {
    static std::string html;
    try {
        KeptRecords& kept_records = kept();
        html = kept_records.logs
                   ? salim::html_report_of_log(
                         kept_records.logs->session_log(), salim::read_local_clock(),
                         player_name != nullptr ? player_name : "", page_range(from, to))
                   : std::string();
    } catch (...) {
        html.clear();
    }
    return html.c_str();
}
