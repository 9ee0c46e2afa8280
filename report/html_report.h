// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "session_log/local_clock.h"
#include "session_log/reader/answer_log_reader.h"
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
};

// What the report says about itself besides the sessions.
struct ReportInfo {
    std::string made_at;  // "12월 17일 (목) 오후 3:05"
    std::vector<ReportSource> sources;
    // Sessions found in more than one file and shown once.
    long long repeated_sessions = 0;
};

// Escapes text for HTML content and attribute values.
std::string html_escape(std::string_view text);

// The report as one self-contained HTML page: the headline figures, the chart of right answers
// in the latest sessions, the chart of play time per day over four weeks, the right answers by
// question kind and the chart of answer times per session (the charts inline SVG with a text
// alternative) and the table of sessions. It loads nothing from anywhere.
std::string records_html(const RecordsView& view, const ReportInfo& info);

// The report of `sessions` (in the order they started) and their `answers`, made at `now`, its
// charts ending on `today`; `info` names the files read.
std::string html_report(const std::vector<SessionRecord>& sessions,
                        const std::vector<AnswerEntry>& answers, LocalTime now,
                        std::chrono::local_days today, ReportInfo info);

// The report of the session log at `session_log` and the answer log beside it, made at `now`
// and ending on its day; a missing file counts as one with no rows. What the browser version
// gives for its report button, from the files of its own file system.
std::string html_report_of_log(const std::filesystem::path& session_log, LocalTime now);

}  // namespace salim
