// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "session_log/game_settings.h"
#include "session_log/local_clock.h"
#include "session_log/reader/answer_log_reader.h"
#include "session_log/reader/date_range.h"
#include "session_log/reader/records_view.h"

namespace salim {

// One log file that went into a report, and what it held.
struct ReportSource {
    std::filesystem::path path;
    long long sessions = 0;
    long long skipped_rows = 0;
    // An answer log, and the answers read from it.
    bool answer_log = false;
    long long answers = 0;
    // The first of the skipped rows' line numbers, for a message.
    std::vector<std::size_t> skipped_lines{};
};

// What the report says about itself besides the sessions.
struct ReportInfo {
    std::string made_at;     // "12월 17일 (목) 오후 3:05"
    std::string printed_on;  // "2026년 12월 17일", until the page is printed on another day
    std::vector<ReportSource> sources;
    // Sessions found in more than one file and shown once.
    long long repeated_sessions = 0;
};

// The most sessions the table of a report shows, the latest first: a page of many thousand rows
// opens slowly on a phone and prints on a hundred pages; the CSV export holds them all.
inline constexpr std::size_t MAX_TABLE_ROWS = 300;

// Escapes text for HTML content and attribute values, once it is made valid UTF-8 without
// control characters (tabs and line ends become spaces).
std::string html_escape(std::string_view raw);

// One player's part of a report: the name (empty when not known), the sessions in the order
// they started with their answers, and the files they were read from.
struct ReportPlayer {
    std::string name;
    std::vector<SessionRecord> sessions;
    std::vector<AnswerEntry> answers;
    std::vector<ReportSource> sources;
    // Sessions found in more than one file and shown once.
    long long repeated_sessions = 0;
    // The files that exist but could not be read, each as "path: reason".
    std::vector<std::string> unreadable;
    // The weekly goal of days from the player's settings.csv beside their logs, 3 when none.
    int weekly_goal = DEFAULT_WEEKLY_GOAL;
};

// The heading of the records that bear no player's name, in a report of several people.
inline constexpr std::string_view UNNAMED_RECORDS_TITLE = "이름이 없는 기록";

// The days a report covers, and the day its charts end on when the range does not end sooner.
struct ReportRange {
    DateRange range;
    std::chrono::local_days today;
};

// One person's line of the overview that a report of several people opens with.
struct OverviewRow {
    std::string name;
    // The day of the latest session, in any range.
    std::optional<std::chrono::local_days> last_day;
    // The days with a session among the 28 up to the report's day.
    int days_in_4_weeks = 0;
    // The sessions in the range.
    long long games = 0;
    // The first and the most recent games of the range as the person's section compares them
    // (group_size 0 when there are too few to compare).
    std::size_t group_size = 0;
    long long first_correct = 0;
    long long first_answers = 0;
    long long recent_correct = 0;
    long long recent_answers = 0;
    // The middle answer time of the range's answers, when there are any.
    std::optional<long long> median_ms;
};

// A report made one player at a time, so that only one player's records need be held: each
// player added becomes the player's section and line of the overview, and the page is put
// together at the end. html_report below gives the same page.
class ReportBuilder {
  public:
    // `players`: how many will be added, which decides whether there is an overview.
    ReportBuilder(const ReportRange& range, LocalTime now, std::size_t players);
    void add(const ReportPlayer& player);
    std::string page() const;
    const std::vector<OverviewRow>& overview() const { return _overview; }

  private:
    ReportRange _range;
    ReportInfo _info;
    std::size_t _players;
    std::string _title;
    std::vector<std::string> _sections;
    std::vector<OverviewRow> _overview;
};

// The report as one self-contained HTML page; with two players or more it opens with an
// overview, a line per player linked to the player's section. Then a section per player, each
// headed by the name, the days covered and the date printed, and holding (for the range) the
// headline figures, the first and the most recent games compared, the chart of right answers in the
// latest sessions, the chart of play time per day over four weeks, the right answers by question
// kind and the chart of answer times per session (the charts inline SVG with a text
// alternative) and the table of sessions. An 인쇄 button prints it; in print it fits A4, each
// player from a new page, without the button, tables and charts kept whole and readable in
// black and white. It loads nothing from anywhere.
std::string html_report(const std::vector<ReportPlayer>& players, const ReportRange& range,
                        LocalTime now);

// The report of one unnamed player's `sessions` (in the order they started) and their
// `answers`, made at `now`, its charts ending on `today`; `info` names the files read.
std::string html_report(const std::vector<SessionRecord>& sessions,
                        const std::vector<AnswerEntry>& answers, LocalTime now,
                        std::chrono::local_days today, ReportInfo info);

// The player whose session log is at `session_log`, with the answer log beside it; a missing
// file counts as one with no rows, one that cannot be read (a FIFO, a device, past the size
// limit) is named in `unreadable`.
// Its rows are read for a view made at `now` (ViewReading).
ReportPlayer report_player_of_log(const std::filesystem::path& session_log, std::string name,
                                  LocalTime now);

// The report of the session log at `session_log` and the answer log beside it for `range`, made
// at `now` and ending on its day, headed by `name` when it is not empty, its weeks counted
// against `weekly_goal` days (the one of settings.csv beside the logs when it is 0 or out of
// range). What the
// browser version gives for its report button, from the files of its own file system.
std::string html_report_of_log(const std::filesystem::path& session_log, LocalTime now,
                               std::string name = "", const DateRange& range = {},
                               int weekly_goal = 0);

}  // namespace salim
