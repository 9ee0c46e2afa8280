// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// One frame of each screen at 1440 x 900 on SDL's dummy driver: each screen drawn and presented
// whole (as after a window event, or when it first shows), a moved focus ring, and a frame whose
// picture is already on screen and is therefore not drawn at all. The *4K cases draw the same
// picture in a window made 3840 x 2160, painted at that scale with fonts opened at it.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/game.h"

namespace {

std::unique_ptr<salim::Game> make_game() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    salim::load_screen_settings(salim::DEFAULT_SCREEN_SIZE);
    auto game = std::make_unique<salim::Game>();
    game->session_logger.log_dir = std::filesystem::temp_directory_path() / "salimsem_bench_logs";
    return game;
}

// A 4K monitor's window made as large as the screen.
constexpr int WIDE_W = 3840;
constexpr int WIDE_H = 2160;

void run_frames(benchmark::State& state, const std::function<void(salim::Game&)>& prepare,
                bool wide = false) {
    auto game = make_game();
    if (wide) {
        SDL_SetWindowSize(game->window.get(), WIDE_W, WIDE_H);
    }
    prepare(*game);
    game->frame_draw();  // loads the fonts and fills the text caches once
    for ([[maybe_unused]] auto _ : state) {
        game->shown_frame.reset();  // the window asks for the whole picture
        game->frame_draw();
    }
    game->_finish_session("stopped");
    std::error_code ignored;
    std::filesystem::remove_all(game->session_logger.log_dir, ignored);
}

void BM_TitleScreen(benchmark::State& state) {
    run_frames(state, [](salim::Game&) {});
}

void BM_PlayScreen(benchmark::State& state) {
    run_frames(state, [](salim::Game& g) { g._start_new_game(); });
}

void BM_PlayScreenWithFeedback(benchmark::State& state) {
    run_frames(state, [](salim::Game& g) {
        g._start_new_game();
        g._handle_choice(0);  // the timer is never counted down here, so the message stays
    });
}

void BM_LevelComplete(benchmark::State& state) {
    run_frames(state, [](salim::Game& g) {
        g._start_new_game();
        g.summary_lines = {"이번 단계 점수 3 / 4"};
        g.state = salim::GameState::LEVEL_COMPLETE;
    });
}

void BM_GameComplete(benchmark::State& state) {
    run_frames(state, [](salim::Game& g) {
        g._start_new_game();
        g.total_score = 80;
        g.total_trials = 80;
        g.state = salim::GameState::GAME_COMPLETE;
    });
}

void BM_Guide(benchmark::State& state) {
    run_frames(state, [](salim::Game& g) { g.state = salim::GameState::LICENSE; });
}

// The play screen while the player thinks: the frame loop still runs, the picture is on screen.
void BM_StillPlayScreen(benchmark::State& state) {
    auto game = make_game();
    game->_start_new_game();
    game->frame_draw();
    for ([[maybe_unused]] auto _ : state) {
        game->frame_draw();
    }
    game->_finish_session("stopped");
}

// What any whole frame costs at the least: the window's surface filled with one colour and
// presented. The play screen's whole frame is judged against it.
void BM_FillFloor(benchmark::State& state) {
    auto game = make_game();
    SDL_Surface* screen = game->screen;
    const Uint32 background = SDL_MapRGB(screen->format, 240, 240, 240);
    for ([[maybe_unused]] auto _ : state) {
        SDL_FillRect(screen, nullptr, background);
        SDL_UpdateWindowSurface(game->window.get());
    }
}

// An arrow key: the focus ring moves between two buttons and only the two rings are presented.
void BM_FocusMove(benchmark::State& state) {
    auto game = make_game();
    game->_start_new_game();
    game->frame_draw();
    for ([[maybe_unused]] auto _ : state) {
        game->keyboard_focus_index = 1 - game->keyboard_focus_index;
        game->frame_draw();
    }
    game->_finish_session("stopped");
}

void BM_TitleScreen4K(benchmark::State& state) {
    run_frames(
        state, [](salim::Game&) {}, true);
}

void BM_PlayScreen4K(benchmark::State& state) {
    run_frames(
        state, [](salim::Game& g) { g._start_new_game(); }, true);
}

void BM_PlayScreenWithFeedback4K(benchmark::State& state) {
    run_frames(
        state,
        [](salim::Game& g) {
            g._start_new_game();
            g._handle_choice(0);
        },
        true);
}

void BM_LevelComplete4K(benchmark::State& state) {
    run_frames(
        state,
        [](salim::Game& g) {
            g._start_new_game();
            g.summary_lines = {"이번 단계 점수 3 / 4"};
            g.state = salim::GameState::LEVEL_COMPLETE;
        },
        true);
}

void BM_Guide4K(benchmark::State& state) {
    run_frames(
        state, [](salim::Game& g) { g.state = salim::GameState::LICENSE; }, true);
}

void BM_FillFloor4K(benchmark::State& state) {
    auto game = make_game();
    SDL_SetWindowSize(game->window.get(), WIDE_W, WIDE_H);
    SDL_Surface* screen = SDL_GetWindowSurface(game->window.get());
    const Uint32 background = SDL_MapRGB(screen->format, 240, 240, 240);
    for ([[maybe_unused]] auto _ : state) {
        SDL_FillRect(screen, nullptr, background);
        SDL_UpdateWindowSurface(game->window.get());
    }
}

void BM_FocusMove4K(benchmark::State& state) {
    auto game = make_game();
    SDL_SetWindowSize(game->window.get(), WIDE_W, WIDE_H);
    game->_start_new_game();
    game->frame_draw();
    for ([[maybe_unused]] auto _ : state) {
        game->keyboard_focus_index = 1 - game->keyboard_focus_index;
        game->frame_draw();
    }
    game->_finish_session("stopped");
}

// The first frame after the window's edge was dragged: a new scale, so the fonts are opened
// anew at it and every text is rendered again.
void BM_PlayScreenResized4K(benchmark::State& state) {
    auto game = make_game();
    game->_start_new_game();
    bool wide = false;
    for ([[maybe_unused]] auto _ : state) {
        wide = !wide;
        SDL_SetWindowSize(game->window.get(), wide ? WIDE_W : WIDE_W - 200,
                          wide ? WIDE_H : WIDE_H - 100);
        game->frame_draw();
    }
    game->_finish_session("stopped");
}

BENCHMARK(BM_FillFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TitleScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayScreenWithFeedback)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LevelComplete)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameComplete)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Guide)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StillPlayScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FocusMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillFloor4K)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TitleScreen4K)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayScreen4K)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayScreenWithFeedback4K)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LevelComplete4K)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Guide4K)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FocusMove4K)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayScreenResized4K)->Unit(benchmark::kMicrosecond);

}  // namespace
