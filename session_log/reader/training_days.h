// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "session_log/game_settings.h"
#include "session_log/reader/answer_log_reader.h"
#include "session_log/reader/date_range.h"
#include "session_log/reader/log_read_cache.h"

namespace salim {

// The goal as kept, or the default for anything out of its range.
int weekly_goal_or_default(int goal);

// Milliseconds spent answering on each local day on which at least one question was answered.
// An answer's moment is its session's start plus the answer times of the session up to it, so
// a session across midnight counts both days when its answers fall on both.
std::map<std::chrono::local_days, long long> played_ms_by_day(
    const std::vector<AnswerEntry>& answers);

// The same for the answers of `game` in one player's logs as read; a player's logs hold
// their own answers only, so no other player's day counts.
std::map<std::chrono::local_days, long long> played_ms_by_day(const LoggedRecords& logs,
                                                              std::string_view game);

// The Monday that starts the week (Monday to Sunday) of `day`.
std::chrono::local_days week_monday(std::chrono::local_days day);

// The local day of `moment` on this device (its time zone as the C library has it).
std::chrono::local_days local_day_of(std::chrono::system_clock::time_point moment);

// How the week of `today` stands against the goal.
struct WeekProgress {
    int days = 0;
    int goal = DEFAULT_WEEKLY_GOAL;
    bool met() const { return days >= goal; }
    friend bool operator==(const WeekProgress&, const WeekProgress&) = default;
};

WeekProgress week_progress(const std::map<std::chrono::local_days, long long>& played,
                           std::chrono::local_days today, int goal);

// The title's one calm line: "이번 주 2일 했습니다 · 목표 3일", and once met
// "이번 주 3일 했습니다 · 목표 3일을 채웠습니다".
std::string week_line(const WeekProgress& progress);

// How many weeks the calendar shows, the week of today the last.
inline constexpr int CALENDAR_WEEKS = 12;

// The calendar's shades: none (no answer that day) and four steps of minutes played.
inline constexpr int CALENDAR_STEPS = 5;
// The least minutes of steps 2, 3 and 4; step 1 is any time less than the first.
inline constexpr std::array<int, 3> CALENDAR_STEP_MINUTES{10, 20, 40};

// The step (0-4) of a day on which `played_ms` were spent answering.
int calendar_step(long long played_ms);

// The legend's words for each step, lightest first.
std::array<std::string, CALENDAR_STEPS> calendar_legend();

struct CalendarDay {
    std::chrono::local_days day{};
    // Whole minutes, rounded up so that a day trained never reads 0 minutes.
    int minutes = 0;
    int step = 0;
    bool today = false;
    // After today: nothing can have been played yet.
    bool later = false;
    friend bool operator==(const CalendarDay&, const CalendarDay&) = default;
};

struct CalendarWeek {
    std::array<CalendarDay, 7> days{};
    int days_trained = 0;
    bool goal_met = false;
};

// The last CALENDAR_WEEKS weeks as rows, Monday first, the week of `today` last.
std::vector<CalendarWeek> training_calendar(
    const std::map<std::chrono::local_days, long long>& played, std::chrono::local_days today,
    int goal);

// A day's words for a text alternative: "12월 7일 월요일 · 25분" or "12월 7일 월요일 · 안 함",
// with " · 오늘" for today.
std::string calendar_day_text(const CalendarDay& day);

// The Mondays of the weeks that reach into `range` in which the goal was met (counting every
// day of the week), oldest first.
std::vector<std::chrono::local_days> weeks_goal_met(
    const std::map<std::chrono::local_days, long long>& played, const DateRange& range, int goal);

// The calendar's heading and the row heads of its columns.
inline constexpr std::string_view CALENDAR_HEADING = "최근 12주에 한 날";
inline constexpr std::array<std::string_view, 7> CALENDAR_WEEKDAYS{"월", "화", "수", "목",
                                                                   "금", "토", "일"};

// A week's row head, its Monday: "12월 7일", under the head CALENDAR_WEEK_HEAD.
inline constexpr std::string_view CALENDAR_WEEK_HEAD = "주";
std::string calendar_week_label(std::chrono::local_days monday);

// The days trained in the calendar, in words: "최근 12주 동안 5일 했습니다".
std::string calendar_summary(const std::vector<CalendarWeek>& rows);

// The weeks of a range in which the goal was met, in words: "목표 3일을 채운 주: 12월 7일 주,
// 12월 28일 주" or, when none, "목표 3일을 채운 주는 이 기간에 아직 없습니다".
std::string goal_weeks_text(const std::vector<std::chrono::local_days>& mondays, int goal);

// Every text of the calendar and the week's line, for the browser's cut of the font.
std::vector<std::string> all_training_days_texts();

}  // namespace salim
