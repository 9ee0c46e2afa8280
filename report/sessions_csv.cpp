// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/sessions_csv.h"

#include "session_log/csv_row.h"
#include "session_log/reader/spreadsheet_text.h"
#include "session_log/shared_session_logger.h"

namespace salim {

namespace {

// The columns that hold text rather than numbers or times, by their place in a row.
constexpr std::size_t TEXT_COLUMNS[] = {0, 1, 5};
static_assert(SESSION_LOG_COLUMNS[0] == "game" && SESSION_LOG_COLUMNS[1] == "status" &&
              SESSION_LOG_COLUMNS[5] == "language");

}  // namespace

std::string sessions_csv_rows(const ReportPlayer& player) {
    std::string text;
    const std::string name = spreadsheet_safe_text(player.name);
    for (const SessionRecord& session : player.sessions) {
        std::vector<std::string> fields = session_row_fields(session);
        // A log row's text could start a formula in the caregiver's spreadsheet; numbers, a
        // negative duration among them, stay numbers.
        for (const std::size_t column : TEXT_COLUMNS) {
            fields[column] = spreadsheet_safe_text(fields[column]);
        }
        fields.insert(fields.begin(), name);
        text += csv_row(fields);
    }
    return text;
}

std::string sessions_csv(const std::vector<ReportPlayer>& players) {
    std::string text = "\xEF\xBB\xBF";
    std::vector<std::string> header{std::string(PLAYER_COLUMN)};
    header.insert(header.end(), SESSION_LOG_COLUMNS.begin(), SESSION_LOG_COLUMNS.end());
    text += csv_row(header);
    for (const ReportPlayer& player : players) {
        text += sessions_csv_rows(player);
    }
    return text;
}

}  // namespace salim
