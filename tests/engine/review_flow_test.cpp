// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A wrong answer that teaches: the right answer marked during the message, the review of the
// wrong answers after a level or a game, and the focus ring that a touch hides.
#include <algorithm>
#include <string>
#include <vector>

#include "content/review_texts.h"
#include "content/speech_text.h"
#include "presentation/answer_marks.h"
#include "tests/engine/game_harness.h"
#include "tests/presentation/surface_probe.h"

namespace salim::testing {
namespace {

class ReviewFlow : public GameHarness {
  protected:
    // A point inside an answer button, clear of its label, its border and its badge.
    Color inside(int option) const {
        const Rect r = game->option_rects[static_cast<std::size_t>(option)];
        return pixel_at(game->screen, r.x + 16, r.y + r.h - 16);
    }

    void start() {
        key(SDLK_SPACE);
        frame();
        ASSERT_EQ(game->state, GameState::PLAYING);
    }

    // Answers wrongly by keyboard with the option after the right one, and leaves the message
    // showing.
    int answer_wrong_and_stay() {
        const int chosen = (correct_index() + 1) % 4;
        focus_option(chosen);
        key(SDLK_SPACE);
        frame();
        return chosen;
    }

    // Plays the current level: the questions whose number (from 1) is in `wrong` wrongly.
    void play_level(const std::vector<int>& wrong) {
        for (int q = 1; q <= TRIALS_PER_LEVEL; ++q) {
            ASSERT_EQ(game->state, GameState::PLAYING);
            answer_by_keyboard(std::find(wrong.begin(), wrong.end(), q) == wrong.end());
        }
    }

    std::string last_call() const { return renderer->calls.back(); }
};

TEST_F(ReviewFlow, AWrongAnswerMarksTheRightOneAndTheChoiceWhileTheMessageShows) {
    start();
    const int right = correct_index();
    const int chosen = answer_wrong_and_stay();
    ASSERT_EQ(game->state, GameState::FEEDBACK);
    ASSERT_TRUE(game->shown_answer_marks().has_value());
    EXPECT_EQ(game->shown_answer_marks()->correct, right);
    EXPECT_EQ(game->shown_answer_marks()->chosen, chosen);
    for (int option = 0; option < 4; ++option) {
        const Color expected = option == right    ? RIGHT_ANSWER_FILL
                               : option == chosen ? CHOSEN_ANSWER_FILL
                                                  : COLORS.WHITE;
        EXPECT_EQ(inside(option), expected) << option;
    }
    // The badge "정답" sits over the right button's top edge in the right answer's green.
    const Rect r = game->option_rects[static_cast<std::size_t>(right)];
    const Rect badge = answer_badge_rect(r, game->ui_renderer->font_small, REVIEW_CORRECT, true);
    EXPECT_EQ(pixel_at(game->screen, badge.x + badge.h / 2, badge.centery()), COLORS.SUCCESS);
    EXPECT_LT(badge.y, r.y);
    EXPECT_GT(badge.bottom(), r.y);

    // The next question comes unmarked.
    frames_through_feedback();
    EXPECT_FALSE(game->shown_answer_marks().has_value());
    for (int option = 0; option < 4; ++option) {
        EXPECT_EQ(inside(option), COLORS.WHITE) << option;
    }
}

TEST_F(ReviewFlow, ARightAnswerMarksNothing) {
    start();
    focus_option(correct_index());
    key(SDLK_SPACE);
    frame();
    ASSERT_EQ(game->state, GameState::FEEDBACK);
    EXPECT_FALSE(game->shown_answer_marks().has_value());
    for (int option = 0; option < 4; ++option) {
        EXPECT_EQ(inside(option), COLORS.WHITE) << option;
    }
}

TEST_F(ReviewFlow, MarksOfAnAbandonedAnswerNeverShowOnTheNextGame) {
    start();
    answer_wrong_and_stay();
    key(SDLK_ESCAPE);
    frame();
    ASSERT_EQ(game->state, GameState::MENU);
    ASSERT_GT(game->feedback_timer, 0);
    key(SDLK_SPACE);
    frame();
    ASSERT_EQ(game->state, GameState::PLAYING);
    // The old message still counts down over the new question, as ever, but marks nothing.
    EXPECT_GT(game->feedback_timer, 0);
    EXPECT_FALSE(game->shown_answer_marks().has_value());
    for (int option = 0; option < 4; ++option) {
        EXPECT_EQ(inside(option), COLORS.WHITE) << option;
    }
}

TEST_F(ReviewFlow, ReadAloudAfterAWrongAnswerSaysWhichAnswerWasRight) {
    start();
    const Trial trial = *game->level_manager.get_current_trial();
    EXPECT_EQ(game->_speech_lines(), speech_lines(trial));
    answer_wrong_and_stay();
    const std::vector<std::string> lines = game->_speech_lines();
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0], "살림셈표를 한 번 더 살펴보세요.");
    EXPECT_EQ(lines[1], right_answer_sentence(trial));
    EXPECT_NE(lines[1].find("정답은 "), std::string::npos);
}

