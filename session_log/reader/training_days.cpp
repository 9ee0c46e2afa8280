// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/training_days.h"

#include "session_log/local_clock.h"

namespace salim {

namespace {

using namespace std::chrono;

// Turns logged answers into days of training, and those into the Korean words and cells that show
// them. played_ms_by_day builds a map from local day to milliseconds, and the week's progress, the
// calendar and the list of weeks that met the goal are all read from it. A day counts as trained
// by having an entry in that map, whatever its value, so code that adds entries for idle days
// would break every count. The map's date order is relied on too, and weeks start where
// week_monday puts them.
constexpr std::array<const char*, 7> WEEKDAY_NAMES{"월요일", "화요일", "수요일", "목요일",
                                                   "금요일", "토요일", "일요일"};

int days_in_week(const std::map<local_days, long long>& played, local_days monday) {
    int count = 0;
    for (auto it = played.lower_bound(monday); it != played.end() && it->first < monday + days{7};
         ++it) {
        ++count;
    }
    return count;
}

}  // namespace

int weekly_goal_or_default(int goal) {
    return goal >= MIN_WEEKLY_GOAL && goal <= MAX_WEEKLY_GOAL ? goal : DEFAULT_WEEKLY_GOAL;
}

std::map<local_days, long long> played_ms_by_day(const std::vector<AnswerEntry>& answers) {
    std::map<local_days, long long> played;
    // The answers of one session follow each other, in the order they were given.
    const AnswerEntry* session = nullptr;
    LocalTime moment{};
    for (const AnswerEntry& answer : answers) {
        // A change of game or start time begins a new session and sets the clock back to its
        // start. Answers of one session that did not stand together would have their times counted
        // from the start again.
        if (session == nullptr || session->game != answer.game ||
            session->session_started_at != answer.session_started_at) {
            session = &answer;
            moment = answer.session_started_at;
        }
        moment += milliseconds{answer.answer_ms};
        // An answer's whole time goes to the day on which it ended. In a session started at 23:58,
        // answers of 90 and 60 seconds end at 23:59:30 and 00:00:30, so the first day gets 90,000
        // ms and the next 60,000.
        played[floor<days>(moment)] += answer.answer_ms;
    }
    return played;
}

std::map<local_days, long long> played_ms_by_day(const LoggedRecords& logs, std::string_view game) {
    std::vector<AnswerEntry> own;
    for (const AnswerEntry& answer : logs.answers) {
        // Filtering first also keeps a session in one piece where answers of another game stand
        // between its own.
        if (answer.game == game) {
            own.push_back(answer);
        }
    }
    return played_ms_by_day(own);
}

local_days week_monday(local_days day) {
    // Subtracting weekdays wraps round the week and gives 0 to 6 days, so Sunday 13 December 2026
    // goes back 6 days to Monday the 7th.
    return day - (weekday{day} - Monday);
}

local_days local_day_of(system_clock::time_point moment) {
    return floor<days>(to_local_time(moment));
}

WeekProgress week_progress(const std::map<local_days, long long>& played, local_days today,
                           int goal) {
    const local_days monday = week_monday(today);
    int count = 0;
    // Stops at today, so an entry dated later in the week, as after the clock was set back, does
    // not count.
    for (auto it = played.lower_bound(monday); it != played.end() && it->first <= today; ++it) {
        ++count;
    }
    return {count, weekly_goal_or_default(goal)};
}

std::string week_line(const WeekProgress& progress) {
    const std::string goal = "목표 " + std::to_string(progress.goal) + "일";
    if (progress.days == 0) {
        // Nothing yet this week is no shortfall: the week is still ahead.
        return "이번 주 " + goal + "입니다";
    }
    const std::string done = "이번 주 " + std::to_string(progress.days) + "일 했습니다 · ";
    return progress.met() ? done + goal + "을 채웠습니다" : done + goal;
}

int calendar_step(long long played_ms) {
    if (played_ms <= 0) {
        return 0;
    }
    int step = 1;
    // Each threshold reached adds one step: 25 minutes passes 10 and 20 but not 40, which gives
    // step 3. Exactly 10 minutes is already step 2.
    for (const int least : CALENDAR_STEP_MINUTES) {
        if (played_ms >= least * 60'000LL) {
            ++step;
        }
    }
    return step;
}

std::array<std::string, CALENDAR_STEPS> calendar_legend() {
    const auto m = [](int minutes) { return std::to_string(minutes) + "분"; };
    // Built from the thresholds calendar_step uses, so the words follow when those change. The
    // upper end of a span belongs to the next step.
    return {"안 함", m(CALENDAR_STEP_MINUTES[0]) + " 미만",
            m(CALENDAR_STEP_MINUTES[0]) + "~" + m(CALENDAR_STEP_MINUTES[1]),
            m(CALENDAR_STEP_MINUTES[1]) + "~" + m(CALENDAR_STEP_MINUTES[2]),
            m(CALENDAR_STEP_MINUTES[2]) + " 이상"};
}

std::vector<CalendarWeek> training_calendar(const std::map<local_days, long long>& played,
                                            local_days today, int goal) {
    const int kept_goal = weekly_goal_or_default(goal);
    // Going back one week less than the calendar shows makes the week of today the last row.
    const local_days first = week_monday(today) - weeks{CALENDAR_WEEKS - 1};
    std::vector<CalendarWeek> rows(CALENDAR_WEEKS);
    for (int w = 0; w < CALENDAR_WEEKS; ++w) {
        CalendarWeek& row = rows[static_cast<std::size_t>(w)];
        for (int d = 0; d < 7; ++d) {
            CalendarDay& cell = row.days[static_cast<std::size_t>(d)];
            cell.day = first + days{w * 7 + d};
            const auto it = played.find(cell.day);
            const long long ms = it == played.end() ? 0 : it->second;
            // Rounds up: 60,000 ms is 1 minute and 60,001 ms is 2. The step below is taken from
            // the milliseconds instead, so 9 and a half minutes reads as 10 but stays in step 1.
            cell.minutes = static_cast<int>((ms + 59'999) / 60'000);
            // calendar_step gives 0 for 0 ms; the lower limit of 1 keeps a day that has an entry
            // apart from a day without one, in line with days_trained.
            cell.step = it == played.end() ? 0 : std::max(1, calendar_step(ms));
            cell.today = cell.day == today;
            cell.later = cell.day > today;
            row.days_trained += it == played.end() ? 0 : 1;
        }
        row.goal_met = row.days_trained >= kept_goal;
    }
    return rows;
}

std::string calendar_day_text(const CalendarDay& day) {
    const year_month_day date{day.day};
    std::string text = std::to_string(static_cast<unsigned>(date.month())) + "월 " +
                       std::to_string(static_cast<unsigned>(date.day())) + "일 " +
                       WEEKDAY_NAMES[(weekday{day.day} - Monday).count()] + " · ";
    // Tested before the step, since a day still to come also has step 0 when nothing is logged for
    // it and would read as missed.
    if (day.later) {
        text += "아직";
    } else if (day.step == 0) {
        text += "안 함";
    } else {
        text += std::to_string(day.minutes) + "분";
    }
    return day.today ? text + " · 오늘" : text;
}

std::vector<local_days> weeks_goal_met(const std::map<local_days, long long>& played,
                                       const DateRange& range, int goal) {
    const int kept_goal = weekly_goal_or_default(goal);
    // The days come in order, so each week's Monday follows the one before.
    std::vector<local_days> mondays;
    for (const auto& [day, ms] : played) {
        const local_days monday = week_monday(day);
        // A week reaches into the range when any of its days lies in it.
        const bool reaches =
            (!range.from || *range.from <= monday + days{6}) && (!range.to || monday <= *range.to);
        // Comparing with the last Monday is enough to list a week once, because the days come in
        // order. The count takes in days outside the range: with a range from Wednesday the 9th,
        // the week of Monday the 7th still counts its Monday and Tuesday.
        if (reaches && (mondays.empty() || mondays.back() != monday) &&
            days_in_week(played, monday) >= kept_goal) {
            mondays.push_back(monday);
        }
    }
    return mondays;
}

std::string calendar_week_label(local_days monday) {
    const year_month_day date{monday};
    return std::to_string(static_cast<unsigned>(date.month())) + "월 " +
           std::to_string(static_cast<unsigned>(date.day())) + "일";
}

std::string calendar_summary(const std::vector<CalendarWeek>& rows) {
    int trained = 0;
    for (const CalendarWeek& row : rows) {
        trained += row.days_trained;
    }
    return "최근 " + std::to_string(CALENDAR_WEEKS) + "주 동안 " + std::to_string(trained) +
           "일 했습니다";
}

std::string goal_weeks_text(const std::vector<local_days>& mondays, int goal) {
    std::string text = "목표 " + std::to_string(weekly_goal_or_default(goal)) + "일을 채운 주";
    if (mondays.empty()) {
        return text + "는 이 기간에 아직 없습니다";
    }
    text += ": ";
    for (std::size_t i = 0; i < mondays.size(); ++i) {
        text += (i == 0 ? "" : ", ") + calendar_week_label(mondays[i]) + " 주";
    }
    return text;
}

std::vector<std::string> all_training_days_texts() {
    // The texts come from the same functions that make the shown ones, so a changed wording gets
    // in here by itself; a new form of a sentence needs sample values that reach it.
    std::vector<std::string> texts{std::string(CALENDAR_HEADING), std::string(CALENDAR_WEEK_HEAD)};
    for (const std::string_view name : CALENDAR_WEEKDAYS) {
        texts.emplace_back(name);
    }
    for (const std::string& step : calendar_legend()) {
        texts.push_back(step);
    }
    // A year of days shows every month, weekday and day of the month.
    std::map<local_days, long long> played;
    const local_days today{year{2026} / December / 31};
    for (int d = 0; d < 366; ++d) {
        // The values are picked to reach each wording: d = 0 gives today with no training, d = 1 a
        // day still to come, and the others run through the minutes up to 99.
        CalendarDay day{today - days{d}, d % 100, d % CALENDAR_STEPS, d == 0, d == 1};
        texts.push_back(calendar_day_text(day));
        texts.push_back(calendar_week_label(day.day));
        played[day.day] = d;
    }
    for (int goal = MIN_WEEKLY_GOAL; goal <= MAX_WEEKLY_GOAL; ++goal) {
        texts.push_back(week_line({0, goal}));
        texts.push_back(week_line({goal, goal}));
        texts.push_back(week_line({goal - 1, goal}));
        texts.push_back(goal_weeks_text({}, goal));
        texts.push_back(goal_weeks_text({today}, goal));
    }
    texts.push_back(calendar_summary(training_calendar(played, today, DEFAULT_WEEKLY_GOAL)));
    return texts;
}

}  // namespace salim
