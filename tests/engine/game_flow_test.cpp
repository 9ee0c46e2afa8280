// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <algorithm>
#include <cstdint>

#include "content/speech_text.h"
#include "tests/engine/game_harness.h"

namespace salim::testing {
namespace {

using GameFlow = GameHarness;

TEST_F(GameFlow, GameValuesAreInForceDuringConstruction) {
    EXPECT_STREQ(SDL_GetWindowTitle(game->window.get()), "살림셈표");
    EXPECT_EQ(game->session_logger.game_key, "torvek_68_salimsem");
    EXPECT_EQ(game->state, GameState::MENU);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(game->window.get(), &w, &h);
    EXPECT_EQ(w, SCREEN_WIDTH);
    EXPECT_EQ(h, SCREEN_HEIGHT);
}

TEST_F(GameFlow, AWholeGameAnsweredRightEndsWithEightyOfEightyAndOneCompletedRow) {
    key(SDLK_SPACE);
    frame();
    ASSERT_EQ(game->state, GameState::PLAYING);
    for (int level = 0; level < TOTAL_LEVELS; ++level) {
        ASSERT_EQ(game->level_manager.current_level, level);
        for (int trial = 0; trial < TRIALS_PER_LEVEL; ++trial) {
            ASSERT_EQ(game->state, GameState::PLAYING);
            answer_by_keyboard(true);
        }
        if (level + 1 < TOTAL_LEVELS) {
            ASSERT_EQ(game->state, GameState::LEVEL_COMPLETE);
            EXPECT_EQ(game->summary_lines, std::vector<std::string>{"이번 단계 점수 4 / 4"});
            EXPECT_TRUE(game->session_active);
            key(SDLK_RETURN);
            frame();
        }
    }
    ASSERT_EQ(game->state, GameState::GAME_COMPLETE);
    EXPECT_EQ(renderer->calls.back(), "game_complete:전체 점수 80 / 80");
    EXPECT_FALSE(game->session_active);

    const auto rows = log_rows();
    ASSERT_EQ(rows.size(), 1u);
    const auto f = fields(rows[0]);
    ASSERT_EQ(f.size(), 12u);
    EXPECT_EQ(f[0], "torvek_68_salimsem");
    EXPECT_EQ(f[1], "completed");
    EXPECT_EQ(f[7], "80");   // correct_actions
    EXPECT_EQ(f[8], "0");    // wrong_actions
    EXPECT_EQ(f[11], "80");  // score

    // Closing the window now writes no second row.
    quit();
    EXPECT_FALSE(frame());
    EXPECT_EQ(log_rows().size(), 1u);
}

TEST_F(GameFlow, ALevelWithOneWrongAnswerShowsThreeOfFour) {
    key(SDLK_SPACE);
    frame();
    answer_by_keyboard(false);
    for (int i = 0; i < 3; ++i) {
        answer_by_keyboard(true);
    }
    ASSERT_EQ(game->state, GameState::LEVEL_COMPLETE);
    EXPECT_EQ(game->summary_lines, std::vector<std::string>{"이번 단계 점수 3 / 4"});
    EXPECT_EQ(game->total_score, 3);
    EXPECT_EQ(game->total_trials, 4);
}

TEST_F(GameFlow, FeedbackShowsSeventyOneFramesAndTheNextScreenComesInFrameNPlus71) {
    key(SDLK_SPACE);
    frame();
    renderer->calls.clear();
    focus_option(correct_index());
    key(SDLK_SPACE);
    int feedback_frames = 0;
    int frame_number = 0;  // frame N is 0
    int advanced_in = -1;
    bool drew_feedback = false;
    while (frame_number < 100) {
        frame();
        // The picture on the display after this frame (frame() holds it against the pixels).
        ASSERT_TRUE(game->shown_frame.has_value());
        feedback_frames += game->shown_frame->feedback.shown ? 1 : 0;
        drew_feedback = drew_feedback || std::any_of(renderer->calls.begin(), renderer->calls.end(),
                                                     [](const std::string& c) {
                                                         return c.rfind("feedback:", 0) == 0;
                                                     });
        renderer->calls.clear();
        if (advanced_in < 0 && game->state == GameState::PLAYING) {
            advanced_in = frame_number;
        }
        ++frame_number;
    }
    EXPECT_TRUE(drew_feedback);
    EXPECT_EQ(feedback_frames, 71);
    EXPECT_EQ(advanced_in, 71);
    EXPECT_EQ(game->level_manager.get_level_info().question, 2);
}

TEST_F(GameFlow, TwoAnswersInOneFrameCountOnce) {
    key(SDLK_SPACE);
    frame();
    wait_ms(DOUBLE_CLICK_MS);
    click(game->option_rects[2].center());
    key(SDLK_SPACE);
    frame();
    EXPECT_EQ(game->state, GameState::FEEDBACK);
    EXPECT_EQ(game->total_trials, 1);
}

TEST_F(GameFlow, OnlyThePrimaryMouseButtonAnswers) {
    key(SDLK_SPACE);
    frame();
    wait_ms(DOUBLE_CLICK_MS);
    for (Uint8 button : {Uint8{SDL_BUTTON_MIDDLE}, Uint8{SDL_BUTTON_RIGHT}, Uint8{4}, Uint8{5}}) {
        click(game->option_rects[0].center(), button);
    }
    click({game->option_rects[0].right() + 5, game->option_rects[0].centery()});  // the gap
    frame();
    EXPECT_EQ(game->state, GameState::PLAYING);
    EXPECT_EQ(game->total_trials, 0);
    click(game->option_rects[3].center());
    frame();
    EXPECT_EQ(game->state, GameState::FEEDBACK);
    EXPECT_EQ(game->total_trials, 1);
}

TEST_F(GameFlow, EscapeDuringFeedbackStopsTheSessionAndTheTimerRunsOutHarmlessly) {
    key(SDLK_SPACE);
    frame();
    key(SDLK_SPACE);
    frame();
    ASSERT_EQ(game->state, GameState::FEEDBACK);
    key(SDLK_ESCAPE);
    frame();
    EXPECT_EQ(game->state, GameState::MENU);
    EXPECT_FALSE(game->session_active);
    for (int i = 0; i < 100; ++i) {
        frame();
    }
    EXPECT_EQ(game->state, GameState::MENU);
    EXPECT_EQ(game->feedback_timer, 0);
    const auto rows = log_rows();
    ASSERT_EQ(rows.size(), 1u);
    const auto f = fields(rows[0]);
    EXPECT_EQ(f[1], "stopped");
    EXPECT_EQ(std::stoi(f[7]) + std::stoi(f[8]), 1);
}

TEST_F(GameFlow, AFeedbackLeftRunningIsStillDrawnOverANewGame) {
    key(SDLK_SPACE);
    frame();
    key(SDLK_SPACE);
    frame();
    key(SDLK_ESCAPE);
    frame();
    key(SDLK_SPACE);
    renderer->calls.clear();
    frame();
    ASSERT_EQ(game->state, GameState::PLAYING);
    EXPECT_EQ(game->total_trials, 0);
    EXPECT_GT(game->feedback_timer, 0);
    EXPECT_TRUE(std::any_of(renderer->calls.begin(), renderer->calls.end(),
                            [](const std::string& c) { return c.rfind("feedback:", 0) == 0; }));
}

TEST_F(GameFlow, KeysOutsideTheirStatesChangeNothing) {
    // Escape, arrows and Return on the title screen; I outside it; Escape on level complete.
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_LEFT, SDLK_DOWN, SDLK_KP_ENTER, SDLK_a}) {
        key(k);
    }
    frame();
    EXPECT_EQ(game->state, GameState::MENU);
    key(SDLK_SPACE);
    frame();
    key(SDLK_i);
    key(SDLK_KP_ENTER);
    frame();
    EXPECT_EQ(game->state, GameState::PLAYING);
    for (int i = 0; i < 4; ++i) {
        answer_by_keyboard(true);
    }
    ASSERT_EQ(game->state, GameState::LEVEL_COMPLETE);
    key(SDLK_ESCAPE);
    frame();
    EXPECT_EQ(game->state, GameState::LEVEL_COMPLETE);
    EXPECT_TRUE(game->session_active);
}

