// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session_log/local_clock.h"

namespace salim {

// One finished play session, as one row of the log holds it.
struct SessionRecord {
    std::string game;
    std::string status;
    // Whole seconds, as the log writes them.
    LocalTime started_at{};
    LocalTime ended_at{};
    long long duration_seconds = 0;
    std::string language;
    long long levels_cleared = 0;
    long long correct_actions = 0;
    long long wrong_actions = 0;
    long long hints_used = 0;
    long long restarts = 0;
    long long score = 0;

    // Answers given in the session, right and wrong.
    long long answers() const { return correct_actions + wrong_actions; }

    friend bool operator==(const SessionRecord&, const SessionRecord&) = default;
};

// The fields of the row that the game's logger writes for `session`, in the log's column order.
std::vector<std::string> session_row_fields(const SessionRecord& session);

// Reads a local time written as YYYY-MM-DDTHH:MM:SS, a real date and time of day; nothing for
// any other text.
std::optional<LocalTime> parse_iso_local_seconds(std::string_view text);

// What one log text held.
struct SessionLogRead {
    // The sessions of the rows that could be read, in the order of the file.
    std::vector<SessionRecord> sessions;
    // Rows that are not sessions: cut short, damaged, or missing a value that a session needs.
    long long skipped_rows = 0;
    // The first few of those rows' line numbers, counted from 1, for a message.
    std::vector<std::size_t> skipped_lines;
    // Header rows; more than one means the file was deleted and made again while a game wrote
    // to it, or files were joined.
    long long header_rows = 0;
    long long blank_lines = 0;
};

// How many skipped rows' line numbers a read keeps.
inline constexpr std::size_t SKIPPED_LINES_KEPT = 10;

// Reads the sessions of a log text as the game writes it, and whatever real files make of that.
// Columns are found by the names of the latest header row (the game's twelve in their order
// before any header); a later version adds columns at the end, so a row with more fields than
// the header keeps its first ones, and a row with fewer lacks the last ones. A row must hold a
// status, both times and the right and wrong answers; the other values fall back to what the
// logger writes when it has none (language "ko", counters 0, the duration from the two times).
// A byte-order mark at the start of a row (a spreadsheet saves one at the top of a file, and
// joined files carry theirs along) is passed over.
SessionLogRead read_session_log(std::string_view text);

// What a view of the sessions (the report, 내 기록) asks beyond the reading above, which the
// game's own rewrites of the log keep to so that they never drop a row it may still want.
struct ViewReading {
    // The clock the view is made with.
    LocalTime now{};
};

// Reads the sessions as above for a view: rows the game could not have written are skipped
// too (an end before the start with a duration that runs forward, as a clock set back during a
// session makes both run backward; a duration longer than the time between them past a second
// or two of rounding; a start more than a day after `view.now`), and the text fields are cut
// to MAX_LOG_TEXT_CHARS and made valid UTF-8 without control characters.
SessionLogRead read_session_log(std::string_view text, const ViewReading& view);

// The outcome of reading one log file.
struct SessionLogFile {
    enum class Status { read, missing, unreadable };
    std::filesystem::path path;
    Status status = Status::missing;
    // Why the file could not be read, for a message; empty when it was read or is missing.
    std::string error;
    SessionLogRead content;
};

// Reads the log file at `path`. A missing file is no error: it holds no sessions yet.
// With `view`, its rows are read as read_session_log reads them for a view.
SessionLogFile read_session_log_file(const std::filesystem::path& path,
                                     const ViewReading* view = nullptr);

// The sessions of several logs as one list in the order they started, each session once: the
// same file collected twice, or a merged export read back with the files it came from, adds
// nothing. Returns how many repeated sessions were left out through `repeats`.
std::vector<SessionRecord> merge_sessions(const std::vector<SessionLogRead>& logs,
                                          long long* repeats = nullptr);

}  // namespace salim
