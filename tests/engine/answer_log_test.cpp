// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tests/engine/game_harness.h"

namespace salim::testing {
namespace {

class AnswerLog : public GameHarness {
  protected:
    std::filesystem::path answer_file() const {
        return log_dir / "session_logs" / "torvek_68_salimsem_answers.csv";
    }

    // The lines of the answer log, header included, each without its CR LF.
    std::vector<std::string> answer_lines() const {
        std::ifstream in(answer_file(), std::ios::binary);
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line)) {
            EXPECT_TRUE(!line.empty() && line.back() == '\r') << line;
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            lines.push_back(line);
        }
        return lines;
    }

    static void window_event(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        push(event);
    }

    // Presses the answer at `index` by keyboard after `wait` milliseconds and returns the game's
    // clock when the press was handled.
    std::uint64_t answer_after(int index, std::uint64_t wait) {
        wait_ms(wait);
        focus_option(index);
        key(SDLK_SPACE);
        const std::uint64_t pressed_at = clock_ms;
        frame();
        return pressed_at;
    }

    // Runs the message out; a wrong answer's message waits, and the player reads it for 20 s
    // before going on, which belongs to neither answer's time.
    void run_out_feedback() {
        while (game->state == GameState::FEEDBACK) {
            if (game->waiting_for_next()) {
                wait_ms(20000);
                key(SDLK_SPACE);
            }
            frame();
        }
    }
};

constexpr std::string_view HEADER =
    "game,session_started_at,level,question,kind,correct,chosen_option,correct_option,answer_ms";

TEST_F(AnswerLog, EachAnswerOfALevelIsOneRowWithItsKindChoiceAndTime) {
    key(SDLK_SPACE);
    frame();
    // For each question: whether to answer right, and how long to think first.
    struct Press {
        bool right;
        std::uint64_t wait;
    };
    const Press presses[] = {{true, 3000}, {false, 8125}, {false, 600}, {true, 45000}};
    std::vector<std::vector<std::string>> want;
    for (const Press& press : presses) {
        ASSERT_EQ(game->state, GameState::PLAYING);
        const Trial& trial = *game->level_manager.get_current_trial();
        const int right = trial.correct_index;
        // A wrong answer takes the button two places on, so every position gets pressed.
        const int chosen = press.right ? right : (right + 2) % 4;
        const LevelInfo info = game->level_manager.get_level_info();
        const std::uint64_t shown_at = game->question_shown_ms;
        const std::uint64_t pressed_at = answer_after(chosen, press.wait);
        ASSERT_GE(pressed_at - shown_at, press.wait);
        want.push_back({"torvek_68_salimsem", "", std::to_string(info.level),
                        std::to_string(info.question), trial.kind, press.right ? "1" : "0",
                        std::to_string(chosen + 1), std::to_string(right + 1),
                        std::to_string(pressed_at - shown_at)});
        // The row is in the file while the feedback is still shown.
        EXPECT_EQ(answer_lines().size(), want.size() + 1);
        run_out_feedback();
    }
    ASSERT_EQ(game->state, GameState::LEVEL_COMPLETE);

    const std::vector<std::string> lines = answer_lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], HEADER);
    for (std::size_t i = 0; i < want.size(); ++i) {
        std::vector<std::string> row = fields(lines[i + 1]);
        ASSERT_EQ(row.size(), 9u) << lines[i + 1];
        EXPECT_EQ(row[1], iso_local_seconds(*game->session_logger.started_at));
        row[1].clear();
        EXPECT_EQ(row, want[i]) << "question " << i + 1;
    }
    // The level's kinds are those its band draws from.
    const LevelConfig config = get_level_config(0);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string kind = fields(lines[i]).at(4);
        EXPECT_NE(std::find(config.kinds.begin(), config.kinds.end(), kind), config.kinds.end())
            << kind;
    }
}

TEST_F(AnswerLog, EscapeKeepsTheAnswersGivenAndTheSessionRowJoinsThem) {
    key(SDLK_SPACE);
    frame();
    answer_after(correct_index(), 1000);
    run_out_feedback();
    answer_after((correct_index() + 1) % 4, 1000);
    run_out_feedback();
    key(SDLK_ESCAPE);
    frame();
    ASSERT_EQ(game->state, GameState::MENU);

    const auto sessions = log_rows();
    ASSERT_EQ(sessions.size(), 1u);
    const std::string started_at = fields(sessions[0]).at(2);
    const std::vector<std::string> lines = answer_lines();
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto row = fields(lines[i]);
        EXPECT_EQ(row.at(1), started_at);
        EXPECT_EQ(row.at(3), std::to_string(i));
        EXPECT_EQ(row.at(5), i == 1 ? "1" : "0");
    }
    // The next game's answers go under its own session.
    key(SDLK_SPACE);
    frame();
    answer_after(0, 1000);
    EXPECT_EQ(answer_lines().size(), 4u);
    EXPECT_EQ(fields(answer_lines().back()).at(3), "1");
}

TEST_F(AnswerLog, NoAnswerIsWrittenWithoutASession) {
    // Answers pressed outside play, and a session closed under the game, write nothing.
    key(SDLK_SPACE);
    frame();
    game->session_logger.active = false;
    answer_after(0, 1000);
    EXPECT_EQ(game->state, GameState::FEEDBACK);
    EXPECT_FALSE(std::filesystem::exists(answer_file()));
}

TEST_F(AnswerLog, TimeAwayFromTheWindowIsNotCounted) {
    struct Case {
        const char* name;
        bool web;
        std::vector<Uint8> leave;
        std::vector<Uint8> come_back;
        bool counted;
    };
    const Case cases[] = {
        {"focus lost", false, {SDL_WINDOWEVENT_FOCUS_LOST}, {SDL_WINDOWEVENT_FOCUS_GAINED}, false},
        {"minimised",
         false,
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED},
         {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
         false},
        {"hidden", false, {SDL_WINDOWEVENT_HIDDEN}, {SDL_WINDOWEVENT_SHOWN}, false},
        {"moved and resized", false, {SDL_WINDOWEVENT_MOVED}, {SDL_WINDOWEVENT_RESIZED}, true},
        // The page tells the game itself when it is hidden; out of focus it is still in view.
        {"page out of focus",
         true,
         {SDL_WINDOWEVENT_FOCUS_LOST},
         {SDL_WINDOWEVENT_FOCUS_GAINED},
         true},
    };
    constexpr std::uint64_t AWAY_MS = 600000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->web_platform = c.web;
        key(SDLK_SPACE);
        frame();
        ASSERT_EQ(game->state, GameState::PLAYING);
        const std::uint64_t shown_at = game->question_shown_ms;
        wait_ms(2000);
        const std::uint64_t left_at = clock_ms;
        for (const Uint8 what : c.leave) {
            window_event(what);
        }
        frame();
        wait_ms(AWAY_MS);
        for (const Uint8 what : c.come_back) {
            window_event(what);
        }
        const std::uint64_t back_at = clock_ms;
        frame();
        const std::uint64_t pressed_at = answer_after(correct_index(), 1500);
        const std::uint64_t total = pressed_at - shown_at;
        const std::uint64_t want = c.counted ? total : total - (back_at - left_at);
        EXPECT_EQ(fields(answer_lines().back()).at(8), std::to_string(want));
        key(SDLK_ESCAPE);
        frame();
    }
}

}  // namespace
}  // namespace salim::testing
