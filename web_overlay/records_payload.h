// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "session_log/game_settings.h"
#include "session_log/reader/date_range.h"
#include "session_log/reader/game_comparison.h"
#include "session_log/reader/log_import.h"
#include "session_log/reader/log_read_cache.h"
#include "session_log/reader/records_view.h"

namespace salim {

// How many sessions the page's record dialog lists in its table.
inline constexpr std::size_t RECORDS_TABLE_ROWS = 30;

// The record view as the JSON text that the page's 내 기록 dialog draws: the headline figures,
// the bars of both charts with their text alternatives, and the rows of the table, all texts
// ready to be shown. Apart from the game's state payload, which it leaves untouched.
// With a range, the JSON gains "range" ({from, to: YYYY-MM-DD or "" for open, text}) and
// "comparison" ({games, compared, firstLabel, recentLabel, rows: [{label, first, recent}],
// sentence, note}) of the first and the most recent games in it.
std::string records_json(const RecordsView& view, long long skipped_rows,
                         const DateRange& range = {}, const GameComparison& comparison = {});

// With `goal` (records_json_for_log, records_json_of), the JSON gains "calendar" (calendar_json)
// of the answers of the game "torvek_68_salimsem", the player's weekly goal of days.
// Reads the session log at `log_file`, and the answer log beside it, and gives their records as
// of the local day `today`, in the form of records_json; a missing or unreadable file gives the
// view of no sessions (or no answers).
// Only the sessions of `range` (and their answers) count; the charts end on its last day when
// that is before `today`.
std::string records_json_for_log(const std::filesystem::path& log_file,
                                 std::chrono::local_days today, const DateRange& range = {},
                                 int goal = DEFAULT_WEEKLY_GOAL);

// The same from the logs as read (the browser keeps them read: kept_logs).
std::string records_json_of(const LoggedRecords& logs, std::chrono::local_days today,
                            const DateRange& range = {}, int goal = DEFAULT_WEEKLY_GOAL);

// What bringing a log file in comes to, as the JSON the page's import dialog reads: ok, file
// ("sessions" or "answers"), rows, sessionsAdded, answersAdded and message.
std::string import_json(const LogImport& result);

}  // namespace salim
