// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/sessions_csv.h"

#include <algorithm>

#include "report/report_people.h"
#include "session_log/csv_row.h"
#include "session_log/reader/csv_records.h"
#include "session_log/reader/spreadsheet_text.h"
#include "session_log/shared_session_logger.h"

namespace salim {

namespace {

// The columns that hold text rather than numbers or times, by their place in a row.
constexpr std::size_t TEXT_COLUMNS[] = {0, 1, 5};
static_assert(SESSION_LOG_COLUMNS[0] == "game" && SESSION_LOG_COLUMNS[1] == "status" &&
              SESSION_LOG_COLUMNS[5] == "language");

// The header of a CSV file, after the byte-order mark, and a reader at the row after it; no
// fields when it has none.
std::vector<std::string> header_of(std::string_view text, CsvRecordReader* rest = nullptr) {
    constexpr std::string_view MARK = "\xEF\xBB\xBF";
    if (text.starts_with(MARK)) {
        text.remove_prefix(MARK.size());
    }
    CsvRecordReader reader(text);
    CsvRecord record;
    if (!reader.next(record) || record.malformed) {
        return {};
    }
    if (rest != nullptr) {
        *rest = reader;
    }
    return record.fields;
}

}  // namespace

std::optional<std::vector<std::pair<std::string, std::string>>> split_sessions_export(
    std::string_view text) {
    CsvRecordReader rows(text);
    std::vector<std::string> header = header_of(text, &rows);
    if (header.size() < 2 || header.front() != PLAYER_COLUMN ||
        header[1] != SESSION_LOG_COLUMNS[0]) {
        return std::nullopt;
    }
    header.erase(header.begin());
    const std::string log_header = csv_row(header);
    std::vector<std::pair<std::string, std::string>> players;
    std::vector<std::string> keys;
    CsvRecord record;
    while (rows.next(record)) {
        if (record.blank() || record.fields.empty()) {
            continue;
        }
        const std::string name(spreadsheet_plain_text(record.fields.front()));
        const std::string key = person_key(name);
        const auto found = std::find(keys.begin(), keys.end(), key);
        const std::size_t at = static_cast<std::size_t>(found - keys.begin());
        if (found == keys.end()) {
            keys.push_back(key);
            players.emplace_back(name, log_header);
        }
        record.fields.erase(record.fields.begin());
        players[at].second += csv_row(record.fields);
    }
    return players;
}

bool is_overview_export(std::string_view text) {
    const std::vector<std::string> header = header_of(text);
    return header.size() >= 2 && header[0] == PLAYER_COLUMN && header[1] == "last_day";
}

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
