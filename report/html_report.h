// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "session_log/reader/records_view.h"

namespace salim {

// One log file that went into a report, and what it held.
struct ReportSource {
    std::filesystem::path path;
    long long sessions = 0;
    long long skipped_rows = 0;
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
// in the latest sessions, the chart of play time per day over four weeks (both inline SVG with
// a text alternative) and the table of sessions. It loads nothing from anywhere.
std::string records_html(const RecordsView& view, const ReportInfo& info);

}  // namespace salim
