// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/soak/headless_game.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "session_log/local_clock.h"

namespace salim::testing {

namespace {

void push(SDL_Event event) {
    if (SDL_PushEvent(&event) != 1) {
        throw std::runtime_error(SDL_GetError());
    }
}

}  // namespace

std::unique_ptr<Game> make_headless_game(const std::filesystem::path& log_dir,
                                         LogDirProvider fallback) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto game = std::make_unique<Game>();
    game->session_logger = SessionLogger(std::string(Game::SESSION_NAME), log_dir, read_local_clock,
                                         std::move(fallback));
    return game;
}

void wait_ms(Game& game, std::uint64_t ms) {
    game.now_ms = [clock = std::move(game.now_ms), ms] { return clock() + ms; };
}

void push_key(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    push(event);
}

void push_click(Point point) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = point.x;
    event.button.y = point.y;
    push(event);
}

void push_wheel(int steps) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = steps;
    push(event);
}

void push_quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    push(event);
}

bool step(Game& game, bool draw) {
    const bool running = game.handle_events();
    game.frame_update();
    if (draw) {
        game.frame_draw();
    }
    return running;
}

void answer_by_keyboard(Game& game, bool right, bool draw) {
    const Trial* trial = game.level_manager.get_current_trial();
    if (trial == nullptr || game.state != GameState::PLAYING) {
        throw std::logic_error("no trial to answer");
    }
    const int target = right ? trial->correct_index : (trial->correct_index + 1) % OPTION_COUNT;
    // The focus starts on the top-left button of the two-by-two grid.
    if (target % 2 == 1) {
        push_key(SDLK_RIGHT);
    }
    if (target >= 2) {
        push_key(SDLK_DOWN);
    }
    push_key(SDLK_SPACE);
    step(game, draw);
    GameState shown = game.state;
    while (game.state == GameState::FEEDBACK) {
        if (game.waiting_for_next()) {
            // A wrong answer's message waits for the player, who goes on with Space.
            push_key(SDLK_SPACE);
        }
        game.handle_events();
        game.frame_update();
        if (draw && game.state != shown) {
            game.frame_draw();
        }
        shown = game.state;
    }
}

void play_to_game_complete(Game& game, bool draw) {
    int answered = 0;
    while (game.state == GameState::PLAYING || game.state == GameState::LEVEL_COMPLETE) {
        if (game.state == GameState::LEVEL_COMPLETE) {
            push_key(SDLK_RETURN);
            step(game, draw);
            continue;
        }
        answer_by_keyboard(game, ++answered % 7 != 0, draw);
    }
}

std::vector<std::string> log_rows(const std::filesystem::path& file, bool* malformed,
                                  std::string_view header) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes;
    for (char c = 0; in.get(c);) {
        bytes.push_back(c);
    }
    std::vector<std::string> rows;
    bool bad = false;
    std::size_t from = 0;
    while (from < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", from);
        if (end == std::string::npos) {
            bad = true;
            break;
        }
        rows.push_back(bytes.substr(from, end - from));
        from = end + 2;
    }
    if (!rows.empty()) {
        bad = bad || rows.front() != header;
        rows.erase(rows.begin());
    }
    if (malformed != nullptr) {
        *malformed = bad;
    }
    return rows;
}

std::vector<std::string> row_fields(const std::string& row) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = row.find(',', from);
        fields.push_back(row.substr(from, comma == std::string::npos ? comma : comma - from));
        if (comma == std::string::npos) {
            return fields;
        }
        from = comma + 1;
    }
}

}  // namespace salim::testing
