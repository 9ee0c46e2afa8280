// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Going on with the last game: where the title offers to go on from, worked out from the logs,
// and the new session that a continued game is.
#include <string>
#include <vector>

#include "tests/engine/game_harness.h"

namespace salim::testing {
namespace {

class ContinueGame : public GameHarness {
  protected:
    void play_level() {
        for (int q = 0; q < TRIALS_PER_LEVEL; ++q) {
            ASSERT_EQ(game->state, GameState::PLAYING);
            answer_by_keyboard(q != 1);
        }
    }

    // Plays `levels` whole levels from the title, then `more` answers of the next one, and
    // leaves with Escape (or, with no answers more, on the level-complete screen by closing
    // the window and making a new game on the same logs).
    void play_and_leave(int levels, int more) {
        key(SDLK_SPACE);
        frame();
        for (int level = 0; level < levels; ++level) {
            play_level();
            ASSERT_EQ(game->state, GameState::LEVEL_COMPLETE);
            if (level + 1 < levels || more > 0) {
                key(SDLK_SPACE);
                frame();
            }
        }
        for (int q = 0; q < more; ++q) {
            answer_by_keyboard(true);
        }
        key(SDLK_ESCAPE);
        frame();
    }

    // The answer log's rows, header left out.
    std::vector<std::vector<std::string>> answer_rows() const {
        std::ifstream in(log_dir / "session_logs" / "torvek_68_salimsem_answers.csv",
                         std::ios::binary);
        std::vector<std::vector<std::string>> rows;
        std::string line;
        bool header = true;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            if (!header) {
                rows.push_back(fields(line));
            }
            header = false;
        }
        return rows;
    }
};

TEST_F(ContinueGame, NothingIsOfferedBeforeAnyGame) {
    EXPECT_FALSE(game->continue_from.has_value());
    key(SDLK_c);
    frame();
    EXPECT_EQ(game->state, GameState::MENU);
    EXPECT_FALSE(game->session_active);
    EXPECT_TRUE(log_rows().empty());
}

TEST_F(ContinueGame, AGameLeftInLevelThreeGoesOnFromLevelThreeAsANewSession) {
    play_and_leave(2, 2);
    ASSERT_EQ(game->state, GameState::MENU);
    ASSERT_EQ(game->continue_from, 3);
    EXPECT_EQ(game->ui_renderer->continue_offer, 3);
    ASSERT_EQ(log_rows().size(), 1U);
    const std::size_t answers_before = answer_rows().size();

    key(SDLK_c);
    frame();
    ASSERT_EQ(game->state, GameState::PLAYING);
    EXPECT_TRUE(game->session_active);
    EXPECT_EQ(game->level_manager.current_level, 2);
    EXPECT_EQ(game->level_manager.get_level_info().level, 3);
    EXPECT_EQ(game->total_score, 0);
    EXPECT_EQ(game->total_trials, 0);

    play_level();
    ASSERT_EQ(game->state, GameState::LEVEL_COMPLETE);
    key(SDLK_SPACE);
    frame();
    EXPECT_EQ(game->level_manager.get_level_info().level, 4);
    key(SDLK_ESCAPE);
    frame();

    // One more row, with the specified columns, for the continued game alone.
    const auto rows = log_rows();
    ASSERT_EQ(rows.size(), 2U);
    const auto f = fields(rows[1]);
    ASSERT_EQ(f.size(), 12U);
    EXPECT_EQ(f[1], "stopped");
    EXPECT_EQ(f[7], "3");  // correct_actions
    EXPECT_EQ(f[8], "1");  // wrong_actions
    // Its answers carry their real level numbers.
    const auto answers = answer_rows();
    ASSERT_EQ(answers.size(), answers_before + 4);
    EXPECT_EQ(answers[answers_before][2], "3");
    EXPECT_EQ(answers.back()[2], "3");
    // Level 3 is done now, so the next offer is level 4.
    EXPECT_EQ(game->continue_from, 4);
}

TEST_F(ContinueGame, AGameLeftOnALevelCompleteScreenGoesOnFromTheNextLevel) {
    play_and_leave(2, 0);
    ASSERT_EQ(game->state, GameState::LEVEL_COMPLETE);
    quit();
    EXPECT_FALSE(frame());
    ASSERT_EQ(log_rows().size(), 1U);
    EXPECT_EQ(game->continue_from, 3);
}

TEST_F(ContinueGame, AGameThatEndedOffersNothingAndSpaceStillStartsLevelOne) {
    play_and_leave(1, 1);
    ASSERT_EQ(game->continue_from, 2);
    // Space (and a press) on the title still starts level 1.
    key(SDLK_SPACE);
    frame();
    EXPECT_EQ(game->level_manager.current_level, 0);
    for (int level = 0; level < TOTAL_LEVELS; ++level) {
        play_level();
        if (game->state == GameState::LEVEL_COMPLETE) {
            key(SDLK_SPACE);
            frame();
        }
    }
    ASSERT_EQ(game->state, GameState::GAME_COMPLETE);
    EXPECT_FALSE(game->continue_from.has_value());
    key(SDLK_SPACE);
    frame();
    ASSERT_EQ(game->state, GameState::MENU);
    EXPECT_EQ(game->ui_renderer->continue_offer, 0);
}

TEST_F(ContinueGame, AContinuedGameLeftBeforeFinishingALevelOffersTheSameLevelAgain) {
    play_and_leave(3, 1);
    ASSERT_EQ(game->continue_from, 4);
    key(SDLK_c);
    frame();
    ASSERT_EQ(game->level_manager.get_level_info().level, 4);
    answer_by_keyboard(true);
    key(SDLK_ESCAPE);
    frame();
    EXPECT_EQ(game->continue_from, 4);
    // A game opened and left before its first answer leaves the offer as it was.
    key(SDLK_c);
    frame();
    ASSERT_EQ(game->state, GameState::PLAYING);
    key(SDLK_ESCAPE);
    frame();
    EXPECT_EQ(game->continue_from, 4);
    EXPECT_EQ(log_rows().size(), 3U);
}

}  // namespace
}  // namespace salim::testing
