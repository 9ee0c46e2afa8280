// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// How long reading a long session log takes: 100,000 rows as the game writes them, read into
// sessions, and the same rows made into the view that the record screens show.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "session_log/csv_row.h"
#include "session_log/reader/records_view.h"
#include "session_log/reader/session_log_reader.h"
#include "session_log/shared_session_logger.h"

namespace salim {
namespace {

constexpr int ROWS = 100'000;

// A log of `rows` sessions, a few minutes apart, as the logger writes them.
std::string long_log(int rows) {
    std::string text =
        csv_row(std::vector<std::string>(SESSION_LOG_COLUMNS.begin(), SESSION_LOG_COLUMNS.end()));
    const LocalTime first{std::chrono::local_days{std::chrono::year{2020} / 1 / 1}};
    for (int i = 0; i < rows; ++i) {
        SessionRecord s;
        s.game = "torvek_68_salimsem";
        s.status = i % 3 == 0 ? "completed" : "stopped";
        s.started_at = first + std::chrono::minutes{30 * i};
        s.duration_seconds = 60 + i % 900;
        s.ended_at = s.started_at + std::chrono::seconds{s.duration_seconds};
        s.language = "ko";
        s.correct_actions = i % 71;
        s.wrong_actions = i % 9;
        s.score = s.correct_actions;
        text += csv_row(session_row_fields(s));
    }
    return text;
}

void BM_ReadSessionLog(benchmark::State& state) {
    const std::string text = long_log(ROWS);
    for (auto _ : state) {
        SessionLogRead read = read_session_log(text);
        benchmark::DoNotOptimize(read.sessions.data());
    }
    state.SetItemsProcessed(state.iterations() * ROWS);
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}
BENCHMARK(BM_ReadSessionLog)->Unit(benchmark::kMillisecond);

void BM_ReadSessionLogAndMakeView(benchmark::State& state) {
    const std::string text = long_log(ROWS);
    const std::chrono::local_days today{std::chrono::year{2025} / 9 / 1};
    for (auto _ : state) {
        const SessionLogRead read = read_session_log(text);
        RecordsView view =
            make_records_view(merge_sessions({read}), today, RECENT_SESSIONS_CHARTED);
        benchmark::DoNotOptimize(view.rows.data());
    }
    state.SetItemsProcessed(state.iterations() * ROWS);
}
BENCHMARK(BM_ReadSessionLogAndMakeView)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace salim
