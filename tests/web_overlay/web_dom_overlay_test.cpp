// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstring>
#include <string>
#include <vector>

#include "tests/web_overlay/overlay_harness.h"

namespace salim::testing {
namespace {

// Drives the game frame by frame against a fake page and checks three things: the payloads the
// page object receives, what the capture of the last draw holds, and which pixels are left on the
// canvas. Key presses and queued page actions take effect when a frame runs, so the tests call
// frame() between an input and its check. The bridge's cache of the last payload is the state that
// most hand-over tests turn on, since a payload equal to it is not sent again. The last test uses
// the plain game harness instead, to show that installing does nothing outside the browser.
Color pixel(SDL_Surface* surface, int x, int y) {
    // The pitch counts bytes and may include padding, so the row is found by byte arithmetic and
    // not by width.
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint32 value = 0;
    // A format may use fewer than four bytes a pixel; copying just those leaves the rest of value
    // at zero and avoids an unaligned read.
    std::memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    Color c;
    SDL_GetRGB(value, surface->format, &c.r, &c.g, &c.b);
    return c;
}

// The number of pixels of the screen that differ from the background colour.
int non_background_pixels(SDL_Surface* surface) {
    int count = 0;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (!(pixel(surface, x, y) == COLORS.BACKGROUND)) {
                ++count;
            }
        }
    }
    return count;
}

using Overlay = OverlayHarness;

TEST_F(Overlay, AnUnchangedScreenIsHandedOverOnceAndEachChangeOnceMore) {
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    EXPECT_EQ(ui().states.size(), 1U);

    start_from_page();
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    ASSERT_EQ(ui().states.size(), 2U);

    // The feedback message appearing is one change, however long it then stays.
    key(SDLK_SPACE);
    frame();
    // With the frame above these make 21, which must stay below FPS, or the message would be gone
    // before the state is checked.
    for (int i = 0; i < 20; ++i) {
        frame();
    }
    ASSERT_EQ(game->state, GameState::FEEDBACK);
    ASSERT_EQ(ui().states.size(), 3U);
    EXPECT_NE(ui().states[2], ui().states[1]);
    EXPECT_EQ(overlay().bridge._cache, ui().states.back());
}

TEST_F(Overlay, ABridgeObjectThatTurnsUpLateGetsTheCurrentScreenAtTheNextDraw) {
    const auto ui_object = page->ui;
    page->ui = nullptr;
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    // Nothing was delivered, so nothing may be cached; a payload cached here would count as sent
    // and the late object would never get the title screen.
    EXPECT_EQ(overlay().bridge._cache, std::nullopt);

    page->ui = ui_object;
    frame();
    ASSERT_EQ(ui().states.size(), 1U);
    EXPECT_EQ(ui().states.front(), MENU_PAYLOAD);
}

TEST_F(Overlay, AReplacedBridgeObjectGetsNothingUntilTheScreenChanges) {
    frame();
    const auto first = page->ui;
    page->ui = std::make_shared<FakeGameUi>();
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    // The cache belongs to the bridge and not to the page object, so the payload that the first
    // object took still counts as sent.
    EXPECT_TRUE(ui().states.empty());

    key(SDLK_i);
    frame();
    ASSERT_EQ(ui().states.size(), 1U);
    EXPECT_EQ(nlohmann::json::parse(ui().states.front())["modalKicker"], "GUIDE");
    EXPECT_EQ(first->states.size(), 1U);
}

TEST_F(Overlay, AFailedHandOverIsNotRepeatedButTheNextChangeIsSent) {
    ui().fail_set_state = true;
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    // The fake records the call even though it fails, so one entry after ten frames means one
    // attempt.
    ASSERT_EQ(ui().states.size(), 1U);
    EXPECT_EQ(overlay().bridge._cache, MENU_PAYLOAD);

    key(SDLK_i);
    frame();
    // A second frame with the same screen would show up as a third entry if the failed payload
    // were tried again.
    frame();
    ASSERT_EQ(ui().states.size(), 2U);
    EXPECT_NE(ui().states[1], ui().states[0]);
}

