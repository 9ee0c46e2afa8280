// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <optional>
#include <string>

#include "tests/web_overlay/overlay_harness.h"

namespace salim::testing {
namespace {

using PageActions = OverlayHarness;

TEST_F(PageActions, StartOpensASessionAtLevelOneWithCleanTotalsAndNoMessage) {
    // Leave a game during its feedback message, so that the timer is still running.
    key(SDLK_SPACE);
    frame();
    key(SDLK_SPACE);
    frame();
    ASSERT_EQ(game->state, GameState::FEEDBACK);
    key(SDLK_ESCAPE);
    frame();
    ASSERT_EQ(game->state, GameState::MENU);
    ASSERT_GT(game->feedback_timer, 0);
    ASSERT_EQ(game->total_trials, 1);
    game->license_scroll_offset = 5;
    game->summary_lines = {"이번 단계 점수 1 / 4"};

    page_action(std::string("start"));
    frame();

    EXPECT_EQ(game->state, GameState::PLAYING);
    EXPECT_TRUE(game->session_active);
    EXPECT_EQ(game->level_manager.current_level, 0);
    EXPECT_EQ(game->level_manager.current_trial_index, 0);
    EXPECT_EQ(game->total_score, 0);
    EXPECT_EQ(game->total_trials, 0);
    EXPECT_EQ(game->license_scroll_offset, 0);
    EXPECT_TRUE(game->summary_lines.empty());
    EXPECT_EQ(game->feedback_timer, 0);
    EXPECT_EQ(game->feedback_text, "");
    EXPECT_EQ(last_payload()["toastText"], "");
    EXPECT_EQ(last_payload()["leftLines"][0], "단계 1");
    EXPECT_EQ(ui().focus_calls, 1);
    // The abandoned game wrote its row; the new one is still open.
    EXPECT_EQ(log_rows().size(), 1U);
}

TEST_F(PageActions, ASecondStartInPlayDoesNothingAndAsksForNoFocus) {
    start_from_page();
    const Trial first = *game->level_manager.get_current_trial();
    page_action(std::string("start"));
    frame();
    EXPECT_EQ(game->state, GameState::PLAYING);
    EXPECT_EQ(game->level_manager.get_current_trial()->prompt, first.prompt);
    EXPECT_EQ(game->level_manager.get_current_trial()->options, first.options);
    EXPECT_EQ(ui().focus_calls, 1);
    EXPECT_TRUE(ui().actions.empty());
}

TEST_F(PageActions, ActionsThatTheStateDoesNotAcceptChangeNothing) {
    const struct {
        std::optional<std::string> action;
        GameState state;
    } cases[] = {
        {"start", GameState::PLAYING},
        {"start", GameState::FEEDBACK},
        {"start", GameState::LEVEL_COMPLETE},
        {"start", GameState::GAME_COMPLETE},
        {"start", GameState::LICENSE},
        {"next", GameState::MENU},
        {"next", GameState::PLAYING},
        {"next", GameState::FEEDBACK},
        {"next", GameState::GAME_COMPLETE},
        {"next", GameState::LICENSE},
        {"menu", GameState::MENU},
        {"menu", GameState::PLAYING},
        {"menu", GameState::FEEDBACK},
        {std::nullopt, GameState::MENU},
        {"", GameState::MENU},
        {"START", GameState::MENU},
        {"start ", GameState::MENU},
        {"Next", GameState::LEVEL_COMPLETE},
        {"true", GameState::LEVEL_COMPLETE},
        {"[object Object]", GameState::LICENSE},
        {"메인으로", GameState::GAME_COMPLETE},
    };
    // An open session at level 1, so that a wrongly accepted action would show.
    key(SDLK_SPACE);
    frame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action.value_or("(absent)") + " in " + std::string(state_value(c.state)));
        game->state = c.state;
        game->license_scroll_offset = 2;
        _handle_action(*game, c.action, overlay().bridge);
        EXPECT_EQ(game->state, c.state);
        EXPECT_TRUE(game->session_active);
        EXPECT_EQ(game->level_manager.current_level, 0);
        EXPECT_EQ(game->license_scroll_offset, 2);
        EXPECT_EQ(ui().focus_calls, 0);
    }
    EXPECT_TRUE(log_rows().empty());
}

