// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop game's entry point: work out the screen, print the banner, run the game, clean up.
// The browser build has its own entry in web/.
#include <SDL.h>

#include <memory>

#include "engine/banner.h"
#include "engine/game.h"
#include "platform/display.h"
#include "speech/read_aloud.h"

namespace {

int run_desktop() {
    std::unique_ptr<salim::Game> game;
    try {
        game = std::make_unique<salim::Game>();
        // The key R reads the question aloud; without sound or voice it stays silent.
        game->reader = std::make_unique<salim::ReadAloud>();
        game->run();
    } catch (...) {
        // The player is never shown an error; the way out below still saves the session.
    }
    try {
        if (game) {
            game->_finish_session("stopped");
        }
        game.reset();
    } catch (...) {
    }
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int /*argc*/, char* /*argv*/[]) {
    try {
        salim::load_screen_settings(salim::get_optimal_screen_size());
        salim::print_banner();
    } catch (...) {
    }
    return run_desktop();
}
