// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session_log/reader/answer_log_reader.h"
#include "session_log/reader/session_log_reader.h"

namespace salim {

// A span of local days, both ends included; an end that is absent leaves that side open.
struct DateRange {
    std::optional<std::chrono::local_days> from;
    std::optional<std::chrono::local_days> to;

    bool contains(std::chrono::local_days day) const {
        return (!from || *from <= day) && (!to || day <= *to);
    }
    bool whole() const { return !from && !to; }
    friend bool operator==(const DateRange&, const DateRange&) = default;
};

// The ranges the record views offer.
enum class RangeChoice { last_4_weeks, last_3_months, all };

// The range of `choice` as of `today`: 지난 4주 is the 28 days ending today, 지난 3달 the days
// after the same date three months back (the month's last day where that month is shorter)
// through today, 전체 every day.
DateRange range_of(RangeChoice choice, std::chrono::local_days today);

// Two days as given (either may be absent); when they stand the wrong way round they are
// swapped, as whoever typed them meant the days between.
DateRange range_between(std::optional<std::chrono::local_days> from,
                        std::optional<std::chrono::local_days> to);

// Reads a day written YYYY-MM-DD; nothing for any other text, the empty one included.
std::optional<std::chrono::local_days> parse_iso_day(std::string_view text);

// A day as YYYY-MM-DD.
std::string iso_day_text(std::chrono::local_days day);

// The range in words: "2026년 9월 18일부터 2026년 12월 17일까지", "… 부터", "… 까지", "전체 기간".
std::string range_text(const DateRange& range);

// The sessions that started on a day of the range, and the answers of sessions that did.
struct RangedRecords {
    std::vector<SessionRecord> sessions;
    std::vector<AnswerEntry> answers;
};

RangedRecords records_in_range(const std::vector<SessionRecord>& sessions,
                               const std::vector<AnswerEntry>& answers, const DateRange& range);

// The day the record views' charts end on for `range` as of `today`: its last day, or today
// when that is later or open.
std::chrono::local_days range_chart_end(const DateRange& range, std::chrono::local_days today);

}  // namespace salim
