// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/local_clock.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "zone_override.h"

namespace salim {
namespace {

using namespace std::chrono;

// Checks the conversions between clock readings and the local times of the log: writing a time as
// text, counting whole seconds between two times, and turning a system clock reading into local
// time. This helper builds the nanosecond-precise local times that the tests use as input and as
// expected values. The cases gather around fractions of a second, dates before 1970 and very long
// spans, where rounding or overflow would show.
LocalTime local(year_month_day date, nanoseconds time_of_day) {
    return LocalTime{local_days{date}} + time_of_day;
}

// The fraction is dropped, not rounded: the last nanosecond of 31 December 2024 would otherwise be
// written as the first second of 2025.
TEST(IsoLocalSeconds, WritesTheDateAndTimeWithTheFractionCutOff) {
    struct Case {
        LocalTime moment;
        std::string_view want;
    };
    const Case cases[] = {
        {local(2024y / 11 / 5, 10h + 900ms), "2024-11-05T10:00:00"},
        {local(2024y / 11 / 5, 9h + 12min + 40s), "2024-11-05T09:12:40"},
        {local(2024y / 12 / 31, 23h + 59min + 59s + 999'999'999ns), "2024-12-31T23:59:59"},
        {local(2000y / 1 / 1, 0ns), "2000-01-01T00:00:00"},
        {local(2024y / 2 / 29, 15h + 3min + 9s + 500ms), "2024-02-29T15:03:09"},
        // Before 1970 the count below the epoch is negative: the seconds are still cut down to
        // the earlier second, never rounded up to the later one.
        {local(1969y / 12 / 31, 23h + 59min + 59s + 500ms), "1969-12-31T23:59:59"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(iso_local_seconds(c.moment), c.want);
    }
}

// The fractions take part before the cut: 10:00:00.9 to 10:00:02.1 is 1.2 seconds and gives 1,
// though the written seconds differ by 2. Backwards, -1.2 gives -1 where rounding down would give
// -2. The 1682 case spans 10,819,130,400 seconds, more than a signed 64-bit count of nanoseconds
// can hold, so a plain subtraction would overflow.
TEST(WholeSecondsBetween, TruncatesTowardZeroInBothDirections) {
    struct Case {
        LocalTime start;
        LocalTime end;
        long long want;
    };
    const LocalTime ten = local(2024y / 11 / 5, 10h);
    const Case cases[] = {
        {ten + 900ms, ten + 2s + 100ms, 1},
        {ten, ten + 59s + 990ms, 59},
        {ten, ten + 999ms, 0},
        {ten, ten, 0},
        {ten + 2s + 100ms, ten + 900ms, -1},
        {ten + 5s, ten + 2s + 500ms, -2},
        {ten, ten + 14min + 35s, 875},
        {local(2024y / 11 / 5, 23h + 59min + 30s), local(2024y / 11 / 6, 30s), 60},
        // Further apart than 64 bits of nanoseconds reach (a damaged log's dates).
        {local(1682y / 1 / 1, 0ns), local(2024y / 11 / 5, 10h), 10'819'130'400},
        {local(2024y / 11 / 5, 10h), local(1682y / 1 / 1, 0ns), -10'819'130'400},
        {local(1678y / 1 / 1, 500ms), local(2261y / 12 / 31, 23h + 59min + 59s), 18'429'206'398},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(whole_seconds_between(c.start, c.end), c.want)
            << iso_local_seconds(c.start) << " -> " << iso_local_seconds(c.end);
    }
}

using testing_support::ZoneOverride;

// POSIX zone rules count hours west of Greenwich, so KST-9 is nine hours ahead of UTC and EST5
// five hours behind. 01:02:03.25 becomes 10:02:03.25 in the one and 20:02:03.25 of the day before
// in the other.
TEST(ToLocalTime, FollowsTheZoneAndKeepsTheFractionOfASecond) {
    struct Case {
        const char* zone;
        LocalTime want;
    };
    // Fixed-offset zone rules in the POSIX form need no zone database on the machine.
    const Case cases[] = {
        {"UTC0", local(2024y / 11 / 5, 1h + 2min + 3s + 250ms)},
        {"KST-9", local(2024y / 11 / 5, 10h + 2min + 3s + 250ms)},
        {"EST5", local(2024y / 11 / 4, 20h + 2min + 3s + 250ms)},
    };
    const system_clock::time_point moment =
        sys_days{2024y / 11 / 5} + 1h + 2min + 3s + duration_cast<system_clock::duration>(250ms);
    for (const Case& c : cases) {
        // Needs a name: an unnamed temporary would be destroyed at the end of this line, before
        // the conversion below runs.
        const ZoneOverride zone(c.zone);
        EXPECT_EQ(to_local_time(moment), c.want) << c.zone;
    }
}

// The moment lies 0.25 seconds before the epoch. Cutting it toward zero would land on
// 1970-01-01T00:00:00, so the seconds must go down to -1 with 0.75 left over.
TEST(ToLocalTime, KeepsTheFractionOfASecondBeforeNineteenSeventy) {
    const ZoneOverride zone("UTC0");
    const system_clock::time_point moment = sys_days{1969y / 12 / 31} + 23h + 59min + 59s +
                                            duration_cast<system_clock::duration>(750ms);
    EXPECT_EQ(to_local_time(moment), local(1969y / 12 / 31, 23h + 59min + 59s + 750ms));
}

}  // namespace
}  // namespace salim