TEST_F(ReviewFlow, TheLevelsWrongAnswersAreReviewedOneAtATimeAndLeftByKeys) {
    start();
    play_level({2, 4});
    ASSERT_EQ(game->state, GameState::LEVEL_COMPLETE);
    frame();
    EXPECT_EQ(game->ui_renderer->review_offer, 2);

    key(SDLK_t);
    frame();
    ASSERT_TRUE(game->mistake_review.is_open());
    EXPECT_EQ(last_call(), "review:1/2:1-2");
    key(SDLK_RIGHT);
    frame();
    EXPECT_EQ(last_call(), "review:2/2:1-4");
    key(SDLK_LEFT);
    frame();
    EXPECT_EQ(last_call(), "review:1/2:1-2");
    // Escape leaves the review for the screen it came from; the session stays open.
    key(SDLK_ESCAPE);
    frame();
    EXPECT_FALSE(game->mistake_review.is_open());
    EXPECT_EQ(game->state, GameState::LEVEL_COMPLETE);
    EXPECT_EQ(last_call(), "level_complete:이번 단계 점수 2 / 4");
    EXPECT_TRUE(game->session_active);

    // Space goes through the review and past its last answer back to the screen.
    key(SDLK_t);
    frame();
    key(SDLK_SPACE);
    frame();
    EXPECT_EQ(last_call(), "review:2/2:1-4");
    key(SDLK_SPACE);
    frame();
    EXPECT_FALSE(game->mistake_review.is_open());
    EXPECT_EQ(game->state, GameState::LEVEL_COMPLETE);
    // And there, as ever, Space goes on to the next level.
    key(SDLK_SPACE);
    frame();
    EXPECT_EQ(game->state, GameState::PLAYING);
    EXPECT_EQ(game->level_manager.current_level, 1);
    EXPECT_TRUE(game->mistake_review.mistakes(MistakeReview::Scope::LEVEL).empty());
    EXPECT_EQ(game->mistake_review.mistakes(MistakeReview::Scope::GAME).size(), 2U);
}

TEST_F(ReviewFlow, APressGoesThroughTheReviewWithoutLeavingTheScreen) {
    start();
    play_level({1});
    ASSERT_EQ(game->state, GameState::LEVEL_COMPLETE);
    key(SDLK_t);
    frame();
    ASSERT_TRUE(game->mistake_review.is_open());
    click({10, 10});
    frame();
    EXPECT_FALSE(game->mistake_review.is_open());
    EXPECT_EQ(game->state, GameState::LEVEL_COMPLETE);
    EXPECT_EQ(game->level_manager.current_level, 0);
}

