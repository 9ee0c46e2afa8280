// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/records_view.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "session_log/reader/korean_time_text.h"

namespace salim {
namespace {

using std::chrono::days;
using std::chrono::local_days;
using std::chrono::year;

// Checks the Korean wording of dates and lengths of time, the totals that summarize_sessions adds
// up, and the charts, rows and descriptions that make_records_view builds from session records.
// at() and session() make the input in memory, and the current year or day is passed in, so no
// result depends on the machine's clock. The expected figures are worked out by hand from the
// sessions a test builds, so a change to a session means working them out again.
LocalTime at(int y, unsigned m, unsigned d, int hour, int minute) {
    return LocalTime{local_days{year{y} / std::chrono::month{m} / std::chrono::day{d}}} +
           std::chrono::hours{hour} + std::chrono::minutes{minute};
}

SessionRecord session(LocalTime start, long long seconds, const char* status, long long right,
                      long long wrong) {
    SessionRecord s;
    s.game = "torvek_68_salimsem";
    s.status = status;
    s.started_at = start;
    // The end follows from the length, so the two times and duration_seconds agree; a length of
    // -40 puts the end 40 s before the start.
    s.ended_at = start + std::chrono::seconds{seconds};
    s.duration_seconds = seconds;
    s.language = "ko";
    s.correct_actions = right;
    s.wrong_actions = wrong;
    s.score = right;
    return s;
}

TEST(KoreanTimeText, WritesDatesAndTimesAsAKoreanCalendarReads) {
    const struct {
        LocalTime moment;
        const char* text;
    } cases[] = {
        {at(2026, 12, 17, 15, 5), "12월 17일 (목) 오후 3:05"},
        {at(2026, 12, 17, 0, 0), "12월 17일 (목) 오전 12:00"},
        {at(2026, 12, 20, 12, 30), "12월 20일 (일) 오후 12:30"},
        {at(2026, 1, 3, 9, 59), "1월 3일 (토) 오전 9:59"},
        {at(2026, 3, 2, 23, 1), "3월 2일 (월) 오후 11:01"},
        {at(2025, 12, 31, 11, 0), "2025년 12월 31일 (수) 오전 11:00"},
    };
    for (const auto& c : cases) {
        // The second argument is the year left unwritten: moments in 2026 start at the month,
        // while the one in 2025 carries its year. Both midnight and half past noon show the hour
        // 12, told apart by 오전 and 오후.
        EXPECT_EQ(korean_date_time_text(c.moment, year{2026}), c.text);
    }
}

// The two functions shorten differently. A duration keeps its seconds below an hour and drops them
// above, so 3725 s loses its last 5 s; minutes are rounded, so 14 min 35 s becomes 15, while 29 s
// reads as less than a minute and not as 0. Negative lengths read as zero.
TEST(KoreanTimeText, WritesLengthsOfTime) {
    const struct {
        long long seconds;
        const char* duration;
        const char* minutes;
    } cases[] = {
        {0, "0초", "0분"},          {45, "45초", "1분"},      {60, "1분", "1분"},
        {875, "14분 35초", "15분"}, {3600, "1시간", "1시간"}, {3725, "1시간 2분", "1시간 2분"},
        {-5, "0초", "0분"},         {29, "29초", "1분 미만"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(korean_duration_text(c.seconds), c.duration) << c.seconds;
        EXPECT_EQ(korean_minutes_text(c.seconds), c.minutes) << c.seconds;
    }
}

TEST(SummarizeSessions, AddsUpSessionsAnswersAndPlayTimePerDayAndWeek) {
    const std::vector<SessionRecord> sessions = {
        session(at(2026, 12, 13, 10, 0), 600, "completed", 70, 10),  // a Sunday
        session(at(2026, 12, 14, 10, 0), 300, "stopped", 5, 3),      // the Monday after
        session(at(2026, 12, 14, 20, 0), 120, "weird", 1, 1),
        session(at(2026, 12, 15, 10, 0), -40, "stopped", 0, 0),  // a clock set back
    };
    // Play time is 600 + 300 + 120 + 0 = 1020 s: the session of -40 s counts as a session and gets
    // its day, but takes nothing off the sum. The status weird counts as a session that was not
    // completed.
    const SessionSummary summary = summarize_sessions(sessions);
    EXPECT_EQ(summary.sessions, 4);
    EXPECT_EQ(summary.completed, 1);
    EXPECT_EQ(summary.correct, 76);
    EXPECT_EQ(summary.answers(), 90);
    EXPECT_EQ(summary.play_seconds, 1020);
    EXPECT_EQ(summary.best_score, 70);
    const local_days d13{year{2026} / 12 / 13};
    EXPECT_EQ(summary.per_day,
              (std::vector<PlayTime>{{d13, 600}, {d13 + days{1}, 420}, {d13 + days{2}, 0}}));
    // Weeks start on Monday, so the Sunday falls in the week of 7 December, six days back, and the
    // Monday after it opens a new one.
    EXPECT_EQ(summary.per_week,
              (std::vector<PlayTime>{{d13 - days{6}, 600}, {d13 + days{1}, 420}}));
}

// Right and wrong answers count alike and a part of a level is dropped: 6 + 4 = 10 answers make 2
// levels, with 2 left over.
TEST(LevelsAnswered, CountsWholeLevelsOfFourAnswers) {
    const struct {
        long long right;
        long long wrong;
        long long levels;
    } cases[] = {{0, 0, 0}, {3, 0, 0}, {2, 2, 1}, {6, 4, 2}, {71, 9, 20}};
    for (const auto& c : cases) {
        EXPECT_EQ(levels_answered(session(at(2026, 1, 1, 0, 0), 1, "stopped", c.right, c.wrong)),
                  c.levels);
    }
}

TEST(MakeRecordsView, ChartsTheLatestSessionsAndFourWeeksEndingToday) {
    std::vector<SessionRecord> sessions;
    // 35 sessions, one a day, the last on the day before `today`; session i answers i of 40.
    const local_days today{year{2026} / 12 / 17};
    for (int i = 0; i < 35; ++i) {
        // Session 34 is yesterday's, 35 minutes long and stopped, as its number is even; session
        // 33 is a day older and completed.
        sessions.push_back(session(LocalTime{today - days{35 - i}} + std::chrono::hours{9},
                                   60 * (i + 1), i % 2 ? "completed" : "stopped", i, 40 - i));
    }
    const RecordsView view = make_records_view(sessions, today, 10);

    ASSERT_EQ(view.recent.size(), RECENT_SESSIONS_CHARTED);
    EXPECT_EQ(view.recent.front().correct, 5);
    EXPECT_EQ(view.recent.front().percent, 13);  // 5 of 40 is 12.5 %, rounded up
    EXPECT_EQ(view.recent.back().label, "12/16");
    EXPECT_EQ(view.recent.back().percent, 85);

    ASSERT_EQ(view.days.size(), DAYS_CHARTED);
    EXPECT_EQ(view.days.front().label, "11/20");
    EXPECT_EQ(view.days.back().label, "12/17");
    EXPECT_TRUE(view.days.back().today);
    EXPECT_EQ(view.days.back().seconds, 0);
    EXPECT_EQ(view.days[DAYS_CHARTED - 2].seconds, 35 * 60);
    EXPECT_EQ(view.days.front().seconds, 9 * 60);  // session 8, 27 days back
    EXPECT_EQ(view.days.front().minutes, "9분");
    EXPECT_EQ(view.days_top_minutes, 60);  // the longest day has 35 minutes

    ASSERT_EQ(view.rows.size(), 10u);
    // The table runs newest first, the reverse of the chart, and is cut to the 10 rows asked for.
    EXPECT_EQ(view.rows.front().when, "12월 16일 (수) 오전 9:00");
    EXPECT_EQ(view.rows.front().result, "그만둠");
    EXPECT_EQ(view.rows.front().correct, 34);
    EXPECT_EQ(view.rows.front().answers, 40);
    EXPECT_EQ(view.rows.front().levels, 10);
    EXPECT_EQ(view.rows.front().duration, "35분");
    EXPECT_EQ(view.rows[1].result, "끝까지");
}

TEST(MakeRecordsView, DescribesTheChartsInWords) {
    const local_days today{year{2026} / 12 / 17};
    const std::vector<SessionRecord> sessions = {
        session(LocalTime{today - days{2}} + std::chrono::hours{9}, 1500, "completed", 18, 2),
        session(LocalTime{today} + std::chrono::hours{9}, 300, "stopped", 3, 2),
    };
    const RecordsView view = make_records_view(sessions, today, 30);
    // The shares are 18 of 20 = 90 % and 3 of 5 = 60 %, so the last one is also the lowest.
    EXPECT_EQ(view.recent_description,
              "최근 2번 한 것의 맞힌 비율입니다. 가장 높을 때 90%, 가장 낮을 때 60%, 마지막에 "
              "한 것은 60%입니다.");
    EXPECT_EQ(view.days_description,
              "지난 4주 동안 날마다 한 시간입니다. 2일 동안 모두 30분 했고, 가장 많이 한 날은 "
              "12월 15일 (화) 25분입니다.");
    EXPECT_EQ(view.summary_items[2].value, "21 / 25 (84%)");
    EXPECT_EQ(view.summary_items[3].value, "30분");
    EXPECT_EQ(view.days_top_minutes, 30);
}

TEST(MakeRecordsView, ShowsUnknownStatusesAsTheyStand) {
    const struct {
        const char* status;
        const char* shown;
    } cases[] = {{"completed", "끝까지"}, {"stopped", "그만둠"}, {"paused", "paused"}};
    for (const auto& c : cases) {
        EXPECT_EQ(result_text(c.status), c.shown);
    }
}

}  // namespace
}  // namespace salim