TEST_F(GameFlow, HeldKeysCountOnce) {
    key(SDLK_SPACE);
    frame();
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.sym = SDLK_SPACE;
    repeat.key.repeat = 1;
    push(repeat);
    frame();
    EXPECT_EQ(game->state, GameState::PLAYING);
    EXPECT_EQ(game->total_trials, 0);
}

TEST_F(GameFlow, TheGuideScrollsWithTheWheelAndNeverAboveTheTop) {
    key(SDLK_i);
    frame();
    ASSERT_EQ(game->state, GameState::LICENSE);
    auto wheel = [](int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.y = y;
        push(event);
    };
    wheel(-3);  // toward the player: down the text
    frame();
    EXPECT_EQ(game->license_scroll_offset, 3);
    wheel(1);
    frame();
    EXPECT_EQ(game->license_scroll_offset, 2);
    wheel(10);
    frame();
    EXPECT_EQ(game->license_scroll_offset, 0);
    wheel(-2);
    key(SDLK_ESCAPE);
    frame();
    EXPECT_EQ(game->state, GameState::MENU);
    key(SDLK_i);
    frame();
    EXPECT_EQ(game->license_scroll_offset, 2);  // kept between visits
    click({5, 5});
    frame();
    EXPECT_EQ(game->state, GameState::MENU);
}

