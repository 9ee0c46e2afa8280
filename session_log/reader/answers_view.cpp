// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/answers_view.h"

#include <algorithm>
#include <chrono>

#include "session_log/reader/korean_time_text.h"

namespace salim {

namespace {

int rounded_percent(long long part, long long whole) {
    return whole > 0 ? static_cast<int>((part * 200 + whole) / (whole * 2)) : 0;
}

std::string kinds_description(const std::vector<KindRow>& rows) {
    std::string text = "문제 종류별로 맞힌 비율입니다.";
    for (const KindRow& row : rows) {
        text += " " + row.label + " " + std::to_string(row.percent) + "%" +
                (&row == &rows.back() ? "입니다." : ",");
    }
    return text;
}

// Whether the later half of the sessions took longer, less long or about as long as the
// earlier half, in words that only describe.
std::string times_trend(const std::vector<AnswerTimeBar>& bars) {
    if (bars.size() < 4) {
        return "";
    }
    const std::size_t half = bars.size() / 2;
    std::vector<long long> earlier;
    std::vector<long long> later;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        (i < half ? earlier : later).push_back(bars[i].median_ms);
    }
    const long long before = median_of(earlier);
    const long long after = median_of(later);
    if (after * 10 <= before * 9) {
        return " 앞쪽보다 뒤쪽에서 걸린 시간이 짧은 편입니다.";
    }
    if (after * 10 >= before * 11) {
        return " 앞쪽보다 뒤쪽에서 걸린 시간이 긴 편입니다.";
    }
    return " 앞쪽과 뒤쪽의 걸린 시간이 비슷합니다.";
}

std::string times_description(const std::vector<AnswerTimeBar>& bars) {
    if (bars.empty()) {
        return "문제 하나에 걸린 시간의 기록이 아직 없습니다.";
    }
    const auto [low, high] = std::minmax_element(
        bars.begin(), bars.end(),
        [](const AnswerTimeBar& a, const AnswerTimeBar& b) { return a.median_ms < b.median_ms; });
    return "최근 " + std::to_string(bars.size()) +
           "번 한 것에서 문제 하나에 걸린 시간(가운데 값)입니다. 가장 짧을 때 " + low->value +
           ", 가장 길 때 " + high->value + ", 마지막에 한 것은 " + bars.back().value + "입니다." +
           times_trend(bars);
}

std::string seconds_label(int seconds) {
    return seconds < 60 ? std::to_string(seconds) + "초" : korean_duration_text(seconds);
}

}  // namespace

std::string answer_kind_label(std::string_view kind) {
    static constexpr std::pair<std::string_view, std::string_view> LABELS[] = {
        {"left", "남은 돈"},    {"spent", "쓴 돈"},   {"most", "가장 많이 쓴 곳"},
        {"short", "모자란 돈"}, {"cut", "줄일 항목"},
    };
    for (const auto& [name, label] : LABELS) {
        if (name == kind) {
            return std::string(label);
        }
    }
    return std::string(kind);
}

std::string answer_seconds_text(long long ms) {
    ms = std::max(ms, 0LL);
    if (ms >= 59'950) {
        return korean_duration_text((ms + 500) / 1000);
    }
    const long long tenths = (ms + 50) / 100;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "초";
}

AnswersView make_answers_view(const std::vector<SessionRecord>& sessions,
                              const std::vector<AnswerEntry>& answers) {
    return make_grouped_answers_view(sessions, group_answers(answers));
}

AnswersView make_grouped_answers_view(const std::vector<SessionRecord>& sessions,
                                      const std::vector<SessionAnswers>& groups) {
    AnswersView view;
    view.summary = summarize_answer_groups(sessions, groups);
    const AnswerSummary& summary = view.summary;
    view.has_answers = summary.answers > 0;
    if (summary.sessions_without_answers > 0) {
        view.note = "문제마다의 기록은 이번 버전부터 남습니다. 그 전에 한 " +
                    std::to_string(summary.sessions_without_answers) +
                    "번은 문제 종류별 맞힌 비율과 걸린 시간에 들어 있지 않습니다.";
    }
    for (const KindTally& tally : summary.kinds) {
        KindRow row{tally.kind,
                    answer_kind_label(tally.kind),
                    tally.correct,
                    tally.answers,
                    rounded_percent(tally.correct, tally.answers),
                    ""};
        row.text = row.label + ": " + std::to_string(row.answers) + "문제 중 " +
                   std::to_string(row.correct) + "문제 (" + std::to_string(row.percent) + "%)";
        view.kinds.push_back(std::move(row));
    }
    view.kinds_description = view.kinds.empty() ? std::string() : kinds_description(view.kinds);

    long long longest = 0;
    for (const SessionAnswerTime& time : summary.times) {
        view.times.push_back(
            {short_day_text(std::chrono::floor<std::chrono::days>(time.started_at)), time.median_ms,
             answer_seconds_text(time.median_ms)});
        longest = std::max(longest, time.median_ms);
    }
    view.times_description = times_description(view.times);
    const long long longest_seconds = (longest + 999) / 1000;
    view.times_top_seconds = 3600;
    for (const int step : {10, 20, 30, 40, 60, 90, 120, 180, 240, 360, 600, 1200, 1800, 3600}) {
        if (longest_seconds <= step) {
            view.times_top_seconds = step;
            break;
        }
    }
    const int top = view.times_top_seconds;
    view.times_ticks = {{0, "0초"}, {top / 2, seconds_label(top / 2)}, {top, seconds_label(top)}};
    return view;
}

}  // namespace salim
