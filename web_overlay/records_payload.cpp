// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web_overlay/records_payload.h"

#include <algorithm>
#include <utility>

#include "session_log/reader/answer_log_reader.h"
#include "session_log/reader/log_text_file.h"
#include "session_log/reader/session_log_reader.h"
#include "web_overlay/calendar_payload.h"
#include "web_overlay/json_text.h"

namespace salim {

namespace {

JsonValue count(long long value) {
    return JsonValue(value);
}

JsonValue answers_json(const AnswersView& view) {
    JsonValue::Array kinds;
    for (const KindRow& row : view.kinds) {
        kinds.push_back(JsonValue::Object{{"kind", row.kind},
                                          {"label", row.label},
                                          {"correct", count(row.correct)},
                                          {"answers", count(row.answers)},
                                          {"percent", row.percent},
                                          {"text", row.text}});
    }
    JsonValue::Array times;
    for (const AnswerTimeBar& bar : view.times) {
        times.push_back(JsonValue::Object{
            {"label", bar.label}, {"medianMs", count(bar.median_ms)}, {"value", bar.value}});
    }
    JsonValue::Array ticks;
    for (const auto& [seconds, label] : view.times_ticks) {
        ticks.push_back(JsonValue::Array{seconds, label});
    }
    return JsonValue::Object{
        {"hasAnswers", view.has_answers},
        {"note", view.note},
        {"kinds", std::move(kinds)},
        {"kindsDescription", view.kinds_description},
        {"times", std::move(times)},
        {"timesDescription", view.times_description},
        {"timesTopSeconds", view.times_top_seconds},
        {"timesTicks", std::move(ticks)},
    };
}

JsonValue range_json(const DateRange& range) {
    return JsonValue::Object{
        {"from", range.from ? iso_day_text(*range.from) : std::string()},
        {"to", range.to ? iso_day_text(*range.to) : std::string()},
        {"text", range_text(range)},
    };
}

JsonValue comparison_json(const GameComparison& comparison) {
    JsonValue::Array rows;
    for (const ComparisonRow& row : comparison.rows) {
        rows.push_back(
            JsonValue::Object{{"label", row.label}, {"first", row.first}, {"recent", row.recent}});
    }
    return JsonValue::Object{
        {"games", count(comparison.games)},
        {"compared", comparison.compared()},
        {"firstLabel", comparison.first_label},
        {"recentLabel", comparison.recent_label},
        {"rows", std::move(rows)},
        {"sentence", comparison.sentence},
        {"note", comparison.note},
    };
}

}  // namespace

std::string records_json(const RecordsView& view, long long skipped_rows, const DateRange& range,
                         const GameComparison& comparison) {
    JsonValue::Array summary;
    for (const SummaryItem& item : view.summary_items) {
        summary.push_back(JsonValue::Object{{"label", item.label}, {"value", item.value}});
    }
    JsonValue::Array recent;
    for (const AccuracyBar& bar : view.recent) {
        recent.push_back(JsonValue::Object{{"label", bar.label},
                                           {"correct", count(bar.correct)},
                                           {"answers", count(bar.answers)},
                                           {"percent", bar.percent}});
    }
    JsonValue::Array days;
    for (const DayBar& day : view.days) {
        days.push_back(JsonValue::Object{{"label", day.label},
                                         {"weekday", day.weekday},
                                         {"seconds", count(day.seconds)},
                                         {"minutes", day.minutes},
                                         {"today", day.today}});
    }
    JsonValue::Array rows;
    for (const SessionRow& row : view.rows) {
        rows.push_back(JsonValue::Object{{"when", row.when},
                                         {"result", row.result},
                                         {"correct", count(row.correct)},
                                         {"answers", count(row.answers)},
                                         {"levels", count(row.levels)},
                                         {"duration", row.duration}});
    }
    const JsonValue payload(JsonValue::Object{
        {"sessions", count(view.summary.sessions)},
        {"skippedRows", count(skipped_rows)},
        {"emptyText", std::string(NO_RECORDS_TEXT)},
        {"summary", std::move(summary)},
        {"recent", std::move(recent)},
        {"recentDescription", view.recent_description},
        {"days", std::move(days)},
        {"daysDescription", view.days_description},
        {"daysTopMinutes", view.days_top_minutes},
        {"rows", std::move(rows)},
        {"covers", view.covered_dates},
        {"answers", answers_json(view.answers)},
        {"range", range_json(range)},
        {"comparison", comparison_json(comparison)},
    });
    return encode_json(payload);
}

std::string records_json_for_log(const std::filesystem::path& log_file,
                                 std::chrono::local_days today, const DateRange& range, int goal) {
    LogReadCache logs(log_file);
    return records_json_of(logs.records(), today, range, goal);
}

std::string records_json_of(const LoggedRecords& logs, std::chrono::local_days today,
                            const DateRange& range, int goal) {
    // The whole range is the logs themselves: years of answers are not copied for it.
    const bool whole = range.whole();
    const RangedRecords kept =
        whole ? RangedRecords{} : records_in_range(logs.sessions, logs.answers, range);
    const std::vector<SessionRecord>& sessions = whole ? logs.sessions : kept.sessions;
    // The whole range's answers are grouped already, as they came in.
    const std::vector<SessionAnswers> kept_groups =
        whole ? std::vector<SessionAnswers>{} : group_answers(kept.answers);
    const std::vector<SessionAnswers>& groups = whole ? logs.answer_groups : kept_groups;
    std::string json = records_json(
        make_grouped_records_view(sessions, range_chart_end(range, today), RECORDS_TABLE_ROWS,
                                  groups),
        logs.session_file.content.skipped_rows, range, compare_grouped_games(sessions, groups));
    // The calendar of days trained joins the object at its end.
    json.pop_back();
    json +=
        ",\"calendar\":" + encode_json(calendar_json(logs, RECORDS_GAME_KEY, today, goal, range)) +
        "}";
    return json;
}

const std::string& RecordsJsonMemo::json_of(const LoggedRecords& logs,
                                            std::chrono::local_days today, const DateRange& range,
                                            int goal) {
    if (logs.generation != _generation || today != _today || goal != _goal) {
        _kept.clear();
        _generation = logs.generation;
        _today = today;
        _goal = goal;
    }
    const auto found = std::find_if(_kept.begin(), _kept.end(),
                                    [&](const Kept& kept) { return kept.range == range; });
    if (found != _kept.end()) {
        std::rotate(_kept.begin(), found, found + 1);
    } else {
        if (_kept.size() == RANGES_KEPT) {
            _kept.pop_back();
        }
        _kept.insert(_kept.begin(), Kept{range, records_json_of(logs, today, range, goal)});
    }
    return _kept.front().json;
}

std::string import_json(const LogImport& result) {
    return encode_json(JsonValue::Object{
        {"ok", result.ok},
        {"file", result.file == LogKind::answers ? "answers" : "sessions"},
        {"rows", result.rows},
        {"sessionsAdded", count(result.sessions_added)},
        {"answersAdded", count(result.answers_added)},
        {"message", result.message},
    });
}

}  // namespace salim
