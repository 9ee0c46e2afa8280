// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
        // An answer only while a question waits for one, and only in its one form.
        {"answer:0", GameState::MENU},
        {"answer:1", GameState::FEEDBACK},
        {"answer:2", GameState::LEVEL_COMPLETE},
        {"answer:3", GameState::GAME_COMPLETE},
        {"answer:0", GameState::LICENSE},
        {"answer:-1", GameState::PLAYING},
        {"answer:4", GameState::PLAYING},
        {"answer:9", GameState::PLAYING},
        {"answer:01", GameState::PLAYING},
        {"answer:x", GameState::PLAYING},
        {"answer:", GameState::PLAYING},
        {"answer", GameState::PLAYING},
        {"Answer:1", GameState::PLAYING},
        {"answer:1 ", GameState::PLAYING},
        {" answer:1", GameState::PLAYING},
        {"answer: 1", GameState::PLAYING},
        {"answer:+1", GameState::PLAYING},
        {"answer:1.0", GameState::PLAYING},
        {"answer:1:2", GameState::PLAYING},
        {"answer:１", GameState::PLAYING},
        {"answer1", GameState::PLAYING},
    };
    // An open session at level 1, so that a wrongly accepted action would show, and past the
    // double-click time, so that a wrongly accepted answer would count.
    key(SDLK_SPACE);
    frame();
    wait_ms(DOUBLE_CLICK_MS);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action.value_or("(absent)") + " in " + std::string(state_value(c.state)));
        game->state = c.state;
        game->license_scroll_offset = 2;
        _handle_action(*game, c.action, overlay().bridge);
        EXPECT_EQ(game->state, c.state);
        EXPECT_TRUE(game->session_active);
        EXPECT_EQ(game->level_manager.current_level, 0);
        EXPECT_EQ(game->license_scroll_offset, 2);
        EXPECT_EQ(game->total_trials, 0);
        EXPECT_EQ(ui().focus_calls, 0);
    }
    EXPECT_TRUE(log_rows().empty());
}

TEST_F(PageActions, AnswerNChoosesOptionNOfTheQuestionAndGivesTheCanvasItsFocus) {
    start_from_page();
    int right = 0;
    for (int option = 0; option < OPTION_COUNT; ++option) {
        SCOPED_TRACE("answer:" + std::to_string(option));
        ASSERT_EQ(game->state, GameState::PLAYING);
        wait_ms(DOUBLE_CLICK_MS);
        const bool is_right = option == correct_index();
        right += is_right ? 1 : 0;
        const int focus_calls = ui().focus_calls;
        page_action("answer:" + std::to_string(option));
        frame();
        EXPECT_EQ(game->state, GameState::FEEDBACK);
        EXPECT_EQ(game->total_trials, option + 1);
        EXPECT_EQ(game->total_score, right);
        EXPECT_EQ(last_payload()["toastText"],
                  is_right ? "맞았습니다." : "살림셈표를 한 번 더 살펴보세요.");
        EXPECT_EQ(ui().focus_calls, focus_calls + 1);
        frames_through_feedback();
    }
    EXPECT_EQ(game->state, GameState::LEVEL_COMPLETE);
}

TEST_F(PageActions, AnAnswerFromThePageIsTheSameAsAClickOnThatAnswer) {
    // Two games, each answering its first question wrongly and its second rightly and then left
    // with Escape: one by the page's answer buttons, one by clicks. Their messages, the frames
    // they last, the payloads and the rows must agree.
    struct Played {
        std::vector<std::string> toasts;  // the toast of each frame
        std::vector<std::string> row;     // the row without its times
    };
    const auto play = [this](bool by_page) {
        Played played;
        start_from_page();
        for (const bool right : {false, true}) {
            wait_ms(DOUBLE_CLICK_MS);
            const int option = right ? correct_index() : (correct_index() + 1) % OPTION_COUNT;
            if (by_page) {
                page_action("answer:" + std::to_string(option));
            } else {
                click(game->option_rects[static_cast<std::size_t>(option)].center());
            }
            do {
                if (game->waiting_for_next()) {
                    // The wrong answer's message waits: 다음 문제 on the page, a click anywhere.
                    if (by_page) {
                        page_action("next-question");
                    } else {
                        click({10, SCREEN_HEIGHT - 10});
                    }
                }
                frame();
                played.toasts.push_back(last_payload()["toastText"]);
            } while (game->state == GameState::FEEDBACK);
        }
        key(SDLK_ESCAPE);
        frame();
        std::vector<std::string> row = fields(log_rows().back());
        row.erase(row.begin() + 2, row.begin() + 5);  // started_at, ended_at, duration
        played.row = row;
        return played;
    };
    const Played by_page = play(true);
    const Played by_click = play(false);
    // Each message lasts its time and the frame that moves on; the wrong one's also the frame in
    // which it waits for the player.
    ASSERT_EQ(by_page.toasts.size(), 2U * std::min(FEEDBACK_DURATION, FPS) + 1U);
    EXPECT_EQ(by_page.toasts, by_click.toasts);
    EXPECT_EQ(by_page.row, by_click.row);
    EXPECT_EQ(by_page.row[4], "1");  // correct_actions
    EXPECT_EQ(by_page.row[5], "1");  // wrong_actions
}

// The page's answer buttons are presses too: a double click on 시작하기 or 다음 단계 whose
// second press lands on an answer button that appears under it answers nothing.
TEST_F(PageActions, AnAnswerWithinTheDoubleClickTimeOfTheQuestionIsDropped) {
    const struct {
        const char* name;
        const char* reach;  // the page action that shows the question
        std::uint64_t after_ms;
        bool taken;
    } cases[] = {
        {"start, at once", "start", 0, false},  {"start, 100 ms", "start", 100, false},
        {"start, 499 ms", "start", 499, false}, {"start, 500 ms", "start", 500, true},
        {"start, 600 ms", "start", 600, true},  {"next, at once", "next", 0, false},
        {"next, 499 ms", "next", 499, false},   {"next, 500 ms", "next", 500, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string_view(c.reach) == "next") {
            start_from_page();
            play_level_right();
            ASSERT_EQ(game->state, GameState::LEVEL_COMPLETE);
        }
        page_action(std::string(c.reach));
        frame();
        ASSERT_EQ(game->state, GameState::PLAYING);
        const int trials = game->total_trials;
        const int focus_calls = ui().focus_calls;
        clock_ms = game->question_shown_ms + c.after_ms;
        page_action(std::string("answer:0"));
        frame();
        EXPECT_EQ(game->state, c.taken ? GameState::FEEDBACK : GameState::PLAYING);
        EXPECT_EQ(game->total_trials, trials + (c.taken ? 1 : 0));
        EXPECT_EQ(ui().focus_calls, focus_calls + (c.taken ? 1 : 0));
        // Back to the title screen for the next case.
        key(SDLK_ESCAPE);
        frame();
        ASSERT_EQ(game->state, GameState::MENU);
    }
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
