// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser's logs are written by this game alone, through the page, so they are kept read
// between looks; a log of years of answers is read a slice at a time between the page's tasks
// (salimWhenLogsRead in web_main.js) rather than in one task that would freeze the page.

#include <emscripten.h>

#include <memory>

#include "engine/choice_engine.h"
#include "engine/kept_logs.h"
#include "session_log/reader/continue_point.h"
#include "session_log/reader/training_days.h"

namespace salim {

namespace {

// Has the page read the rest of the logs, then work out the title's offer again
// (salimReadLogsLater in web_main.js).
// The formatter knows no JavaScript.
// clang-format off
EM_JS(void, salim_web_read_logs_later, (), {
    if (typeof salimReadLogsLater === "function") {
        salimReadLogsLater();
    }
});
// clang-format on

}  // namespace

LogReadCache& kept_logs(const std::filesystem::path& session_log) {
    static std::unique_ptr<LogReadCache> cache;
    if (!cache || cache->session_log() != session_log) {
        cache = std::make_unique<LogReadCache>(session_log);
    }
    return *cache;
}

std::optional<int> ChoiceGame::_read_continue_level() {
    LogReadCache& logs = kept_logs(session_logger.log_file_path());
    // A player's log is read in this first slice; only years of answers need more, and
    // meanwhile the title offers what it offered.
    if (!logs.read_some(KEPT_LOG_ROWS_AT_ONCE * 10)) {
        salim_web_read_logs_later();
        return continue_from;
    }
    return continue_level_of_records(logs.records(), session_logger.game_key);
}

std::optional<std::map<std::chrono::local_days, long long>> ChoiceGame::_read_played_days() {
    LogReadCache& logs = kept_logs(session_logger.log_file_path());
    // Read on by _read_continue_level just before; the line stays as it was until the rest is in.
    if (!logs.read_some(KEPT_LOG_ROWS_AT_ONCE * 10)) {
        return std::nullopt;
    }
    return played_ms_by_day(logs.records(), session_logger.game_key);
}

}  // namespace salim
