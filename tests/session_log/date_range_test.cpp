// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/date_range.h"

#include <string>

#include <gtest/gtest.h>

namespace salim {
namespace {

using namespace std::chrono;

// Checks ranges of whole days: how a choice becomes a first and last day, which days lie inside,
// how days and ranges are read and written as text, and which sessions and answers a range keeps.
// Both ends of a range are inside it, and an end left empty is open. Today is always passed in as
// a fixed day, so no result depends on when the tests run.
local_days day(int y, unsigned m, unsigned d) {
    // The function's own name hides the chrono type day here, so the type needs its full name.
    return local_days{year{y} / month{m} / std::chrono::day{d}};
}

TEST(DateRange, TheOfferedRangesEndTodayAndCountWholeDays) {
    // Four weeks count today: 20 to 30 November is 11 days, plus 17 in December makes 28. Three
    // months go back to the same date and start one day later, so 17 December gives 18 September.
    // Where that date does not exist, the month's last day is used first: 31 May 2026 goes back to
    // 28 February, and the range starts on 1 March.
    const struct {
        const char* name;
        RangeChoice choice;
        local_days today;
        DateRange expected;
    } cases[] = {
        {"four weeks are 28 days, today the last",
         RangeChoice::last_4_weeks,
         day(2026, 12, 17),
         {day(2026, 11, 20), day(2026, 12, 17)}},
        {"four weeks across a new year",
         RangeChoice::last_4_weeks,
         day(2027, 1, 3),
         {day(2026, 12, 7), day(2027, 1, 3)}},
        {"three months start the day after the same date",
         RangeChoice::last_3_months,
         day(2026, 12, 17),
         {day(2026, 9, 18), day(2026, 12, 17)}},
        {"three months back from the 31st land on a shorter month's end",
         RangeChoice::last_3_months,
         day(2026, 5, 31),
         {day(2026, 3, 1), day(2026, 5, 31)}},
        {"three months back into February of a leap year",
         RangeChoice::last_3_months,
         day(2028, 5, 30),
         {day(2028, 3, 1), day(2028, 5, 30)}},
        {"three months back across a new year",
         RangeChoice::last_3_months,
         day(2027, 1, 15),
         {day(2026, 10, 16), day(2027, 1, 15)}},
        {"everything is open at both ends", RangeChoice::all, day(2026, 12, 17), {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(range_of(c.choice, c.today), c.expected) << c.name;
    }
}

TEST(DateRange, BothEndsAreInside) {
    // The cases below take each end and the day just outside it, where an off-by-one would show.
    const DateRange range{day(2026, 12, 1), day(2026, 12, 3)};
    const struct {
        local_days day;
        bool inside;
    } cases[] = {
        {day(2026, 11, 30), false},
        {day(2026, 12, 1), true},
        {day(2026, 12, 3), true},
        {day(2026, 12, 4), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(range.contains(c.day), c.inside) << iso_day_text(c.day);
    }
    EXPECT_TRUE(DateRange{}.contains(day(1999, 1, 1)));
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_TRUE((DateRange{std::nullopt, day(2026, 12, 3)}.contains(day(1999, 1, 1))));
    EXPECT_FALSE((DateRange{day(2026, 12, 1), std::nullopt}.contains(day(2026, 11, 30))));
}

TEST(DateRange, ReadsAndWritesDaysAndSaysTheRangeInWords) {
    // Only a real calendar day in the exact form YYYY-MM-DD is read: 29 February passes in 2028
    // but not in 2026, and a one-digit day or a trailing time is refused.
    const struct {
        const char* text;
        bool valid;
    } days_read[] = {
        {"2026-12-17", true},  {"2028-02-29", true},           {"2026-02-29", false},
        {"2026-13-01", false}, {"2026-12-1", false},           {"", false},
        {"2026/12/17", false}, {"2026-12-17T00:00:00", false},
    };
    for (const auto& c : days_read) {
        const std::optional<local_days> parsed = parse_iso_day(c.text);
        EXPECT_EQ(parsed.has_value(), c.valid) << c.text;
        // An empty optional must not be dereferenced, so only days that were read are written back
        // and compared.
        if (parsed) {
            EXPECT_EQ(iso_day_text(*parsed), c.text);
        }
    }
    const struct {
        DateRange range;
        const char* text;
    } words[] = {
        {{day(2026, 9, 18), day(2026, 12, 17)}, "2026년 9월 18일부터 2026년 12월 17일까지"},
        {{day(2026, 12, 17), day(2026, 12, 17)}, "2026년 12월 17일 하루"},
        {{day(2026, 9, 18), std::nullopt}, "2026년 9월 18일부터"},
        {{std::nullopt, day(2026, 12, 17)}, "2026년 12월 17일까지"},
        {{}, "전체 기간"},
    };
    for (const auto& c : words) {
        EXPECT_EQ(range_text(c.range), c.text);
    }
    // Days given in reverse are swapped, so the earlier one becomes the start.
    EXPECT_EQ(range_between(day(2026, 12, 17), day(2026, 12, 1)),
              (DateRange{day(2026, 12, 1), day(2026, 12, 17)}));
}

TEST(DateRange, KeepsTheSessionsOfItsDaysAndTheirAnswers) {
    auto at = [](local_days d, seconds s) { return LocalTime{d} + s; };
    const DateRange range{day(2026, 12, 1), day(2026, 12, 3)};
    std::vector<SessionRecord> sessions;
    std::vector<AnswerEntry> answers;
    // The last moment before the range, its first and last moments, the first one after.
    for (const LocalTime start :
         {at(day(2026, 11, 30), 23h + 59min + 59s), at(day(2026, 12, 1), 0h),
          at(day(2026, 12, 3), 23h + 59min + 59s), at(day(2026, 12, 4), 0h)}) {
        // Only the start decides: the session begun at 23:59:59 on 30 November ends inside the
        // range yet is dropped, while the one begun at 23:59:59 on 3 December ends outside it and
        // is kept.
        SessionRecord session;
        session.game = "g";
        session.started_at = start;
        // Ending the next day does not move the session.
        session.ended_at = start + 2h;
        sessions.push_back(session);
        AnswerEntry answer;
        answer.game = "g";
        // An answer is kept or dropped by the start of its session, as it is given no time of its
        // own here.
        answer.session_started_at = start;
        answers.push_back(answer);
    }
    const RangedRecords kept = records_in_range(sessions, answers, range);
    ASSERT_EQ(kept.sessions.size(), 2U);
    EXPECT_EQ(kept.sessions[0], sessions[1]);
    EXPECT_EQ(kept.sessions[1], sessions[2]);
    ASSERT_EQ(kept.answers.size(), 2U);
    EXPECT_EQ(kept.answers[0], answers[1]);
    EXPECT_EQ(kept.answers[1], answers[2]);
    EXPECT_TRUE(
        records_in_range(sessions, answers, {day(2027, 1, 1), std::nullopt}).sessions.empty());
    // A range open at both ends keeps all the sessions, in their order.
    EXPECT_EQ(records_in_range(sessions, answers, {}).sessions, sessions);

    // The chart ends on the earlier of the range's last day and today; with no last day it ends
    // today.
    EXPECT_EQ(range_chart_end(range, day(2026, 12, 17)), day(2026, 12, 3));
    EXPECT_EQ(range_chart_end(range, day(2026, 12, 2)), day(2026, 12, 2));
    EXPECT_EQ(range_chart_end({}, day(2026, 12, 17)), day(2026, 12, 17));
}

}  // namespace
}  // namespace salim
