// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web_overlay/focus_report.h"

#include <string>
#include <vector>

#include "tests/web_overlay/overlay_harness.h"

namespace salim::testing {
namespace {

class FocusReportTest : public OverlayHarness {
  protected:
    // Runs frames, the first with the queued input, until the state is no longer `until` (one
    // frame when it is absent), and gives what the page would have been told after each.
    std::vector<int> frames_until_not(std::optional<GameState> until = std::nullopt) {
        std::vector<int> told;
        do {
            if (game->waiting_for_next()) {
                key(SDLK_SPACE);
            }
            frame();
            if (const std::optional<int> index = report.after_frame(*game)) {
                told.push_back(*index);
            }
        } while (until && game->state == *until);
        return told;
    }

    FocusReport report;
};

TEST_F(FocusReportTest, ThePageIsToldEachNewFocusAndQuestionOnceAndMinusOneWhenPlayIsLeft) {
    struct Step {
        const char* what;
        std::vector<SDL_Keycode> keys;
        const char* action;                     // a page action, or null
        std::optional<GameState> run_out_from;  // frames run until this state is left
        std::vector<int> told;
    };
    const Step steps[] = {
        {"the title screen shows no focus", {}, nullptr, std::nullopt, {}},
        {"the guide neither", {SDLK_i, SDLK_DOWN, SDLK_ESCAPE}, nullptr, std::nullopt, {}},
        {"the first question, its first answer", {}, "start", std::nullopt, {0}},
        {"a still frame tells nothing", {}, nullptr, std::nullopt, {}},
        {"an arrow", {SDLK_RIGHT}, nullptr, std::nullopt, {1}},
        {"only the frame's end counts", {SDLK_DOWN, SDLK_LEFT}, nullptr, std::nullopt, {2}},
        {"moves that come back tell nothing", {SDLK_RIGHT, SDLK_LEFT}, nullptr, std::nullopt, {}},
        {"an answer keeps its focus through the message, the next question starts at 0",
         {SDLK_SPACE},
         nullptr,
         GameState::FEEDBACK,
         {0}},
        {"a new question with the focus on the same answer is told too",
         {SDLK_SPACE},
         nullptr,
         GameState::FEEDBACK,
         {0}},
        {"leaving the game", {SDLK_ESCAPE}, nullptr, std::nullopt, {-1}},
        {"once", {SDLK_i, SDLK_ESCAPE}, nullptr, std::nullopt, {}},
        {"a new game", {SDLK_SPACE}, nullptr, std::nullopt, {0}},
        {"left and started again in one frame: a new question",
         {SDLK_ESCAPE, SDLK_SPACE},
         nullptr,
         std::nullopt,
         {0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        for (const SDL_Keycode k : step.keys) {
            key(k);
        }
        if (step.action != nullptr) {
            page_action(std::string(step.action));
        }
        EXPECT_EQ(frames_until_not(step.run_out_from), step.told);
    }
}

TEST_F(FocusReportTest, TheLevelCompleteScreenHidesTheFocusAndTheNextLevelShowsItAgain) {
    start_from_page();
    EXPECT_EQ(report.after_frame(*game), 0);
    std::vector<int> told;
    for (int i = 0; i < TRIALS_PER_LEVEL; ++i) {
        key(SDLK_DOWN);
        told.push_back(frames_until_not().at(0));
        key(SDLK_SPACE);
        for (const int index : frames_until_not(GameState::FEEDBACK)) {
            told.push_back(index);
        }
    }
    ASSERT_EQ(game->state, GameState::LEVEL_COMPLETE);
    EXPECT_EQ(told, (std::vector<int>{2, 0, 2, 0, 2, 0, 2, -1}));
    page_action(std::string("next"));
    EXPECT_EQ(frames_until_not(), std::vector<int>{0});
}

}  // namespace
}  // namespace salim::testing
