// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "report/html_report.h"

namespace salim {

// The days back from the report's day that the overview counts the days trained in.
inline constexpr int OVERVIEW_DAYS = 28;

// The overview's line of `player`, for `range`.
OverviewRow overview_row(const ReportPlayer& player, const ReportRange& range);

// A share of right answers in whole per cent, rounded half up.
int overview_percent(long long correct, long long answers);

// The overview as a CSV file for spreadsheets, with a byte-order mark, one row per person.
std::string overview_csv(const std::vector<OverviewRow>& rows);

}  // namespace salim