TEST_F(ReviewFlow, ALevelWithoutWrongAnswersOffersNoReview) {
    start();
    play_level({});
    ASSERT_EQ(game->state, GameState::LEVEL_COMPLETE);
    frame();
    EXPECT_EQ(game->ui_renderer->review_offer, 0);
    key(SDLK_t);
    frame();
    EXPECT_FALSE(game->mistake_review.is_open());
    EXPECT_EQ(last_call(), "level_complete:이번 단계 점수 4 / 4");
}

TEST_F(ReviewFlow, TheReviewShowsTheLedgerBothAnswersAndReadsThemAloud) {
    start();
    const Trial trial = *game->level_manager.get_current_trial();
    const int chosen = (trial.correct_index + 1) % 4;
    answer_by_keyboard(false);
    for (int i = 1; i < TRIALS_PER_LEVEL; ++i) {
        answer_by_keyboard(true);
    }
    ASSERT_EQ(game->state, GameState::LEVEL_COMPLETE);
    key(SDLK_t);
    frame();
    const Mistake* shown = game->mistake_review.current();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->trial, trial);
    EXPECT_EQ(shown->chosen_index, chosen);
    const ReviewView view = review_view(trial, chosen, 1, 1, 1, 1);
    EXPECT_EQ(view.chosen, trial.options[static_cast<std::size_t>(chosen)]);
    EXPECT_EQ(view.correct, trial.answer);
    EXPECT_EQ(game->_speech_lines(), review_speech_lines(view));
}

TEST_F(ReviewFlow, TheGameCompleteScreenReviewsTheWholeGamesWrongAnswers) {
    start();
    for (int level = 0; level < TOTAL_LEVELS; ++level) {
        play_level(level % 5 == 0 ? std::vector<int>{3} : std::vector<int>{});
        if (game->state == GameState::LEVEL_COMPLETE) {
            key(SDLK_SPACE);
            frame();
        }
    }
    ASSERT_EQ(game->state, GameState::GAME_COMPLETE);
    frame();
    EXPECT_EQ(game->ui_renderer->review_offer, 4);
    key(SDLK_t);
    frame();
    EXPECT_EQ(last_call(), "review:1/4:1-3");
    for (const char* expected : {"review:2/4:6-3", "review:3/4:11-3", "review:4/4:16-3"}) {
        key(SDLK_RIGHT);
        frame();
        EXPECT_EQ(last_call(), expected);
    }
    key(SDLK_RETURN);
    frame();
    EXPECT_EQ(game->state, GameState::GAME_COMPLETE);
    key(SDLK_RETURN);
    frame();
    EXPECT_EQ(game->state, GameState::MENU);

    // A new game has no wrong answers of the last one to review.
    key(SDLK_SPACE);
    frame();
    EXPECT_TRUE(game->mistake_review.mistakes(MistakeReview::Scope::GAME).empty());
}

TEST_F(ReviewFlow, ATouchHidesTheFocusRingUntilAKeyIsPressedAndKeepsTheFocus) {
    start();
    key(SDLK_RIGHT);
    frame();
    ASSERT_EQ(game->keyboard_focus_index, 1);
    const Rect focused = game->option_rects[1];
    EXPECT_EQ(pixel_at(game->screen, focused.x - 4, focused.centery()), COLORS.ACCENT);

    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.x = 0.01F;  // on no answer
    touch.tfinger.y = 0.01F;
    push(touch);
    frame();
    EXPECT_TRUE(game->keyboard_ring_hidden);
    EXPECT_EQ(game->keyboard_focus_index, 1);
    EXPECT_EQ(pixel_at(game->screen, focused.x - 4, focused.centery()), COLORS.BACKGROUND);

    key(SDLK_DOWN);
    frame();
    EXPECT_FALSE(game->keyboard_ring_hidden);
    EXPECT_EQ(game->keyboard_focus_index, 3);
    const Rect now = game->option_rects[3];
    EXPECT_EQ(pixel_at(game->screen, now.x - 4, now.centery()), COLORS.ACCENT);
}

}  // namespace
}  // namespace salim::testing
