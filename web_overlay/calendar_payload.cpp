// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web_overlay/calendar_payload.h"

#include <utility>

#include "session_log/reader/training_days.h"

namespace salim {

// Turns one game's logged play time into the JSON object the page draws its training calendar
// from. The log is summed per day once, and that one result feeds the calendar rows, the current
// week's line and the list of weeks that met the goal. Arrays are built first and then moved into
// the returned object, whose members are written out in the order listed here.
JsonValue calendar_json(const LoggedRecords& logs, std::string_view game,
                        std::chrono::local_days today, int goal, const DateRange& range) {
    const auto played = played_ms_by_day(logs, game);
    const std::vector<CalendarWeek> rows = training_calendar(played, today, goal);
    JsonValue::Array weeks;
    for (const CalendarWeek& row : rows) {
        JsonValue::Array days;
        for (const CalendarDay& day : row.days) {
            days.push_back(JsonValue::Object{{"date", iso_day_text(day.day)},
                                             {"step", day.step},
                                             {"minutes", day.minutes},
                                             {"today", day.today},
                                             {"later", day.later},
                                             {"text", calendar_day_text(day)}});
        }
        // The label comes from the row's first day, so a row must hold at least one day.
        weeks.push_back(JsonValue::Object{{"label", calendar_week_label(row.days[0].day)},
                                          {"daysTrained", row.days_trained},
                                          {"goalMet", row.goal_met},
                                          {"days", std::move(days)}});
    }
    JsonValue::Array legend;
    // Steps are numbered by position alone: the first legend text gets 0, the second 1, so
    // reordering calendar_legend() renumbers them.
    int step = 0;
    for (const std::string& text : calendar_legend()) {
        legend.push_back(JsonValue::Object{{"step", step++}, {"text", text}});
    }
    JsonValue::Array weekdays;
    for (const std::string_view name : CALENDAR_WEEKDAYS) {
        weekdays.emplace_back(std::string(name));
    }
    // Only this list follows `range`; the rows above depend on `today` instead.
    const std::vector<std::chrono::local_days> met = weeks_goal_met(played, range, goal);
    JsonValue::Array met_days;
    for (const std::chrono::local_days monday : met) {
        met_days.emplace_back(iso_day_text(monday));
    }
    // The goal sent and both texts worded from it share this value, so they can't disagree.
    const int kept_goal = weekly_goal_or_default(goal);
    return JsonValue::Object{
        {"heading", std::string(CALENDAR_HEADING)},
        {"weekHead", std::string(CALENDAR_WEEK_HEAD)},
        {"summary", calendar_summary(rows)},
        {"goal", kept_goal},
        {"weekLine", week_line(week_progress(played, today, kept_goal))},
        {"weekdays", std::move(weekdays)},
        {"legend", std::move(legend)},
        {"weeks", std::move(weeks)},
        {"goalWeeks", JsonValue::Object{{"text", goal_weeks_text(met, kept_goal)},
                                        {"weeks", std::move(met_days)}}},
    };
}

}  // namespace salim
