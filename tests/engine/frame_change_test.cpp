// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Which frames are drawn and what of them is presented: the pure comparison of two frame keys,
// then the real game on a still screen, with a moving focus, an answer and window events, and
// the frame audit's power to catch a key that leaves an input out.
#include <algorithm>
#include <string>
#include <vector>

#include "presentation/keyboard_nav.h"
#include "tests/engine/game_harness.h"

namespace salim::testing {
namespace {

using Kind = FrameChange::Kind;

FrameKey play_key() {
    FrameKey key;
    key.surface_width = 1440;
    key.surface_height = 900;
    key.language = "ko";
    key.screen = DrawnScreen::PLAY;
    key.prompt = "수입 2,000,000원";
    key.options = {"1원", "2원", "3원", "4원"};
    key.option_rects = {{160, 616, 548, 96}, {732, 616, 548, 96}};
    key.top_bar = {1, 1, 4, 0, {20, 16, 1400, 96}};
    key.focus = {0, {154, 610, 560, 108}};
    return key;
}

struct ChangeCase {
    const char* name;
    void (*edit)(FrameKey&);
    Kind kind;
    std::vector<Rect> areas;
};

const ChangeCase CHANGE_CASES[] = {
    {"nothing", [](FrameKey&) {}, Kind::NONE, {}},
    {"the screen", [](FrameKey& k) { k.screen = DrawnScreen::LEVEL_COMPLETE; }, Kind::WHOLE, {}},
    {"the prompt", [](FrameKey& k) { k.prompt += "!"; }, Kind::WHOLE, {}},
    {"an option", [](FrameKey& k) { k.options[2] = "5원"; }, Kind::WHOLE, {}},
    {"the surface size", [](FrameKey& k) { k.surface_width = 1500; }, Kind::WHOLE, {}},
    {"the guide's scroll", [](FrameKey& k) { k.license_scroll_offset = 3; }, Kind::WHOLE, {}},
    {"the summary", [](FrameKey& k) { k.summary_lines = {"x"}; }, Kind::WHOLE, {}},
    {"the focus moves: the old ring and the new",
     [](FrameKey& k) {
         k.focus = {1, {726, 610, 560, 108}};
     },
     Kind::PARTS,
     {{154, 610, 560, 108}, {726, 610, 560, 108}}},
    {"the score", [](FrameKey& k) { k.top_bar.score = 1; }, Kind::PARTS, {{20, 16, 1400, 96}}},
    {"the feedback appears",
     [](FrameKey& k) {
         k.feedback = {true, "정답", {0, 128, 0}, {600, 820, 240, 70}, {}};
     },
     Kind::PARTS,
     {{600, 820, 240, 70}}},
    {"a part drawn by the page changes: drawn, nothing presented",
     [](FrameKey& k) {
         k.feedback = {true, "정답", {0, 128, 0}, {}, {}};
     },
     Kind::PARTS,
     {}},
    {"a part reaching off the surface is clipped",
     [](FrameKey& k) {
         k.feedback = {true, "x", {}, {1400, 880, 100, 40}, {}};
     },
     Kind::PARTS,
     {{1400, 880, 40, 20}}},
};

TEST(FrameChangeRule, EachChangeOfTheKeyCallsForItsPresent) {
    for (const ChangeCase& c : CHANGE_CASES) {
        FrameKey next = play_key();
        c.edit(next);
        const FrameChange change = frame_change(play_key(), next);
        EXPECT_EQ(change.kind, c.kind) << c.name;
        EXPECT_EQ(change.areas, c.areas) << c.name;
    }
}

TEST(FrameChangeRule, APartThatGoesAwayIsPaintedOverWhereItWas) {
    FrameKey shown = play_key();
    shown.feedback = {true, "오답", {200, 0, 0}, {600, 820, 240, 70}, {}};
    const FrameChange change = frame_change(shown, play_key());
    EXPECT_EQ(change.kind, Kind::PARTS);
    EXPECT_EQ(change.areas, (std::vector<Rect>{Rect{600, 820, 240, 70}}));
}

TEST(FrameChangeRule, ClippingKeepsEdgesThatLiePastTheIntRange) {
    EXPECT_EQ(clip_to_surface({2147483000, 0, 2000, 10}, 100, 100), Rect{});
    EXPECT_EQ(clip_to_surface({-10, -10, 30, 30}, 100, 100), (Rect{0, 0, 20, 20}));
    EXPECT_EQ(clip_to_surface({50, 50, 0, 10}, 100, 100), Rect{});
}

class StillScreen : public GameHarness {
  protected:
    // Runs frames with no input and expects none of them to draw or present anything.
    void expect_still(const char* where) {
        for (int i = 0; i < 30; ++i) {
            renderer->calls.clear();
            frame();
            EXPECT_EQ(game->last_frame_change.kind, Kind::NONE) << where << ", frame " << i;
            EXPECT_TRUE(renderer->calls.empty()) << where << ", frame " << i;
        }
    }
};

TEST_F(StillScreen, NoScreenIsDrawnAgainWhileNothingOnItChanges) {
    frame();
    EXPECT_EQ(game->last_frame_change.kind, Kind::WHOLE);  // the first frame
    expect_still("title");

    key(SDLK_i);
    frame();
    EXPECT_EQ(game->last_frame_change.kind, Kind::WHOLE);
    expect_still("guide");
    key(SDLK_ESCAPE);
    frame();

    key(SDLK_SPACE);
    frame();
    ASSERT_EQ(game->state, GameState::PLAYING);
    EXPECT_EQ(game->last_frame_change.kind, Kind::WHOLE);
    expect_still("play");

    // The feedback moment: its timer runs down every frame, its picture stays.
    key(SDLK_SPACE);
    frame();
    ASSERT_EQ(game->state, GameState::FEEDBACK);
    expect_still("feedback");

    game->start_level(0);
    game->level_manager.current_trial_index = TRIALS_PER_LEVEL - 1;
    game->_prepare_trial();
    frame();
    key(SDLK_SPACE);
    frame();
    frames_through_feedback();
    EXPECT_EQ(game->last_frame_change.kind, Kind::WHOLE);
    expect_still("level complete");
}

TEST_F(StillScreen, AMovedFocusPresentsOnlyTheOldAndTheNewRing) {
    key(SDLK_SPACE);
    frame();
    const Rect old_ring = focus_ring_rect(game->option_rects[0]);
    const Rect new_ring = focus_ring_rect(game->option_rects[1]);
    key(SDLK_RIGHT);
    frame();
    EXPECT_EQ(game->last_frame_change.kind, Kind::PARTS);
    EXPECT_EQ(game->last_frame_change.areas, (std::vector<Rect>{old_ring, new_ring}));
    // At the edge of the grid the focus stays, and so does the picture.
    key(SDLK_RIGHT);
    frame();
    EXPECT_EQ(game->last_frame_change.kind, Kind::NONE);
}

TEST_F(StillScreen, AnAnswerPresentsTheTopBarAndTheMessageAndItsEndTheWholeNextTrial) {
    key(SDLK_SPACE);
    frame();
    focus_option(correct_index());
    frame();
    key(SDLK_SPACE);
    frame();
    ASSERT_EQ(game->state, GameState::FEEDBACK);
    EXPECT_EQ(game->last_frame_change.kind, Kind::PARTS);
    const std::vector<Rect> expected{
        game->ui_renderer->top_bar_area(),
        game->ui_renderer->feedback_area(game->feedback_text, game->feedback_color)};
    EXPECT_EQ(game->last_frame_change.areas, expected);
    frames_through_feedback();
    EXPECT_EQ(game->last_frame_change.kind, Kind::WHOLE);
}

TEST_F(StillScreen, WindowEventsThatMayLoseThePictureBringAWholePresent) {
    frame();
    for (const Uint8 window_event :
         {Uint8{SDL_WINDOWEVENT_EXPOSED}, Uint8{SDL_WINDOWEVENT_SHOWN},
          Uint8{SDL_WINDOWEVENT_RESTORED}, Uint8{SDL_WINDOWEVENT_MAXIMIZED},
          Uint8{SDL_WINDOWEVENT_SIZE_CHANGED}, Uint8{SDL_WINDOWEVENT_DISPLAY_CHANGED}}) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = window_event;
        push(event);
        frame();
        EXPECT_EQ(game->last_frame_change.kind, Kind::WHOLE)
            << "window event " << static_cast<int>(window_event);
        frame();
        EXPECT_EQ(game->last_frame_change.kind, Kind::NONE);
    }
    // Moving the window or the pointer entering it changes nothing on screen.
    SDL_Event moved{};
    moved.type = SDL_WINDOWEVENT;
    moved.window.event = SDL_WINDOWEVENT_MOVED;
    push(moved);
    frame();
    EXPECT_EQ(game->last_frame_change.kind, Kind::NONE);
}

TEST_F(StillScreen, AWindowSurfaceThatCannotBeMadeSkipsTheFrameAndTheNextOneRepaintsAll) {
    key(SDLK_SPACE);
    frame();
    ASSERT_NE(game->screen, nullptr);
    // SDL frees the old surface when the window's size changes; a surface too large to make
    // leaves none at all, so the frame must draw nowhere.
    SDL_SetWindowSize(game->window.get(), 1 << 30, 1 << 30);
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    push(resized);
    game->handle_events();
    game->frame_update();
    game->frame_draw();
    EXPECT_EQ(game->screen, nullptr);
    EXPECT_EQ(game->ui_renderer->screen, nullptr);
    EXPECT_EQ(game->last_frame_change.kind, Kind::NONE);
    EXPECT_FALSE(game->shown_frame.has_value());

    SDL_SetWindowSize(game->window.get(), SCREEN_WIDTH, SCREEN_HEIGHT);
    frame();
    ASSERT_NE(game->screen, nullptr);
    EXPECT_EQ(game->last_frame_change.kind, Kind::WHOLE);
    EXPECT_EQ(game->screen->w, SCREEN_WIDTH);
}

// A game whose frame key leaves out the keyboard focus, as a careless change might.
class FocusBlindGame : public Game {
  public:
    FrameKey _frame_key() const override {
        FrameKey key = Game::_frame_key();
        key.focus = {};
        return key;
    }
};

TEST(FrameAuditCheck, CatchesAKeyThatLeavesTheFocusOut) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    FocusBlindGame game;
    game.session_logger.log_dir = std::filesystem::temp_directory_path() / "salim_audit_test";
    FrameAudit audit(game);
    const auto step = [&game, &audit] {
        game.handle_events();
        game.frame_update();
        game.frame_draw();
        return audit.check();
    };
    game._start_new_game();
    EXPECT_EQ(step(), "");
    SDL_Event right{};
    right.type = SDL_KEYDOWN;
    right.key.keysym.sym = SDLK_RIGHT;
    ASSERT_EQ(SDL_PushEvent(&right), 1);
    const std::string stale = step();
    EXPECT_EQ(game.keyboard_focus_index, 1);
    EXPECT_EQ(game.last_frame_change.kind, Kind::NONE);
    EXPECT_NE(stale.find("the display shows"), std::string::npos) << stale;
    std::error_code ignored;
    std::filesystem::remove_all(game.session_logger.log_dir, ignored);
}

}  // namespace
}  // namespace salim::testing
