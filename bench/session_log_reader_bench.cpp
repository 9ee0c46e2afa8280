// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// How long reading a long session log takes: 100,000 rows as the game writes them, read into
// sessions, and the same rows made into the view that the record screens show; and a long
// answer log (a thousand whole games, 80,000 answers) read, made into the figures of the answers
// and brought in again from a copy (every row then found kept already).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "session_log/csv_row.h"
#include "session_log/reader/answer_log_reader.h"
#include "session_log/reader/game_comparison.h"
#include "session_log/reader/log_import.h"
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
    for ([[maybe_unused]] auto _ : state) {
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
    for ([[maybe_unused]] auto _ : state) {
        const SessionLogRead read = read_session_log(text);
        RecordsView view =
            make_records_view(merge_sessions({read}), today, RECENT_SESSIONS_CHARTED);
        benchmark::DoNotOptimize(view.rows.data());
    }
    state.SetItemsProcessed(state.iterations() * ROWS);
}
BENCHMARK(BM_ReadSessionLogAndMakeView)->Unit(benchmark::kMillisecond);

constexpr int GAMES = 1'000;
constexpr int ANSWERS_PER_GAME = 80;

// The sessions of `games` whole games a day apart, and their answers, as the game writes them.
struct GamesWithAnswers {
    std::string sessions;
    std::string answers;
};

GamesWithAnswers games_with_answers(int games) {
    static constexpr std::string_view KINDS[] = {"left", "spent", "most", "short", "cut"};
    GamesWithAnswers logs{
        csv_row(std::vector<std::string>(SESSION_LOG_COLUMNS.begin(), SESSION_LOG_COLUMNS.end())),
        csv_row(
            std::vector<std::string>(ANSWER_ENTRY_COLUMNS.begin(), ANSWER_ENTRY_COLUMNS.end()))};
    const LocalTime first{std::chrono::local_days{std::chrono::year{2020} / 1 / 1}};
    for (int g = 0; g < games; ++g) {
        SessionRecord s;
        s.game = "torvek_68_salimsem";
        s.status = "completed";
        s.started_at = first + std::chrono::days{g} + std::chrono::hours{9};
        s.duration_seconds = 900 + g % 300;
        s.ended_at = s.started_at + std::chrono::seconds{s.duration_seconds};
        s.language = "ko";
        for (int a = 0; a < ANSWERS_PER_GAME; ++a) {
            AnswerEntry answer;
            answer.game = s.game;
            answer.session_started_at = s.started_at;
            answer.level = a / 4 + 1;
            answer.question = a % 4 + 1;
            answer.kind = std::string(KINDS[(a + g) % 5]);
            answer.correct_option = (a * 7 + g) % 4 + 1;
            answer.correct = (a + g) % 6 != 0;
            answer.chosen_option =
                answer.correct ? answer.correct_option : answer.correct_option % 4 + 1;
            answer.answer_ms = 2'000 + (a * 997 + g * 31) % 20'000;
            (answer.correct ? s.correct_actions : s.wrong_actions) += 1;
            logs.answers += csv_row(answer_entry_fields(answer));
        }
        s.score = s.correct_actions;
        logs.sessions += csv_row(session_row_fields(s));
    }
    return logs;
}

void BM_ReadAnswerLogAndMakeView(benchmark::State& state) {
    const GamesWithAnswers logs = games_with_answers(GAMES);
    const std::chrono::local_days today{std::chrono::year{2022} / 10 / 1};
    for ([[maybe_unused]] auto _ : state) {
        const SessionLogRead sessions = read_session_log(logs.sessions);
        const AnswerLogRead answers = read_answer_log(logs.answers);
        RecordsView view = make_records_view(merge_sessions({sessions}), today,
                                             RECENT_SESSIONS_CHARTED, answers.answers);
        benchmark::DoNotOptimize(view.answers.kinds.data());
    }
    state.SetItemsProcessed(state.iterations() * GAMES * ANSWERS_PER_GAME);
}
BENCHMARK(BM_ReadAnswerLogAndMakeView)->Unit(benchmark::kMillisecond);

void BM_ImportAnswerLogAlreadyKept(benchmark::State& state) {
    const GamesWithAnswers logs = games_with_answers(GAMES);
    for ([[maybe_unused]] auto _ : state) {
        LogImport result = import_log(logs.sessions, logs.answers, logs.answers);
        benchmark::DoNotOptimize(result.rows.data());
    }
    state.SetItemsProcessed(state.iterations() * GAMES * ANSWERS_PER_GAME);
}
BENCHMARK(BM_ImportAnswerLogAlreadyKept)->Unit(benchmark::kMillisecond);

}  // namespace

// A look at logs read already, as the page's 내 기록 makes at each range: the view and the
// comparison of about four years of daily games (110,000 answers), without the reading.
void BM_MakeViewOfReadLogs(benchmark::State& state) {
    const GamesWithAnswers logs = games_with_answers(1'375);
    const std::chrono::local_days today{std::chrono::year{2024} / 10 / 1};
    const std::vector<SessionRecord> sessions = merge_sessions({read_session_log(logs.sessions)});
    const std::vector<AnswerEntry> answers = merge_answers({read_answer_log(logs.answers)});
    for ([[maybe_unused]] auto _ : state) {
        RecordsView view = make_records_view(sessions, today, RECENT_SESSIONS_CHARTED, answers);
        GameComparison comparison = compare_games(sessions, answers);
        benchmark::DoNotOptimize(view.answers.kinds.data());
        benchmark::DoNotOptimize(comparison.rows.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(answers.size()));
}
BENCHMARK(BM_MakeViewOfReadLogs)->Unit(benchmark::kMillisecond);

}  // namespace salim