TEST_F(GameFlow, TheGuideScrollsByArrowAndPageKeysAndNeverAboveTheTop) {
    key(SDLK_i);
    frame();
    ASSERT_EQ(game->state, GameState::LICENSE);
    const int page = game->ui_renderer->guide_page_lines();
    ASSERT_GE(page, 1);
    struct Step {
        SDL_Keycode key;
        int offset;
    };
    const Step steps[] = {
        {SDLK_DOWN, 1},        {SDLK_DOWN, 2},
        {SDLK_UP, 1},          {SDLK_UP, 0},
        {SDLK_UP, 0},  // never above the top
        {SDLK_PAGEDOWN, page}, {SDLK_PAGEDOWN, 2 * page},
        {SDLK_PAGEUP, page},   {SDLK_PAGEUP, 0},
        {SDLK_PAGEUP, 0},      {SDLK_LEFT, 0},  // other arrows do nothing here
    };
    for (const Step& s : steps) {
        key(s.key);
        frame();
        EXPECT_EQ(game->license_scroll_offset, s.offset) << SDL_GetKeyName(s.key);
        EXPECT_EQ(game->state, GameState::LICENSE);
    }
    // On the play screen the same arrows move the focus again.
    key(SDLK_ESCAPE);
    key(SDLK_SPACE);
    frame();
    ASSERT_EQ(game->state, GameState::PLAYING);
    key(SDLK_DOWN);
    frame();
    EXPECT_EQ(game->keyboard_focus_index, 2);
}

TEST_F(GameFlow, ATouchIsOnePress) {
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.x = 0.5F;
    touch.tfinger.y = 0.5F;
    push(touch);
    frame();
    ASSERT_EQ(game->state, GameState::PLAYING);
    const Rect& third = game->option_rects[2];
    touch.tfinger.x = static_cast<float>(third.centerx()) / static_cast<float>(SCREEN_WIDTH);
    touch.tfinger.y = static_cast<float>(third.centery()) / static_cast<float>(SCREEN_HEIGHT);
    wait_ms(DOUBLE_CLICK_MS);
    push(touch);
    frame();
    EXPECT_EQ(game->state, GameState::FEEDBACK);
    EXPECT_EQ(game->total_trials, 1);
}

