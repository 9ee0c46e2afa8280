// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>

#include "session_log/reader/date_range.h"
#include "session_log/reader/log_read_cache.h"
#include "web_overlay/json_text.h"

namespace salim {

// The calendar of days trained that 내 기록 draws, as the records JSON's "calendar": heading,
// weekHead, summary, goal, weekLine, weekdays, legend [{step, text}], weeks [{label, daysTrained,
// goalMet, days: [{date, step, minutes, today, later, text}]}] (the last 12 weeks, Monday
// first), and goalWeeks {text, weeks: [YYYY-MM-DD of their Mondays]} for `range`.
JsonValue calendar_json(const LoggedRecords& logs, std::string_view game,
                        std::chrono::local_days today, int goal, const DateRange& range);

}  // namespace salim
