// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the game does when the page's 내 기록 opens with five years of records (765 games of 80
// answers, 61,200 answers): the JSON of the logs kept read, made afresh each time as it was
// before, kept between openings by the memo while nothing changed, and after one more game
// appended to both files (its rows read on their own and the JSON made anew).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "session_log/csv_row.h"
#include "session_log/reader/answer_log_reader.h"
#include "session_log/reader/log_read_cache.h"
#include "session_log/shared_session_logger.h"
#include "web_overlay/records_payload.h"

namespace salim {
namespace {

constexpr int GAMES = 765;
constexpr int ANSWERS_PER_GAME = 80;
const LocalTime FIRST{std::chrono::local_days{std::chrono::year{2022} / 1 / 3}};
const std::chrono::local_days TODAY{std::chrono::year{2027} / 1 / 3};

// Game `g` (every 2.4 days or so from FIRST) as the logger writes its rows.
void write_game(int g, std::string& sessions, std::string& answers) {
    static constexpr std::string_view KINDS[] = {"left", "spent", "most", "short", "cut"};
    SessionRecord s;
    s.game = "torvek_68_salimsem";
    s.status = g % 3 == 0 ? "stopped" : "completed";
    s.started_at = FIRST + std::chrono::hours{g * 57};
    s.duration_seconds = 900;
    s.ended_at = s.started_at + std::chrono::seconds{s.duration_seconds};
    s.language = "ko";
    for (int a = 0; a < ANSWERS_PER_GAME; ++a) {
        AnswerEntry answer;
        answer.game = s.game;
        answer.session_started_at = s.started_at;
        answer.level = a / 4 + 1;
        answer.question = a % 4 + 1;
        answer.kind = std::string(KINDS[a % 5]);
        answer.correct_option = a % 4 + 1;
        answer.correct = (a + g) % 4 != 0;
        answer.chosen_option =
            answer.correct ? answer.correct_option : answer.correct_option % 4 + 1;
        answer.answer_ms = 1'500 + (a * 37 + g * 11) % 9'000;
        (answer.correct ? s.correct_actions : s.wrong_actions) += 1;
        answers += csv_row(answer_entry_fields(answer));
    }
    s.score = s.correct_actions;
    sessions += csv_row(session_row_fields(s));
}

// Five years of both logs in a folder of their own, removed at the end.
class FiveYears {
  public:
    FiveYears()
        : _folder(std::filesystem::temp_directory_path() /
                  ("salim_records_open_bench_" +
                   std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))) {
        std::filesystem::create_directories(_folder);
        std::string sessions = csv_row(
            std::vector<std::string>(SESSION_LOG_COLUMNS.begin(), SESSION_LOG_COLUMNS.end()));
        std::string answers = csv_row(
            std::vector<std::string>(ANSWER_ENTRY_COLUMNS.begin(), ANSWER_ENTRY_COLUMNS.end()));
        for (int g = 0; g < GAMES; ++g) {
            write_game(g, sessions, answers);
        }
        append(session_log(), sessions);
        append(answer_log_beside(session_log()), answers);
    }
    ~FiveYears() {
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    FiveYears(const FiveYears&) = delete;
    FiveYears& operator=(const FiveYears&) = delete;

    std::filesystem::path session_log() const {
        return _folder / "torvek_68_salimsem_sessions.csv";
    }

    // One more game's rows at the ends of both files.
    void play_game(int g) const {
        std::string sessions;
        std::string answers;
        write_game(g, sessions, answers);
        append(answer_log_beside(session_log()), answers);
        append(session_log(), sessions);
    }

  private:
    static void append(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::app);
        out << bytes;
    }
    std::filesystem::path _folder;
};

void BM_RecordsJsonMadeAfresh(benchmark::State& state) {
    const FiveYears logs;
    LogReadCache kept(logs.session_log());
    for ([[maybe_unused]] auto _ : state) {
        std::string json = records_json_of(kept.records(), TODAY);
        benchmark::DoNotOptimize(json.data());
    }
}
BENCHMARK(BM_RecordsJsonMadeAfresh)->Unit(benchmark::kMillisecond);

void BM_RecordsJsonKept(benchmark::State& state) {
    const FiveYears logs;
    LogReadCache kept(logs.session_log());
    RecordsJsonMemo memo;
    for ([[maybe_unused]] auto _ : state) {
        const std::string& json = memo.json_of(kept.records(), TODAY);
        benchmark::DoNotOptimize(json.data());
    }
}
BENCHMARK(BM_RecordsJsonKept)->Unit(benchmark::kMillisecond);

void BM_RecordsJsonAfterAGame(benchmark::State& state) {
    const FiveYears logs;
    LogReadCache kept(logs.session_log());
    RecordsJsonMemo memo;
    benchmark::DoNotOptimize(memo.json_of(kept.records(), TODAY).data());
    int game = GAMES;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        logs.play_game(game++);
        state.ResumeTiming();
        const std::string& json = memo.json_of(kept.records(), TODAY);
        benchmark::DoNotOptimize(json.data());
    }
}
BENCHMARK(BM_RecordsJsonAfterAGame)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
}  // namespace salim
