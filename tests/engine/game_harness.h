// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "content/random.h"
#include "engine/game.h"
#include "tests/frame_audit/frame_audit.h"

namespace salim::testing {

// Records what the engine asks the renderer to draw, and draws it as well.
class RecordingRenderer : public UIRenderer {
  public:
    using UIRenderer::UIRenderer;

    void draw_menu() override {
        calls.push_back("menu");
        UIRenderer::draw_menu();
    }
    void draw_top_bar(const std::vector<std::string>& left,
                      const std::optional<std::string>& center,
                      const std::optional<std::vector<std::string>>& right) override {
        calls.push_back("top_bar");
        UIRenderer::draw_top_bar(left, center, right);
    }
    void draw_feedback(const std::string& text, Color color) override {
        calls.push_back("feedback:" + text);
        UIRenderer::draw_feedback(text, color);
    }
    void draw_level_complete(const std::vector<std::string>& lines, bool is_last) override {
        calls.push_back("level_complete:" + (lines.empty() ? std::string() : lines.front()));
        UIRenderer::draw_level_complete(lines, is_last);
    }
    void draw_game_complete(const std::vector<std::string>& lines) override {
        calls.push_back("game_complete:" + (lines.empty() ? std::string() : lines.front()));
        UIRenderer::draw_game_complete(lines);
    }
    void draw_license(int offset) override {
        calls.push_back("license:" + std::to_string(offset));
        UIRenderer::draw_license(offset);
    }
    void draw_review(const ReviewView& view) override {
        calls.push_back("review:" + std::to_string(view.index) + "/" + std::to_string(view.count) +
                        ":" + std::to_string(view.level) + "-" + std::to_string(view.question));
        UIRenderer::draw_review(view);
    }

    std::vector<std::string> calls;
};

// A real game on SDL's dummy video driver whose log goes to a fresh temporary folder.
// Frames are stepped by hand, without waiting for the frame clock.
class GameHarness : public ::testing::Test {
  protected:
    static constexpr std::uint64_t HARNESS_SEED = 20261217;

    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        static std::mt19937_64 names{std::random_device{}()};
        log_dir = std::filesystem::temp_directory_path() /
                  ("salim_engine_test_" + std::to_string(names()));
        // Every test starts from the same draws, whatever the tests before it drew or left
        // undone: what a game shows must not depend on the order the tests run in.
        seed_random_for_tests(HARNESS_SEED);
        game = std::make_unique<Game>();
        game->session_logger =
            SessionLogger(std::string(Game::SESSION_NAME), log_dir / "session_logs",
                          read_local_clock, [dir = log_dir] { return dir / "fallback"; });
        game->session_logger.keep_open_row = !game->web_platform;
        // The offer to go on comes from the logs, which are this test's own now.
        game->refresh_continue_point();
        auto recorder = std::make_unique<RecordingRenderer>(game->screen, game->language_manager);
        renderer = recorder.get();
        game->ui_renderer = std::move(recorder);
        // The game's clock is the harness's: a frame's 1000/60 ms pass with each frame(), and
        // wait_ms lets more pass, so no test waits for real time.
        game->now_ms = [this] { return clock_ms; };
        game->double_click_ms = DOUBLE_CLICK_MS;
        audit = std::make_unique<FrameAudit>(*game);
    }

    void TearDown() override {
        game.reset();
        std::error_code ignored;
        std::filesystem::remove_all(log_dir, ignored);
    }

    // One pass of the frame loop: events, update, draw; then the display is held against a
    // fresh drawing of the state (which the renderer's record leaves out).
    bool frame() {
        const bool running = game->handle_events();
        game->frame_update();
        game->frame_draw();
        ++frames_run;
        clock_sixtieths += 1000;
        clock_ms += clock_sixtieths / 60;
        clock_sixtieths %= 60;
        const std::vector<std::string> calls =
            renderer != nullptr ? renderer->calls : std::vector<std::string>{};
        const std::string stale = audit->check();
        EXPECT_EQ(stale, "") << "frame " << frames_run;
        if (renderer != nullptr) {
            renderer->calls = calls;
        }
        return running;
    }

    // Lets `ms` milliseconds pass before the next frame, as a player who pauses does.
    void wait_ms(std::uint64_t ms) { clock_ms += ms; }

    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    static void key(SDL_Keycode code) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = code;
        push(event);
    }

    static void click(Point p, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = button;
        event.button.x = p.x;
        event.button.y = p.y;
        push(event);
    }

    static void quit() {
        SDL_Event event{};
        event.type = SDL_QUIT;
        push(event);
    }

    // Presses the keys that move the focus from the top-left button to `index` in the 2 x 2 grid.
    static void focus_option(int index) {
        if (index % 2 == 1) {
            key(SDLK_RIGHT);
        }
        if (index >= 2) {
            key(SDLK_DOWN);
        }
    }

    int correct_index() const { return game->level_manager.get_current_trial()->correct_index; }

    // Runs frames until the right/wrong message is over, going on from a wrong answer's message
    // with Space once it waits for the player, as a player does.
    void frames_through_feedback() {
        while (game->state == GameState::FEEDBACK) {
            if (game->waiting_for_next()) {
                key(SDLK_SPACE);
            }
            frame();
        }
    }

    // Answers the current trial by keyboard, then runs frames until the feedback is over.
    void answer_by_keyboard(bool right) {
        const int target = right ? correct_index() : (correct_index() + 1) % 4;
        focus_option(target);
        key(SDLK_SPACE);
        frame();
        frames_through_feedback();
    }

    std::filesystem::path log_file() const {
        return log_dir / "session_logs" / "torvek_68_salimsem_sessions.csv";
    }

    // The data rows of the log, header left out, each without its line end.
    std::vector<std::string> log_rows() const {
        std::ifstream in(log_file(), std::ios::binary);
        std::vector<std::string> rows;
        std::string line;
        bool header = true;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            if (header) {
                header = false;
                continue;
            }
            rows.push_back(line);
        }
        return rows;
    }

    static std::vector<std::string> fields(const std::string& row) {
        std::vector<std::string> out;
        std::stringstream in(row);
        std::string field;
        while (std::getline(in, field, ',')) {
            out.push_back(field);
        }
        return out;
    }

    std::filesystem::path log_dir;
    std::unique_ptr<Game> game;
    RecordingRenderer* renderer = nullptr;
    std::unique_ptr<FrameAudit> audit;
    long long frames_run = 0;
    // The double-click time the tests' games use, whatever the system's is.
    static constexpr std::uint64_t DOUBLE_CLICK_MS = 500;
    // The game's clock in milliseconds and the part of one that the frames have run up.
    std::uint64_t clock_ms = 100000;
    std::uint64_t clock_sixtieths = 0;
};

}  // namespace salim::testing
