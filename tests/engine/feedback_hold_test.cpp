// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The right/wrong message after an answer: a wrong answer's message, with the right answer named
// and both marks, stays until the player goes on; a right answer's goes by itself, as does a
// wrong one's when the player chose 틀려도 바로 넘어가기.
#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "content/review_texts.h"
#include "presentation/answer_marks.h"
#include "session_log/game_settings.h"
#include "tests/engine/game_harness.h"

namespace salim::testing {
namespace {

Color pixel(SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + x * surface->format->BytesPerPixel, sizeof(value));
    Color c;
    SDL_GetRGB(value, surface->format, &c.r, &c.g, &c.b);
    return c;
}

class FeedbackHold : public GameHarness {
  protected:
    // Starts a game and answers its first question, rightly or not.
    void answer_first(bool right) {
        key(SDLK_SPACE);
        frame();
        const int target = right ? correct_index() : (correct_index() + 1) % OPTION_COUNT;
        focus_option(target);
        key(SDLK_SPACE);
        frame();
        ASSERT_EQ(game->state, GameState::FEEDBACK);
    }

    // Frames run from the answer's frame until the next question shows, up to `limit`.
    int frames_until_next_question(int limit) {
        int frames = 0;
        while (game->state == GameState::FEEDBACK && frames < limit) {
            frame();
            ++frames;
        }
        return frames;
    }

    std::string last_feedback_call() const {
        std::string last;
        for (const std::string& call : renderer->calls) {
            if (call.starts_with("feedback:")) {
                last = call;
            }
        }
        return last;
    }
};

TEST_F(FeedbackHold, OnlyAWrongAnswerWithoutTheQuickPaceWaitsForThePlayer) {
    const struct {
        const char* name;
        bool right;
        bool quick;
        bool waits;
    } cases[] = {
        {"a right answer goes on after its time", true, false, false},
        {"a wrong answer waits", false, false, true},
        {"with the quick pace a wrong answer goes on after its time", false, true, false},
        {"with the quick pace a right answer goes on after its time", true, true, false},
    };
    // The message is drawn from the answer's frame on for FEEDBACK_DURATION - 1 frames; the
    // next question comes in the update of the frame after.
    constexpr int BY_ITSELF = FEEDBACK_DURATION - 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game->quick_after_wrong = c.quick;
        answer_first(c.right);
        // Five seconds and more after the answer.
        const int frames = frames_until_next_question(5 * FPS + FEEDBACK_DURATION);
        if (c.waits) {
            EXPECT_EQ(game->state, GameState::FEEDBACK);
            EXPECT_TRUE(game->waiting_for_next());
            ASSERT_TRUE(game->shown_answer_marks().has_value()) << "the marks stay";
            EXPECT_EQ(last_feedback_call(), "feedback:" + game->feedback_text);
            key(SDLK_SPACE);
            frame();
        } else {
            EXPECT_EQ(frames, BY_ITSELF);
        }
        EXPECT_EQ(game->state, GameState::PLAYING);
        EXPECT_EQ(game->level_manager.get_level_info().question, 2);
        EXPECT_FALSE(game->shown_answer_marks().has_value());
        key(SDLK_ESCAPE);
        frame();
    }
}

