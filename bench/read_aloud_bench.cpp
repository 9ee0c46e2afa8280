// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The frame loop of the play screen while the question is read aloud, beside the same loop in
// silence, on SDL's dummy video and sound drivers: the reading is made and queued on its own
// thread, so a frame should cost what it costs without it. Also the cost, inside a frame, of the
// key R that starts or stops a reading.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/game.h"
#include "speech/read_aloud.h"

namespace {

std::unique_ptr<salim::Game> make_game() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    salim::load_screen_settings(salim::DEFAULT_SCREEN_SIZE);
    auto game = std::make_unique<salim::Game>();
    game->session_logger.log_dir = std::filesystem::temp_directory_path() / "salimsem_bench_logs";
    game->reader = std::make_unique<salim::ReadAloud>();
    game->_start_new_game();
    game->frame_draw();
    return game;
}

void finish(salim::Game& game) {
    game.reader.reset();
    game._finish_session("stopped");
    std::error_code ignored;
    std::filesystem::remove_all(game.session_logger.log_dir, ignored);
}

// One whole frame of the loop, drawn and presented whole, with a new reading started once a
// second (Arg 1) so that the worker keeps synthesizing beside the frames, or none (Arg 0).
void BM_PlayFrameWhileReading(benchmark::State& state) {
    const bool reading = state.range(0) != 0;
    auto game = make_game();
    auto& reader = static_cast<salim::ReadAloud&>(*game->reader);
    if (reading) {
        game->_toggle_reading();
        reader.settle();  // the voice and the device are open before the timing starts
    }
    long long frame = 0;
    for ([[maybe_unused]] auto _ : state) {
        if (reading && ++frame % salim::FPS == 0) {
            reader.stop();
            game->_toggle_reading();
        }
        game->handle_events();
        game->frame_update();
        game->shown_frame.reset();
        game->frame_draw();
    }
    state.counters["queued_kib"] = static_cast<double>(reader.queued_bytes()) / 1024.0;
    finish(*game);
}

// The key R handled in a frame: a reading started, then stopped, and so on.
void BM_ReadKey(benchmark::State& state) {
    auto game = make_game();
    for ([[maybe_unused]] auto _ : state) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = SDLK_r;
        game->handle_event(event);
    }
    finish(*game);
}

BENCHMARK(BM_PlayFrameWhileReading)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadKey)->Unit(benchmark::kMicrosecond);

}  // namespace
