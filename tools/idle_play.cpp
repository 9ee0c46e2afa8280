// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Developer tool: runs the real frame loop on the play screen with nobody playing, for a given
// number of seconds, so that a process timer (/usr/bin/time, perf stat) can tell how much of a
// core the idle game costs. Usage: salimsem_idle [SECONDS]
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/game.h"

namespace {

Uint32 push_quit(Uint32 /*interval*/, void* /*unused*/) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
    if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    salim::load_screen_settings(salim::DEFAULT_SCREEN_SIZE);
    salim::Game game;
    game.session_logger.log_dir = std::filesystem::temp_directory_path() / "salimsem_idle_logs";
    game._start_new_game();
    SDL_AddTimer(static_cast<Uint32>(seconds > 0 ? seconds : 20) * 1000U, push_quit, nullptr);
    const auto start = std::chrono::steady_clock::now();
    Uint64 frames = 0;
    game.frame_draw = [&game, &frames] {
        game.draw();
        ++frames;
    };
    game.run();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("frames %llu in %.2f s: %.1f frames per second\n",
                static_cast<unsigned long long>(frames), elapsed.count(),
                static_cast<double>(frames) / elapsed.count());
    std::error_code ignored;
    std::filesystem::remove_all(game.session_logger.log_dir, ignored);
    return 0;
}