TEST_F(FeedbackHold, EachWayOfGoingOnWorksOnceTheMessageHasHadItsTime) {
    const struct {
        const char* name;
        void (*press)();
    } ways[] = {
        {"Space", [] { key(SDLK_SPACE); }},
        {"Return", [] { key(SDLK_RETURN); }},
        {"a click beside the answers",
         [] {
             click({5, 5});
         }},
        {"a touch",
         [] {
             SDL_Event event{};
             event.type = SDL_FINGERDOWN;
             event.tfinger.x = 0.5F;
             event.tfinger.y = 0.05F;
             push(event);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        answer_first(false);
        // Too soon: the message's own time is never cut short.
        for (int i = 0; i < FEEDBACK_DURATION - 2; ++i) {
            way.press();
            frame();
            ASSERT_EQ(game->state, GameState::FEEDBACK) << "frame " << i;
        }
        frame();
        ASSERT_TRUE(game->waiting_for_next());
        way.press();
        frame();
        EXPECT_EQ(game->state, GameState::PLAYING);
        key(SDLK_ESCAPE);
        frame();
    }
}

TEST_F(FeedbackHold, TheWaitingMessageNamesTheRightAnswerAndShowsTheNextButton) {
    answer_first(false);
    const Trial& trial = *game->level_manager.get_current_trial();
    EXPECT_EQ(right_answer_line(trial),
              "정답은 " + trial.options[static_cast<std::size_t>(trial.correct_index)] + "입니다");
    const Font& font = game->ui_renderer->font_medium;
    const TextSize text = font.size(right_answer_line(trial));
    const Rect alone =
        Rect::centered_at({SCREEN_WIDTH / 2, 16 + 96 / 2}, text.w, text.h).inflate(36, 20);
    SDL_Surface* s = game->screen;
    // While its time runs the box stands alone, with no button.
    EXPECT_EQ(pixel(s, alone.x + 1, alone.centery()), COLORS.ERROR);
    EXPECT_EQ(pixel(s, alone.right() + 21, alone.centery()), COLORS.WHITE);
    frames_until_next_question(FEEDBACK_DURATION);
    ASSERT_TRUE(game->waiting_for_next());
    // Waiting, the box moves left to make room for 다음 문제 beside it, outlined in the header's
    // colour, both centred together on the bar.
    const int button_w = font.size(REVIEW_NEXT).w + 2 * 28;
    const Rect box{alone.x - (button_w + 20) / 2, alone.y, alone.w, alone.h};
    const Rect button{box.right() + 20, box.y, button_w, box.h};
    EXPECT_EQ(pixel(s, box.x + 1, box.centery()), COLORS.ERROR);
    EXPECT_EQ(pixel(s, button.x + 1, button.centery()), COLORS.HEADER);
    EXPECT_EQ(pixel(s, button.right() - 2, button.centery()), COLORS.HEADER);
    EXPECT_EQ(pixel(s, box.right() + 10, box.centery()), COLORS.WHITE) << "the gap";
    EXPECT_EQ(game->ui_renderer->feedback_area(game->feedback_text, game->feedback_color,
                                               game->_feedback_extra()),
              (Rect{box.x, box.y, button.right() - box.x, box.h}));
}

TEST_F(FeedbackHold, EscapeFromAWaitingMessageLeavesTheGameAndANewGameDoesNotWait) {
    answer_first(false);
    frames_until_next_question(FEEDBACK_DURATION);
    ASSERT_TRUE(game->waiting_for_next());
    key(SDLK_ESCAPE);
    frame();
    EXPECT_EQ(game->state, GameState::MENU);
    EXPECT_FALSE(game->waiting_for_next());
    key(SDLK_SPACE);
    frame();
    EXPECT_EQ(game->state, GameState::PLAYING);
    EXPECT_FALSE(game->feedback_shown());
}

TEST_F(FeedbackHold, TheTitlesKeyNTurnsTheQuickPaceOnAndOffAndTheLogFolderKeepsIt) {
    frame();
    EXPECT_FALSE(game->quick_after_wrong) << "never the default";
    key(SDLK_n);
    frame();
    EXPECT_TRUE(game->quick_after_wrong);
    const std::filesystem::path folder = log_dir / "session_logs";
    EXPECT_TRUE(read_settings(folder).quick_after_wrong);
    // A game started after that, and after a session has ended, keeps the quick pace.
    key(SDLK_SPACE);
    frame();
    key(SDLK_ESCAPE);
    frame();
    EXPECT_TRUE(game->quick_after_wrong);
    // N during play answers nothing and changes nothing.
    key(SDLK_SPACE);
    frame();
    key(SDLK_n);
    frame();
    EXPECT_TRUE(game->quick_after_wrong);
    key(SDLK_ESCAPE);
    frame();
    key(SDLK_n);
    frame();
    EXPECT_FALSE(game->quick_after_wrong);
    EXPECT_FALSE(read_settings(folder).quick_after_wrong);
    // The browser's page keeps its own setting: N on its title does nothing.
    game->web_platform = true;
    key(SDLK_n);
    frame();
    EXPECT_FALSE(game->quick_after_wrong);
    game->web_platform = false;
}

}  // namespace
}  // namespace salim::testing