// A press on an answer soon after a question is shown belongs to the double click or double tap
// that brought the question (on the title screen, on a level-complete screen) and is not taken;
// keys are. Each case reaches a new question one way, then presses its second answer a number
// of milliseconds after the question was shown.
enum class NewQuestion { FROM_TITLE, FROM_LEVEL_COMPLETE, AFTER_FEEDBACK };
enum class AnswerPress { MOUSE, FINGER, KEY };

struct DoublePressCase {
    const char* name;
    NewQuestion from;
    AnswerPress press;
    std::uint64_t after_ms;
    bool taken;
};

void PrintTo(const DoublePressCase& c, std::ostream* os) {
    *os << c.name;
}

class DoublePress : public GameHarness, public ::testing::WithParamInterface<DoublePressCase> {
  protected:
    // A press anywhere on a screen that has no answers: the first of a double click.
    void click_anywhere() { click({SCREEN_WIDTH / 4, SCREEN_HEIGHT * 3 / 4}); }

    void reach(NewQuestion from) {
        switch (from) {
            case NewQuestion::FROM_TITLE:
                click_anywhere();
                frame();
                break;
            case NewQuestion::FROM_LEVEL_COMPLETE:
                key(SDLK_SPACE);
                frame();
                for (int i = 0; i < TRIALS_PER_LEVEL; ++i) {
                    answer_by_keyboard(true);
                }
                ASSERT_EQ(game->state, GameState::LEVEL_COMPLETE);
                click_anywhere();
                frame();
                ASSERT_EQ(game->level_manager.current_level, 1);
                break;
            case NewQuestion::AFTER_FEEDBACK:
                key(SDLK_SPACE);
                frame();
                answer_by_keyboard(true);
                ASSERT_EQ(game->level_manager.current_trial_index, 1);
                break;
        }
        ASSERT_EQ(game->state, GameState::PLAYING);
    }

    // Presses the second answer, handled `after_ms` after the question was shown.
    void press_second_answer(AnswerPress press, std::uint64_t after_ms) {
        clock_ms = game->question_shown_ms + after_ms;
        const Point p = game->option_rects[1].center();
        SDL_Event event{};
        switch (press) {
            case AnswerPress::MOUSE:
                click(p);
                break;
            case AnswerPress::FINGER:
                event.type = SDL_FINGERDOWN;
                // The middle of the pixel, so that the fraction maps back onto it.
                event.tfinger.x = static_cast<float>((p.x + 0.5) / SCREEN_WIDTH);
                event.tfinger.y = static_cast<float>((p.y + 0.5) / SCREEN_HEIGHT);
                push(event);
                break;
            case AnswerPress::KEY:
                key(SDLK_RIGHT);
                key(SDLK_SPACE);
                break;
        }
        frame();
    }
};

TEST_P(DoublePress, AnAnswerPressedWithinTheDoubleClickTimeOfTheQuestionIsNotTaken) {
    const DoublePressCase& c = GetParam();
    reach(c.from);
    const int trials_before = game->total_trials;
    const int trial = game->level_manager.current_trial_index;
    const bool second_is_right = correct_index() == 1;

    press_second_answer(c.press, c.after_ms);
    if (c.taken) {
        EXPECT_EQ(game->state, GameState::FEEDBACK);
        EXPECT_EQ(game->total_trials, trials_before + 1);
        EXPECT_EQ(game->feedback_text,
                  second_is_right ? "맞았습니다." : "살림셈표를 한 번 더 살펴보세요.");
        return;
    }
    EXPECT_EQ(game->state, GameState::PLAYING);
    EXPECT_EQ(game->total_trials, trials_before);
    EXPECT_EQ(game->level_manager.current_trial_index, trial);
    // The question is not held back for good: once the time has passed, the same press answers.
    press_second_answer(c.press, DOUBLE_CLICK_MS);
    EXPECT_EQ(game->state, GameState::FEEDBACK);
    EXPECT_EQ(game->total_trials, trials_before + 1);
}

