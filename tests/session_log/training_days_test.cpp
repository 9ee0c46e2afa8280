// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/training_days.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "session_log/answer_log.h"
#include "session_log/players.h"
#include "temp_dir.h"
#include "zone_override.h"

namespace salim {
namespace {

using namespace std::chrono;

// Checks how logged answers turn into days trained, and how those days feed the weekly goal and
// the calendar. Sessions built in memory, or written to answer logs in a temporary folder and read
// back, go through played_ms_by_day, which yields a map from local day to milliseconds played. The
// later tests fill such a map by hand and pass it straight to the week, calendar and goal
// functions, so they do not depend on the day counting. The fixed dates sit around the end of
// 2026, where a single week spans two years.
constexpr const char* GAME = "torvek_68_salimsem";

local_days day(int y, unsigned m, unsigned d) {
    // The type is written as std::chrono::day because this function's own name hides the one that
    // the using directive brings in.
    return local_days{year{y} / month{m} / std::chrono::day{d}};
}

// `count` answers of `each_ms` in the session that started at `start`.
std::vector<AnswerEntry> session(LocalTime start, int count, long long each_ms,
                                 const char* game = GAME) {
    std::vector<AnswerEntry> answers;
    for (int i = 0; i < count; ++i) {
        AnswerEntry answer;
        answer.game = game;
        // An answer carries no time of its own, only its session's start and how long it took. The
        // moment it fell is therefore the start plus the times of the answers up to and including
        // it.
        answer.session_started_at = start;
        answer.question = i + 1;
        answer.kind = "left";
        answer.correct_option = 2;
        answer.answer_ms = each_ms;
        answers.push_back(answer);
    }
    return answers;
}

// Chains several sessions into one list, in the order given, as one log would hold them.
std::vector<AnswerEntry> joined(std::initializer_list<std::vector<AnswerEntry>> parts) {
    std::vector<AnswerEntry> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Keeps only the days that have an entry, oldest first because the map is ordered. A day with an
// entry of 0 ms is listed too.
std::vector<local_days> days_of(const std::map<local_days, long long>& played) {
    std::vector<local_days> out;
    for (const auto& [d, ms] : played) {
        out.push_back(d);
    }
    return out;
}

// A day counts when an answer was finished on it, not when a session began on it. Starting at
// 23:59 with four answers of 30 s, the first falls at 23:59:30 and the last at 00:01, so both days
// count. Starting at 23:59:50 with one answer of 20 s, it falls at 00:00:10 and only the later day
// counts.
TEST(TrainingDays, TheDaysOnWhichAnAnswerFell) {
    const struct {
        const char* name;
        std::vector<AnswerEntry> answers;
        std::vector<local_days> want;
    } cases[] = {
        {"no answers, no days", {}, {}},
        {"two sessions on one day make one day",
         joined({session(LocalTime{day(2026, 12, 7)} + 9h, 3, 5'000),
                 session(LocalTime{day(2026, 12, 7)} + 20h, 2, 5'000)}),
         {day(2026, 12, 7)}},
        {"a session across midnight counts both days",
         session(LocalTime{day(2026, 12, 7)} + 23h + 59min, 4, 30'000),
         {day(2026, 12, 7), day(2026, 12, 8)}},
        {"a session that starts before midnight and answers after counts the later day only",
         session(LocalTime{day(2026, 12, 7)} + 23h + 59min + 50s, 1, 20'000),
         {day(2026, 12, 8)}},
        {"across the year's end",
         session(LocalTime{day(2026, 12, 31)} + 23h + 58min, 3, 60'000),
         {day(2026, 12, 31), day(2027, 1, 1)}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(days_of(played_ms_by_day(c.answers)), c.want) << c.name;
    }
}

TEST(TrainingDays, TimeIsCountedOnTheDayItWasSpent) {
    // Two answers of 40 s before midnight, one after.
    const auto played =
        played_ms_by_day(session(LocalTime{day(2026, 12, 7)} + 23h + 58min + 30s, 3, 40'000));
    // From 23:58:30 the answers fall at 23:59:10, 23:59:50 and 00:00:30. The third began before
    // midnight, yet its 40 s go undivided to the day on which it was given.
    EXPECT_EQ(played.at(day(2026, 12, 7)), 80'000);
    EXPECT_EQ(played.at(day(2026, 12, 8)), 40'000);
}

TEST(TrainingDays, OnlyTheGameAskedForAndThePlayersOwnLogsCount) {
    testing_support::TempDir temp;
    const std::filesystem::path& root = temp.path();
    std::vector<Player> players;
    // One call on an empty list must leave two players, since both players[0] and players[1] are
    // used below.
    ASSERT_TRUE(add_player(players, "영희", {}, "철수"));
    const auto write_answers = [&](const std::filesystem::path& folder,
                                   const std::vector<AnswerEntry>& answers) {
        // The folder has to exist first, because an output stream creates a file but not its
        // directories.
        std::filesystem::create_directories(folder);
        // The file is named after GAME whatever game its rows belong to, which is how rows of
        // other_game end up in this log. The stream closes when the lambda returns, so the rows
        // are on file before they are read back.
        std::ofstream out(folder / answer_log_file_name(GAME), std::ios::binary);
        out << answer_log_header();
        for (const AnswerEntry& a : answers) {
            out << answer_log_row(a.game, iso_local_seconds(a.session_started_at),
                                  {a.level, a.question, a.kind, a.correct, a.chosen_option,
                                   a.correct_option, a.answer_ms});
        }
    };
    // The first player played on Monday (and a log of another game sits among theirs); the
    // second on Tuesday and Wednesday.
    write_answers(player_log_folder(root, players[0].folder),
                  joined({session(LocalTime{day(2026, 12, 7)} + 10h, 2, 5'000),
                          session(LocalTime{day(2026, 12, 9)} + 10h, 2, 5'000, "other_game")}));
    write_answers(player_log_folder(root, players[1].folder),
                  joined({session(LocalTime{day(2026, 12, 8)} + 10h, 2, 5'000),
                          session(LocalTime{day(2026, 12, 9)} + 10h, 2, 5'000)}));
    const auto days_of_player = [&](const Player& player) {
        // The cache is given the session log's path although only the answer log was written. The
        // test thus also needs the answers to be found in that folder when there is no session
        // log.
        LogReadCache logs(player_log_folder(root, player.folder) /
                          "torvek_68_salimsem_sessions.csv");
        return days_of(played_ms_by_day(logs.records(), GAME));
    };
    EXPECT_EQ(days_of_player(players[0]), std::vector<local_days>{day(2026, 12, 7)});
    EXPECT_EQ(days_of_player(players[1]),
              (std::vector<local_days>{day(2026, 12, 8), day(2026, 12, 9)}));
}

// The week runs from Monday 12-28 to Sunday 01-03 and holds three of the four trained days; 12-27
// belongs to the week before. With today at 12-30 only Monday counts, and on Monday 01-04 the
// count is back to 0. A goal of 9 is replaced by 3, and the line shows the replaced goal.
TEST(TrainingDays, TheWeekRunsMondayToSundayAndTheGoalIsMetOrNot) {
    // Trained on Sunday 2026-12-27, Monday 12-28, Thursday 12-31 and Friday 2027-01-01.
    std::map<local_days, long long> played;
    for (const local_days d :
         {day(2026, 12, 27), day(2026, 12, 28), day(2026, 12, 31), day(2027, 1, 1)}) {
        played[d] = 60'000;
    }
    const struct {
        const char* name;
        local_days today;
        int goal;
        WeekProgress want;
        const char* line;
    } cases[] = {
        {"Sunday ends the week before",
         day(2026, 12, 27),
         3,
         {1, 3},
         "이번 주 1일 했습니다 · 목표 3일"},
        {"Monday starts a new week",
         day(2026, 12, 28),
         3,
         {1, 3},
         "이번 주 1일 했습니다 · 목표 3일"},
        {"the week across the year's end",
         day(2027, 1, 3),
         3,
         {3, 3},
         "이번 주 3일 했습니다 · 목표 3일을 채웠습니다"},
        {"more than the goal is met too",
         day(2027, 1, 1),
         2,
         {3, 2},
         "이번 주 3일 했습니다 · 목표 2일을 채웠습니다"},
        {"short of a goal of seven", day(2027, 1, 3), 7, {3, 7}, "이번 주 3일 했습니다 · 목표 7일"},
        {"a goal out of range means the default",
         day(2027, 1, 1),
         9,
         {3, 3},
         "이번 주 3일 했습니다 · 목표 3일을 채웠습니다"},
        {"days after today are not counted",
         day(2026, 12, 30),
         3,
         {1, 3},
         "이번 주 1일 했습니다 · 목표 3일"},
        {"nothing yet reads calmly", day(2027, 1, 4), 3, {0, 3}, "이번 주 목표 3일입니다"},
    };
    for (const auto& c : cases) {
        const WeekProgress got = week_progress(played, c.today, c.goal);
        EXPECT_EQ(got, c.want) << c.name;
        // The expected result comes from the wanted numbers, so reaching the goal exactly counts
        // as met, as does passing it.
        EXPECT_EQ(got.met(), c.want.days >= c.want.goal) << c.name;
        EXPECT_EQ(week_line(got), c.line) << c.name;
    }
}

using testing_support::ZoneOverride;

TEST(TrainingDays, TodayIsTheDevicesLocalDay) {
    // Sunday 2027-01-03 at 20:00 universal time is already Monday in Seoul.
    const system_clock::time_point moment = sys_days{2027y / 1 / 3} + 20h;
    // The only trained day is that Sunday. Where the moment is still Sunday the week has one day;
    // where it is already Monday a new week has begun with none.
    const std::map<local_days, long long> played{{day(2027, 1, 3), 60'000}};
    const struct {
        const char* zone;
        local_days today;
        int days;
    } cases[] = {
        {"UTC0", day(2027, 1, 3), 1},
        {"KST-9", day(2027, 1, 4), 0},
        {"EST5", day(2027, 1, 3), 1},
    };
    for (const auto& c : cases) {
        // The override must be in place before local_day_of runs and lasts for one pass of the
        // loop. In these zone strings the number is what is added to local time to reach universal
        // time, so KST-9 is nine hours ahead (05:00 on Monday) and EST5 five hours behind (15:00
        // on Sunday).
        const ZoneOverride zone(c.zone);
        const local_days today = local_day_of(moment);
        EXPECT_EQ(today, c.today) << c.zone;
        EXPECT_EQ(week_progress(played, today, 3).days, c.days) << c.zone;
    }
}

// Each step includes its lower bound and stops 1 ms short of the next: 599,999 ms is still step 1
// and 600,000 ms is step 2. Any time above zero reaches step 1, and step 4 has no upper end.
TEST(TrainingCalendar, TheShadingSteps) {
    const struct {
        long long ms;
        int step;
    } cases[] = {
        {0, 0},
        {1, 1},
        {9 * 60'000 + 59'999, 1},
        {10 * 60'000, 2},
        {20 * 60'000 - 1, 2},
        {20 * 60'000, 3},
        {40 * 60'000 - 1, 3},
        {40 * 60'000, 4},
        {300 * 60'000, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(calendar_step(c.ms), c.step) << c.ms;
    }
    // The labels stand in step order, so the index of a label is the step it explains.
    EXPECT_EQ(calendar_legend(), (std::array<std::string, CALENDAR_STEPS>{
                                     "안 함", "10분 미만", "10분~20분", "20분~40분", "40분 이상"}));
}

// Today's week starts on Monday 01-04, and eleven weeks earlier is Monday 10-19, the first day
// shown. The last row runs on to Sunday 01-10, past today.
TEST(TrainingCalendar, TwelveWeeksMondayFirstEndingWithTheWeekOfToday) {
    const local_days today = day(2027, 1, 6);  // a Wednesday
    const std::map<local_days, long long> played{
        {day(2026, 10, 19), 25 * 60'000},  // the first Monday shown
        {day(2026, 10, 18), 60'000},       // the Sunday before: not shown
        {day(2027, 1, 4), 30'000},
        {day(2027, 1, 5), 0},  // answered at once: still a day trained
        {day(2027, 1, 6), 45 * 60'000},
    };
    const std::vector<CalendarWeek> rows = training_calendar(played, today, 3);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(CALENDAR_WEEKS));
    EXPECT_EQ(rows.front().days[0].day, day(2026, 10, 19));
    EXPECT_EQ(rows.back().days[6].day, day(2027, 1, 10));
    EXPECT_EQ(rows.front().days[0], (CalendarDay{day(2026, 10, 19), 25, 3, false, false}));
    EXPECT_EQ(rows.front().days_trained, 1);
    EXPECT_FALSE(rows.front().goal_met);
    const CalendarWeek& last = rows.back();
    EXPECT_EQ(last.days[0], (CalendarDay{day(2027, 1, 4), 1, 1, false, false}));
    // A day with an entry of 0 ms gets step 1, although calendar_step(0) is 0. Having an entry is
    // what makes a day trained, so it also counts among the three days of this week.
    EXPECT_EQ(last.days[1], (CalendarDay{day(2027, 1, 5), 0, 1, false, false}));
    EXPECT_EQ(last.days[2], (CalendarDay{day(2027, 1, 6), 45, 4, true, false}));
    // The last two flags mark today and a day still to come. A coming day has step 0 like a missed
    // one, but its text differs.
    EXPECT_EQ(last.days[3], (CalendarDay{day(2027, 1, 7), 0, 0, false, true}));
    EXPECT_EQ(last.days_trained, 3);
    EXPECT_TRUE(last.goal_met);
    EXPECT_EQ(calendar_day_text(last.days[2]), "1월 6일 수요일 · 45분 · 오늘");
    // Row 5 starts five weeks after 10-19, on 11-23, so its last day is Sunday 11-29.
    EXPECT_EQ(calendar_day_text(rows[5].days[6]), "11월 29일 일요일 · 안 함");
    EXPECT_EQ(calendar_day_text(last.days[4]), "1월 8일 금요일 · 아직");
}

// Weeks are named by their Monday and listed oldest first, and an empty range means all time. A
// week touched by the range is judged on all its days: the range from 12-06 to 12-29 holds only
// one trained day of the first week and none of the last, yet both are met with three.
TEST(TrainingCalendar, TheWeeksOfARangeInWhichTheGoalWasMet) {
    std::map<local_days, long long> played;
    // Week of 11-30: three days; week of 12-7: two; week of 12-28 (across the year): three.
    for (const local_days d :
         {day(2026, 11, 30), day(2026, 12, 2), day(2026, 12, 6), day(2026, 12, 8), day(2026, 12, 9),
          day(2026, 12, 31), day(2027, 1, 1), day(2027, 1, 3)}) {
        played[d] = 60'000;
    }
    const struct {
        const char* name;
        DateRange range;
        int goal;
        std::vector<local_days> want;
    } cases[] = {
        {"all time", {}, 3, {day(2026, 11, 30), day(2026, 12, 28)}},
        {"a lower goal", {}, 2, {day(2026, 11, 30), day(2026, 12, 7), day(2026, 12, 28)}},
        {"a range that reaches into a week takes it whole",
         {day(2026, 12, 6), day(2026, 12, 29)},
         3,
         {day(2026, 11, 30), day(2026, 12, 28)}},
        {"a range that misses both", {day(2026, 12, 7), day(2026, 12, 27)}, 3, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(weeks_goal_met(played, c.range, c.goal), c.want) << c.name;
    }
}

}  // namespace
}  // namespace salim