TEST_F(Overlay, TheGameKeepsRunningWhateverThePageDoes) {
    const struct {
        const char* name;
        bool remove_ui;
        bool lookup_fails;
        bool methods_fail;
    } cases[] = {
        {"no bridge object", true, false, false},
        {"failing lookup", false, true, false},
        {"every method failing", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page->ui = std::make_shared<FakeGameUi>();
        page->ui->actions.push_back(std::string("start"));
        if (c.methods_fail) {
            page->ui->fail_everything();
        }
        // Kept apart from page->ui, which may be null below, so that the focus calls can still be
        // read at the end.
        const auto ui_object = page->ui;
        if (c.remove_ui) {
            page->ui = nullptr;
        }
        page->lookup_fails = c.lookup_fails;

        ASSERT_EQ(game->state, GameState::MENU);
        key(SDLK_SPACE);
        ASSERT_NO_THROW(frame());
        ASSERT_EQ(game->state, GameState::PLAYING);
        // A fatal assertion inside a helper only leaves that helper; this wrapper ends the test as
        // well.
        ASSERT_NO_FATAL_FAILURE(play_level_right());
        ASSERT_EQ(game->state, GameState::LEVEL_COMPLETE);
        key(SDLK_SPACE);
        ASSERT_NO_THROW(frame());
        EXPECT_EQ(game->level_manager.current_level, 1);
        // The queued "start" never got through, so no focus was asked for.
        EXPECT_EQ(ui_object->focus_calls, 0);

        // Back to the title screen, which the next round asserts before it starts.
        key(SDLK_ESCAPE);
        frame();
        page->lookup_fails = false;
    }
}

TEST_F(Overlay, TheFeedbackMessageLastsOneSecondOfFrames) {
    start_from_page();
    key(SDLK_SPACE);
    // The frame is run in its three parts here, so that the timer can be read after the answer
    // sets it and before the first update lowers it.
    ASSERT_TRUE(game->handle_events());
    EXPECT_EQ(game->feedback_timer, FPS);
    game->frame_update();
    game->frame_draw();

    int frames_with_message = 0;
    while (!capture().toast.empty()) {
        ++frames_with_message;
        // Keeps a message that never goes away from looping for ever.
        ASSERT_LT(frames_with_message, 2 * FPS);
        frame();
    }
    // The message is drawn from the answer's frame until the timer's last count-down.
    EXPECT_EQ(frames_with_message, FPS - 1);
    EXPECT_EQ(game->state, GameState::PLAYING);
    EXPECT_EQ(game->level_manager.current_trial_index, 1);
}

TEST_F(Overlay, TheCanvasShowsNoneOfTheScreensThatThePageShows) {
    frame();
    EXPECT_EQ(non_background_pixels(game->screen), 0) << "title screen";
    key(SDLK_i);
    frame();
    EXPECT_EQ(non_background_pixels(game->screen), 0) << "guide";
    key(SDLK_ESCAPE);
    frame();

    start_from_page();
    play_level_right();
    ASSERT_EQ(game->state, GameState::LEVEL_COMPLETE);
    EXPECT_EQ(non_background_pixels(game->screen), 0) << "level complete";

    page_action(std::string("next"));
    frame();
    // The top bar is not painted, while the white board under it is.
    EXPECT_EQ(pixel(game->screen, 30, 60), COLORS.BACKGROUND);
    // Proves that the canvas is still drawn during play, so the zero counts above don't come from
    // a renderer that paints nothing at all.
    EXPECT_EQ(pixel(game->screen, game->board_rect.centerx(), game->board_rect.centery()),
              COLORS.WHITE);
}

TEST_F(Overlay, EachDrawStartsWithAFreshCapture) {
    key(SDLK_i);
    frame();
    ASSERT_TRUE(capture().modal.has_value());
    key(SDLK_ESCAPE);
    frame();
    // On the title screen the capture equals a default one, so a modal left over from the guide's
    // draw would show here.
    EXPECT_EQ(capture(), OverlayCapture{});

    start_from_page();
    ASSERT_TRUE(capture().hud.has_value());
    EXPECT_EQ(capture().hud->left_lines, (std::vector<std::string>{"단계 1", "문항 1 / 4"}));
    EXPECT_EQ(capture().hud->center_line, "알맞은 것을 골라 주세요.");
    EXPECT_EQ(capture().hud->right_lines, std::vector<std::string>{"점수 0"});
    EXPECT_EQ(capture().toast, "");
    EXPECT_FALSE(capture().modal.has_value());
}

TEST_F(Overlay, InstallingTwiceKeepsTheFirstOverlay) {
    const WebDomOverlay* first = &overlay();
    const UIRenderer* renderer_before = game->ui_renderer.get();
    // A different page is passed on purpose: the payload counted below must still reach the first
    // one.
    apply_web_dom_overlay(*game, std::make_shared<FakePage>());
    EXPECT_EQ(&overlay(), first);
    EXPECT_EQ(game->ui_renderer.get(), renderer_before);
    frame();
    EXPECT_EQ(ui().states.size(), 1U);
}

using DesktopOverlay = GameHarness;

TEST_F(DesktopOverlay, OutsideTheBrowserTheGameIsLeftUntouched) {
    auto page = std::make_shared<FakePage>();
    ASSERT_FALSE(game->web_platform);
    const UIRenderer* before = game->ui_renderer.get();
    ChoiceGame& returned = apply_web_dom_overlay(*game, page);
    EXPECT_EQ(&returned, game.get());
    EXPECT_EQ(game->ui_renderer.get(), before);
    EXPECT_EQ(overlay_capture(*game), nullptr);

    // If the overlay were installed, this action would start a game; the state staying at MENU and
    // the zero lookups show that the page is never asked.
    page->ui->actions.push_back(std::string("start"));
    frame();
    EXPECT_EQ(game->state, GameState::MENU);
    EXPECT_EQ(page->lookups, 0);
    EXPECT_EQ(renderer->calls, std::vector<std::string>{"menu"});
    EXPECT_GT(non_background_pixels(game->screen), 0);
}

}  // namespace
}  // namespace salim::testing