TEST_F(PageActions, NextOnALevelCompleteScreenStartsTheNextLevelInTheSameSession) {
    start_from_page();
    play_level_right();
    ASSERT_EQ(game->state, GameState::LEVEL_COMPLETE);
    page_action(std::string("next"));
    frame();
    EXPECT_EQ(game->state, GameState::PLAYING);
    EXPECT_EQ(game->level_manager.current_level, 1);
    EXPECT_TRUE(game->session_active);
    EXPECT_EQ(game->total_score, 4);
    EXPECT_EQ(last_payload()["leftLines"][0], "단계 2");
    EXPECT_EQ(ui().focus_calls, 2);
    EXPECT_TRUE(log_rows().empty());
}

TEST_F(PageActions, MenuFromALevelCompleteScreenWritesOneStoppedRow) {
    start_from_page();
    play_level_right();
    ASSERT_EQ(game->state, GameState::LEVEL_COMPLETE);
    page_action(std::string("menu"));
    frame();
    EXPECT_EQ(game->state, GameState::MENU);
    EXPECT_FALSE(game->session_active);
    EXPECT_TRUE(game->summary_lines.empty());
    EXPECT_EQ(ui().states.back(), MENU_PAYLOAD);
    EXPECT_EQ(ui().focus_calls, 2);
    const auto rows = log_rows();
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(fields(rows[0])[1], "stopped");
}

TEST_F(PageActions, MenuFromTheGameCompleteScreenWritesNothingMore) {
    reach_game_complete();
    ASSERT_EQ(log_rows().size(), 1U);
    page_action(std::string("menu"));
    frame();
    EXPECT_EQ(game->state, GameState::MENU);
    const auto rows = log_rows();
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(fields(rows[0])[1], "completed");

    // A new game counts only its own answers.
    start_from_page();
    EXPECT_EQ(game->total_score, 0);
    EXPECT_EQ(game->total_trials, 0);
    EXPECT_EQ(game->level_manager.current_level, 0);
}

TEST_F(PageActions, MenuFromTheGuideWritesNothingAndRewindsIt) {
    key(SDLK_i);
    frame();
    const std::size_t handed = ui().states.size();
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -3;
    push(wheel);
    frame();
    ASSERT_EQ(game->license_scroll_offset, 3);
    // Scrolling changes nothing that the page shows.
    EXPECT_EQ(ui().states.size(), handed);

    page_action(std::string("menu"));
    frame();
    EXPECT_EQ(game->state, GameState::MENU);
    EXPECT_EQ(game->license_scroll_offset, 0);
    EXPECT_EQ(ui().focus_calls, 1);
    EXPECT_FALSE(std::filesystem::exists(log_file()));
}

TEST_F(PageActions, TwoQueuedActionsRunInTwoFramesEachAgainstItsOwnState) {
    key(SDLK_i);
    frame();
    page_action(std::string("menu"));
    page_action(std::string("start"));
    frame();
    EXPECT_EQ(game->state, GameState::MENU);
    EXPECT_EQ(ui().actions.size(), 1U);
    frame();
    EXPECT_EQ(game->state, GameState::PLAYING);
    EXPECT_EQ(ui().focus_calls, 2);
}

TEST_F(PageActions, SpaceAndNextInOneFrameAdvanceOneLevel) {
    start_from_page();
    play_level_right();
    ASSERT_EQ(game->state, GameState::LEVEL_COMPLETE);
    key(SDLK_SPACE);
    page_action(std::string("next"));
    frame();
    EXPECT_EQ(game->state, GameState::PLAYING);
    EXPECT_EQ(game->level_manager.current_level, 1);
    // The page's "next" found the next level already running and was dropped.
    EXPECT_TRUE(ui().actions.empty());
    EXPECT_EQ(ui().focus_calls, 1);
}

}  // namespace
}  // namespace salim::testing
