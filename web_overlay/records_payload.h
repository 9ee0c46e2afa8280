// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "session_log/game_settings.h"
#include "session_log/reader/date_range.h"
#include "session_log/reader/game_comparison.h"
#include "session_log/reader/log_import.h"
#include "session_log/reader/log_read_cache.h"
#include "session_log/reader/records_view.h"

namespace salim {

// The game whose answers make 내 기록's calendar (the same as Game::SESSION_NAME, which the
// tests hold it to; the records are built without the game).
inline constexpr std::string_view RECORDS_GAME_KEY = "torvek_68_salimsem";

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

// records_json_of's texts kept for the records they were made of: 내 기록 opened again, or a
// range chosen again, is given its text without going through years of answers once more. A
// text is made anew once the records change (their generation), the day or the weekly goal
// changes, or for a range not kept.
class RecordsJsonMemo {
  public:
    const std::string& json_of(const LoggedRecords& logs, std::chrono::local_days today,
                               const DateRange& range = {}, int goal = DEFAULT_WEEKLY_GOAL);

  private:
    // How many ranges are kept: the three the dialog offers and a few chosen days.
    static constexpr std::size_t RANGES_KEPT = 6;

    struct Kept {
        DateRange range;
        std::string json;
    };
    std::uint64_t _generation = 0;
    std::chrono::local_days _today{};
    int _goal = DEFAULT_WEEKLY_GOAL;
    // The latest first.
    std::vector<Kept> _kept;
};

// What bringing a log file in comes to, as the JSON the page's import dialog reads: ok, file
// ("sessions" or "answers"), rows, sessionsAdded, answersAdded and message.
std::string import_json(const LogImport& result);

}  // namespace salim
