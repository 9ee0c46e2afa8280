// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Developer tool: paints every screen of a whole game (every question of every level, with the
// focus on each answer, the ring hidden, a right and a wrong answer's message, the complete
// screens and their review) and prints one digest of each picture's pixels. Run before and after
// a change to the drawing code, the two outputs must be the same, line for line, if the change
// was to leave every pixel as it was. Usage: salimsem_frame_digests [WIDTHxHEIGHT]
// (SALIM_DIGEST_PICTURES=DIR keeps the pictures as well.)
#include <SDL.h>

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "content/random.h"
#include "engine/game.h"

namespace {

// FNV-1a over every pixel's colour (the surface's unused byte left out), row by row.
std::uint64_t digest(const SDL_Surface& surface) {
    std::uint64_t hash = 14695981039346656037ULL;
    const auto* pixels = static_cast<const std::uint8_t*>(surface.pixels);
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = pixels + static_cast<std::ptrdiff_t>(y) * surface.pitch;
        for (int x = 0; x < surface.w; ++x) {
            Uint8 r = 0;
            Uint8 g = 0;
            Uint8 b = 0;
            Uint32 pixel = 0;
            std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
            SDL_GetRGB(pixel, surface.format, &r, &g, &b);
            for (const Uint8 byte : {r, g, b}) {
                hash = (hash ^ byte) * 1099511628211ULL;
            }
        }
    }
    return hash;
}

void print(salim::Game& game, const std::string& name) {
    // Always the whole picture, as after a window event.
    game.shown_frame.reset();
    game.frame_draw();
    std::printf("%-40s %016" PRIx64 "\n", name.c_str(), digest(*game.screen));
    // SALIM_DIGEST_PICTURES=DIR keeps each picture as a BMP file too, to look at a difference.
    if (const char* dir = std::getenv("SALIM_DIGEST_PICTURES")) {
        std::string file = std::string(dir) + "/" + name + ".bmp";
        std::replace(file.begin() + static_cast<std::ptrdiff_t>(std::strlen(dir)) + 1, file.end(),
                     ' ', '_');
        SDL_SaveBMP(game.screen, file.c_str());
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    salim::ScreenSize size = salim::DEFAULT_SCREEN_SIZE;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &size.width, &size.height) != 2) {
        std::fprintf(stderr, "usage: %s [WIDTHxHEIGHT]\n", argv[0]);
        return 2;
    }
    if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    salim::load_screen_settings(size);
    salim::seed_random_for_tests(20261217);

    salim::Game game;
    game.session_logger.log_dir = std::filesystem::temp_directory_path() / "salimsem_digests";
    // Logs left by an earlier run that was stopped would add a continue offer to the title.
    std::error_code ignored;
    std::filesystem::remove_all(game.session_logger.log_dir, ignored);
    game.refresh_continue_point();
    print(game, "title");
    game.state = salim::GameState::LICENSE;
    for (const int offset : {0, 7, 30, 1000}) {
        game.license_scroll_offset = offset;
        print(game, "guide " + std::to_string(offset));
    }
    game.state = salim::GameState::MENU;
    game._start_new_game();
    int answered = 0;
    for (;;) {
        const salim::LevelInfo info = game.level_manager.get_level_info();
        const std::string name =
            "level " + std::to_string(info.level) + " question " + std::to_string(info.question);
        const salim::Trial* trial = game.level_manager.get_current_trial();
        const int options = static_cast<int>(trial->options.size());
        game.keyboard_ring_hidden = true;
        print(game, name + " no ring");
        game.keyboard_ring_hidden = false;
        for (int focus = 0; focus < options; ++focus) {
            game.keyboard_focus_index = focus;
            print(game, name + " focus " + std::to_string(focus));
        }
        // Every third answer is wrong, so that the marks fall on every position in time.
        const int chosen =
            ++answered % 3 == 0 ? (trial->correct_index + 1) % options : trial->correct_index;
        game._handle_choice(chosen);
        print(game, name + " answered " + std::to_string(chosen));
        game.feedback_timer = 0;
        if (game.waiting_for_next()) {
            // A wrong answer's message, its time over, with 다음 문제 beside it.
            print(game, name + " waiting");
        }
        game._advance_after_feedback();
        if (game.state == salim::GameState::PLAYING) {
            continue;
        }
        const bool last = game.state == salim::GameState::GAME_COMPLETE;
        print(game, name + " complete");
        if (game._open_review()) {
            print(game, name + " review");
            game.mistake_review.close();
        }
        if (last) {
            break;
        }
        game._go_next_level();
    }
    game._finish_session("stopped");
    std::filesystem::remove_all(game.session_logger.log_dir, ignored);
    return 0;
}
