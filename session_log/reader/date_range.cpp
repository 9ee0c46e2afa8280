// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/date_range.h"

#include <utility>

namespace salim {

namespace {

std::string korean_date(std::chrono::local_days day) {
    const std::chrono::year_month_day date{day};
    return std::to_string(int{date.year()}) + "년 " + std::to_string(unsigned{date.month()}) +
           "월 " + std::to_string(unsigned{date.day()}) + "일";
}

std::string two_digits(unsigned value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

DateRange range_of(RangeChoice choice, std::chrono::local_days today) {
    using namespace std::chrono;
    switch (choice) {
        case RangeChoice::last_4_weeks:
            return {today - days{27}, today};
        case RangeChoice::last_3_months: {
            const year_month_day date{today};
            const year_month back = year_month{date.year(), date.month()} - months{3};
            const year_month_day_last last{back.year(), month_day_last{back.month()}};
            const year_month_day same{back.year(), back.month(), std::min(date.day(), last.day())};
            return {local_days{same} + days{1}, today};
        }
        case RangeChoice::all:
            break;
    }
    return {};
}

DateRange range_between(std::optional<std::chrono::local_days> from,
                        std::optional<std::chrono::local_days> to) {
    if (from && to && *to < *from) {
        std::swap(from, to);
    }
    return {from, to};
}

std::optional<std::chrono::local_days> parse_iso_day(std::string_view text) {
    if (text.size() != 10) {
        return std::nullopt;
    }
    const std::optional<LocalTime> midnight =
        parse_iso_local_seconds(std::string(text) + "T00:00:00");
    if (!midnight) {
        return std::nullopt;
    }
    return std::chrono::floor<std::chrono::days>(*midnight);
}

std::string iso_day_text(std::chrono::local_days day) {
    const std::chrono::year_month_day date{day};
    return std::to_string(int{date.year()}) + "-" + two_digits(unsigned{date.month()}) + "-" +
           two_digits(unsigned{date.day()});
}

std::string range_text(const DateRange& range) {
    if (range.from && range.to) {
        if (*range.from == *range.to) {
            return korean_date(*range.from) + " 하루";
        }
        return korean_date(*range.from) + "부터 " + korean_date(*range.to) + "까지";
    }
    if (range.from) {
        return korean_date(*range.from) + "부터";
    }
    if (range.to) {
        return korean_date(*range.to) + "까지";
    }
    return "전체 기간";
}

RangedRecords records_in_range(const std::vector<SessionRecord>& sessions,
                               const std::vector<AnswerEntry>& answers, const DateRange& range) {
    RangedRecords kept;
    for (const SessionRecord& session : sessions) {
        if (range.contains(std::chrono::floor<std::chrono::days>(session.started_at))) {
            kept.sessions.push_back(session);
        }
    }
    // An answer belongs to the day its session started, even past midnight.
    for (const AnswerEntry& answer : answers) {
        if (range.contains(std::chrono::floor<std::chrono::days>(answer.session_started_at))) {
            kept.answers.push_back(answer);
        }
    }
    return kept;
}

std::chrono::local_days range_chart_end(const DateRange& range, std::chrono::local_days today) {
    return range.to && *range.to < today ? *range.to : today;
}

}  // namespace salim
