// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "report/html_report.h"

namespace salim {

// The column before the log's own that names whose session a row is.
inline constexpr std::string_view PLAYER_COLUMN = "player";

// The players' sessions as a CSV file for spreadsheets: a UTF-8 byte-order mark, without which
// common office software shows Korean as garbage, then the player's name (empty for records
// without one) and the log's own header and rows, so that the file can be read back like a log.
std::string sessions_csv(const std::vector<ReportPlayer>& players);

// A file that sessions_csv wrote, read back: the log text of each player's rows (the log's
// header and the rows without the name), by the name in the order first met; nothing when
// `text` is no such file.
std::optional<std::vector<std::pair<std::string, std::string>>> split_sessions_export(
    std::string_view text);

// Whether `text` is the overview's CSV of a report, which holds no sessions.
bool is_overview_export(std::string_view text);

// The rows of one player's sessions as sessions_csv writes them, without the header.
std::string sessions_csv_rows(const ReportPlayer& player);

}  // namespace salim
