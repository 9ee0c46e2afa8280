// The game's entry point: work out the screen, print the banner, run the game, clean up.
#include <SDL.h>

#include <memory>

#include "engine/banner.h"
#include "engine/game.h"
#include "platform/display.h"

#ifdef __EMSCRIPTEN__
#include "engine/web_main.h"
#endif

namespace {

#ifndef __EMSCRIPTEN__
int run_desktop() {
    std::unique_ptr<salim::Game> game;
    try {
        game = std::make_unique<salim::Game>();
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
#endif

}  // namespace

int main(int /*argc*/, char* /*argv*/[]) {
    try {
        salim::load_screen_settings(salim::get_optimal_screen_size());
        salim::print_banner();
    } catch (...) {
    }
#ifdef __EMSCRIPTEN__
    salim::run_web();
    return 0;
#else
    return run_desktop();
#endif
}
