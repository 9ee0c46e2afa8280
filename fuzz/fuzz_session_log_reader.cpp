// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the session log reader: any bytes are read without a crash, and every session it finds
// round-trips through the writer: the row the logger would write for it, alone or under the
// header, reads back as exactly that session.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_require.h"
#include "session_log/csv_row.h"
#include "session_log/reader/session_log_reader.h"
#include "session_log/reader/session_summary.h"
#include "session_log/shared_session_logger.h"

using salim::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const salim::SessionLogRead read = salim::read_session_log(text);
    require(read.skipped_lines.size() <= salim::SKIPPED_LINES_KEPT);
    require(read.skipped_lines.size() ==
            std::min<std::size_t>(salim::SKIPPED_LINES_KEPT,
                                  static_cast<std::size_t>(read.skipped_rows)));

    const std::string header = salim::csv_row(std::vector<std::string>(
        salim::SESSION_LOG_COLUMNS.begin(), salim::SESSION_LOG_COLUMNS.end()));
    for (const salim::SessionRecord& session : read.sessions) {
        require(session.correct_actions >= 0 && session.wrong_actions >= 0);
        const std::string row = salim::csv_row(salim::session_row_fields(session));
        for (const std::string& written : {row, header + row}) {
            const salim::SessionLogRead again = salim::read_session_log(written);
            require(again.skipped_rows == 0);
            require(again.sessions.size() == 1 && again.sessions.front() == session);
        }
    }
    // The summaries take whatever the reader gives.
    const salim::SessionSummary summary = salim::summarize_sessions(read.sessions);
    require(summary.sessions == static_cast<long long>(read.sessions.size()));
    require(summary.play_seconds >= 0);
    return 0;
}