constexpr NewQuestion TITLE = NewQuestion::FROM_TITLE;
constexpr NewQuestion LEVEL = NewQuestion::FROM_LEVEL_COMPLETE;
constexpr NewQuestion NEXT = NewQuestion::AFTER_FEEDBACK;
constexpr AnswerPress MOUSE = AnswerPress::MOUSE;
constexpr AnswerPress FINGER = AnswerPress::FINGER;
constexpr AnswerPress KEY = AnswerPress::KEY;

INSTANTIATE_TEST_SUITE_P(
    Cases, DoublePress,
    ::testing::Values(DoublePressCase{"TitleMouseAtOnce", TITLE, MOUSE, 0, false},
                      DoublePressCase{"TitleMouse100", TITLE, MOUSE, 100, false},
                      DoublePressCase{"TitleMouse499", TITLE, MOUSE, 499, false},
                      DoublePressCase{"TitleMouse500", TITLE, MOUSE, 500, true},
                      DoublePressCase{"TitleMouse600", TITLE, MOUSE, 600, true},
                      DoublePressCase{"TitleFingerAtOnce", TITLE, FINGER, 0, false},
                      DoublePressCase{"TitleFinger499", TITLE, FINGER, 499, false},
                      DoublePressCase{"TitleFinger500", TITLE, FINGER, 500, true},
                      DoublePressCase{"TitleKeyAtOnce", TITLE, KEY, 0, true},
                      DoublePressCase{"LevelCompleteMouseAtOnce", LEVEL, MOUSE, 0, false},
                      DoublePressCase{"LevelCompleteMouse499", LEVEL, MOUSE, 499, false},
                      DoublePressCase{"LevelCompleteMouse500", LEVEL, MOUSE, 500, true},
                      DoublePressCase{"LevelCompleteFinger100", LEVEL, FINGER, 100, false},
                      DoublePressCase{"LevelCompleteFinger600", LEVEL, FINGER, 600, true},
                      DoublePressCase{"LevelCompleteKeyAtOnce", LEVEL, KEY, 0, true},
                      DoublePressCase{"AfterFeedbackMouse100", NEXT, MOUSE, 100, false},
                      DoublePressCase{"AfterFeedbackMouse500", NEXT, MOUSE, 500, true},
                      DoublePressCase{"AfterFeedbackFingerAtOnce", NEXT, FINGER, 0, false},
                      DoublePressCase{"AfterFeedbackFinger499", NEXT, FINGER, 499, false},
                      DoublePressCase{"AfterFeedbackFinger600", NEXT, FINGER, 600, true},
                      DoublePressCase{"AfterFeedbackKeyAtOnce", NEXT, KEY, 0, true}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(GameFlow, TheSecondClickOfADoubleClickOnTheTitleScreenAnswersNothing) {
    key(SDLK_SPACE);
    frame();
    const Point third = game->option_rects[2].center();
    key(SDLK_ESCAPE);
    frame();
    ASSERT_EQ(game->state, GameState::MENU);
    // Both presses of a double click in one frame, where the third answer will be: the second
    // finds the first question and is dropped.
    click(third);
    click(third);
    frame();
    ASSERT_TRUE(game->option_rects[2].collidepoint(third));
    EXPECT_EQ(game->state, GameState::PLAYING);
    EXPECT_EQ(game->total_trials, 0);
    // Frames pass as the player reads: 29 frames after the question (483 ms) a click is still
    // too soon, 30 frames after it (500 ms) it answers.
    for (int i = 0; i < 28; ++i) {
        frame();
    }
    click(third);
    frame();
    EXPECT_EQ(game->state, GameState::PLAYING);
    click(third);
    frame();
    EXPECT_EQ(game->state, GameState::FEEDBACK);
    EXPECT_EQ(game->total_trials, 1);
}

// A finger on the guide, given in line-heights from where the gesture starts.
struct FingerStep {
    Uint32 type;  // SDL_FINGERDOWN, SDL_FINGERMOTION or SDL_FINGERUP
    SDL_FingerID finger;
    double right;  // line-heights to the right of the start
    double down;   // line-heights below the start
};

struct GuideGesture {
    const char* name;
    std::vector<FingerStep> steps;
    int offset_after;
    GameState state_after;
};

void PrintTo(const GuideGesture& g, std::ostream* os) {
    *os << g.name;
}

class GuideTouch : public GameHarness, public ::testing::WithParamInterface<GuideGesture> {
  protected:
    // Sends one finger event at a place measured from the middle of the screen.
    void finger(const FingerStep& s) const {
        const int step = game->ui_renderer->guide_line_step();
        // From the middle pixel, a whole one.
        const int middle_x = game->screen->w / 2;
        const int middle_y = game->screen->h / 2;
        const double x = middle_x + s.right * step;
        const double y = middle_y + s.down * step;
        SDL_Event event{};
        event.type = s.type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = s.finger;
        // The middle of the pixel, so that the fraction maps back onto it.
        event.tfinger.x = static_cast<float>((x + 0.5) / game->screen->w);
        event.tfinger.y = static_cast<float>((y + 0.5) / game->screen->h);
        push(event);
    }
};

constexpr Uint32 DOWN = SDL_FINGERDOWN;
constexpr Uint32 MOVE = SDL_FINGERMOTION;
constexpr Uint32 UP = SDL_FINGERUP;

TEST_P(GuideTouch, ScrollsALinePerLineHeightDraggedAndGoesBackOnATap) {
    const GuideGesture& gesture = GetParam();
    key(SDLK_i);
    frame();
    ASSERT_EQ(game->state, GameState::LICENSE);
    // Half-way down the text first, so that a drag either way has room.
    for (int i = 0; i < 5; ++i) {
        key(SDLK_DOWN);
    }
    frame();
    ASSERT_EQ(game->license_scroll_offset, 5);
    // Each event gets a frame of its own, as a finger moving over a screen would.
    for (const FingerStep& s : gesture.steps) {
        finger(s);
        frame();
    }
    EXPECT_EQ(game->license_scroll_offset, gesture.offset_after);
    EXPECT_EQ(game->state, gesture.state_after);
    EXPECT_FALSE(game->session_active);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, GuideTouch,
    ::testing::Values(
        GuideGesture{"Tap", {{DOWN, 0, 0, 0}, {UP, 0, 0, 0}}, 5, GameState::MENU},
        GuideGesture{"TapWithATremble",
                     {{DOWN, 0, 0, 0}, {MOVE, 0, 0.3, 0.3}, {UP, 0, 0.2, -0.3}},
                     5,
                     GameState::MENU},
        GuideGesture{
            "HeldWithoutLifting", {{DOWN, 0, 0, 0}, {MOVE, 0, 0, 0}}, 5, GameState::LICENSE},
        GuideGesture{"DragUpThreeLines",
                     {{DOWN, 0, 0, 0}, {MOVE, 0, 0, -1}, {MOVE, 0, 0, -3}, {UP, 0, 0, -3}},
                     8,
                     GameState::LICENSE},
        GuideGesture{"PartLinesAddUp",
                     {{DOWN, 0, 0, 0},
                      {MOVE, 0, 0, -0.6},
                      {MOVE, 0, 0, -1.2},
                      {MOVE, 0, 0, -1.8},
                      {MOVE, 0, 0, -2.5},
                      {UP, 0, 0, -2.5}},
                     7,
                     GameState::LICENSE},
        GuideGesture{"UpThenBackDown",
                     {{DOWN, 0, 0, 0}, {MOVE, 0, 0, -3}, {MOVE, 0, 0, -1}, {UP, 0, 0, -1}},
                     6,
                     GameState::LICENSE},
        GuideGesture{"DownStopsAtTheTop",
                     {{DOWN, 0, 0, -4}, {MOVE, 0, 0, 4}, {UP, 0, 0, 4}},
                     0,
                     GameState::LICENSE},
        GuideGesture{"TurningBackAfterTheTopScrollsAtOnce",
                     {{DOWN, 0, 0, -4}, {MOVE, 0, 0, 4}, {MOVE, 0, 0, 2}, {UP, 0, 0, 2}},
                     2,
                     GameState::LICENSE},
        GuideGesture{"SidewaysSwipeIsNoTap",
                     {{DOWN, 0, -3, 0}, {MOVE, 0, 3, 0}, {UP, 0, 3, 0}},
                     5,
                     GameState::LICENSE},
        GuideGesture{
            "FlickWithoutMotionEvents", {{DOWN, 0, 0, 0}, {UP, 0, 0, -4}}, 9, GameState::LICENSE},
        GuideGesture{
            "ASecondFingerIsIgnored",
            {{DOWN, 0, 0, 0}, {DOWN, 7, 0, 2}, {MOVE, 7, 0, -3}, {UP, 7, 0, -3}, {UP, 0, 0, 0}},
            5,
            GameState::MENU},
        GuideGesture{"LiftingAnotherFingerEndsNothing",
                     {{DOWN, 0, 0, 0}, {UP, 7, 0, 0}, {MOVE, 0, 0, -2}},
                     7,
                     GameState::LICENSE}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(GameFlow, AFingerHeldWhenTheGuideWasLeftDoesNotTapItsNextVisit) {
    key(SDLK_i);
    frame();
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.x = 0.5F;
    touch.tfinger.y = 0.5F;
    push(touch);
    frame();
    key(SDLK_ESCAPE);
    key(SDLK_i);
    frame();
    ASSERT_EQ(game->state, GameState::LICENSE);
    touch.type = SDL_FINGERUP;
    push(touch);
    frame();
    EXPECT_EQ(game->state, GameState::LICENSE);
}

TEST_F(GameFlow, LiftingTheTapThatLeftTheGuideDoesNotStartAGame) {
    key(SDLK_i);
    frame();
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.x = 0.5F;
    touch.tfinger.y = 0.5F;
    push(touch);
    touch.type = SDL_FINGERUP;
    push(touch);
    // A second lift of the same finger, as a faulty touch screen might send.
    push(touch);
    frame();
    EXPECT_EQ(game->state, GameState::MENU);
    EXPECT_FALSE(game->session_active);
}

// Records what the game asks of its reader.
class FakeReader : public Reader {
  public:
    void read(std::vector<std::string> lines) override {
        calls.push_back("read");
        last_lines = std::move(lines);
        active = true;
    }
    void stop() override {
        calls.push_back("stop");
        active = false;
    }
    bool reading() const override { return active; }

    std::vector<std::string> calls;
    std::vector<std::string> last_lines;
    bool active = false;
};

TEST_F(GameFlow, TheKeyRReadsTheTrialAloudAndAgainOrAnAnswerStopsIt) {
    auto owned = std::make_unique<FakeReader>();
    FakeReader& reader = *owned;
    game->reader = std::move(owned);
    struct Step {
        const char* what;
        std::vector<SDL_Keycode> keys;
        GameState state;
        std::vector<std::string> calls;  // every call so far
    };
    const Step steps[] = {
        {"nothing to read on the title screen", {SDLK_r}, GameState::MENU, {}},
        {"nor on the guide", {SDLK_i, SDLK_r, SDLK_ESCAPE}, GameState::MENU, {}},
        {"a question is read", {SDLK_SPACE, SDLK_r}, GameState::PLAYING, {"read"}},
        {"R again stops it", {SDLK_r}, GameState::PLAYING, {"read", "stop"}},
        {"and reads anew", {SDLK_r}, GameState::PLAYING, {"read", "stop", "read"}},
        {"an answer stops it", {SDLK_SPACE}, GameState::FEEDBACK, {"read", "stop", "read", "stop"}},
        {"the message screen reads the same question",
         {SDLK_r},
         GameState::FEEDBACK,
         {"read", "stop", "read", "stop", "read"}},
        {"leaving the game stops it",
         {SDLK_ESCAPE},
         GameState::MENU,
         {"read", "stop", "read", "stop", "read", "stop"}},
    };
    std::string prompt_read;
    for (const Step& step : steps) {
        for (const SDL_Keycode k : step.keys) {
            key(k);
        }
        frame();
        EXPECT_EQ(game->state, step.state) << step.what;
        EXPECT_EQ(reader.calls, step.calls) << step.what;
        if (game->state == GameState::PLAYING && reader.active) {
            const Trial* trial = game->level_manager.get_current_trial();
            ASSERT_NE(trial, nullptr);
            EXPECT_EQ(reader.last_lines, speech_lines(*trial)) << step.what;
            prompt_read = trial->prompt;
        }
    }
    EXPECT_FALSE(prompt_read.empty());
}

// Closing the window on each screen: the loop ends after that frame, and a row is written
// only where a session is open.
struct CloseCase {
    const char* name;
    GameState expected_state;
    std::vector<std::string> expected_statuses;
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class CloseWindow : public GameHarness, public ::testing::WithParamInterface<CloseCase> {
  protected:
    void reach(GameState target) {
        if (target == GameState::MENU) {
            return;
        }
        if (target == GameState::LICENSE) {
            key(SDLK_i);
            frame();
            return;
        }
        key(SDLK_SPACE);
        frame();
        if (target == GameState::PLAYING) {
            return;
        }
        if (target == GameState::FEEDBACK) {
            key(SDLK_SPACE);
            frame();
            return;
        }
        const int levels = target == GameState::GAME_COMPLETE ? TOTAL_LEVELS : 1;
        for (int level = 0; level < levels; ++level) {
            for (int t = 0; t < TRIALS_PER_LEVEL; ++t) {
                answer_by_keyboard(true);
            }
            if (level + 1 < levels) {
                key(SDLK_SPACE);
                frame();
            }
        }
    }
};

TEST_P(CloseWindow, LeavesTheRowsOfTheOpenSession) {
    const CloseCase& c = GetParam();
    reach(c.expected_state);
    ASSERT_EQ(game->state, c.expected_state);
    quit();
    key(SDLK_SPACE);  // after the close request: never looked at
    EXPECT_FALSE(frame());
    // The closing frame is still drawn: the window shows its picture, which frame() has held
    // against a fresh drawing.
    EXPECT_EQ(game->shown_frame, game->_frame_key());
    EXPECT_EQ(game->state, c.expected_state);
    // The entry's own clean-up finishes again and must find nothing open.
    game->_finish_session("stopped");
    std::vector<std::string> statuses;
    for (const auto& row : log_rows()) {
        statuses.push_back(fields(row).at(1));
    }
    EXPECT_EQ(statuses, c.expected_statuses);
}

INSTANTIATE_TEST_SUITE_P(
    EveryScreen, CloseWindow,
    ::testing::Values(CloseCase{"Menu", GameState::MENU, {}},
                      CloseCase{"Guide", GameState::LICENSE, {}},
                      CloseCase{"Playing", GameState::PLAYING, {"stopped"}},
                      CloseCase{"Feedback", GameState::FEEDBACK, {"stopped"}},
                      CloseCase{"LevelComplete", GameState::LEVEL_COMPLETE, {"stopped"}},
                      CloseCase{"GameComplete", GameState::GAME_COMPLETE, {"completed"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace salim::testing
