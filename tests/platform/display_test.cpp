// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace salim {
namespace {

// Each test starts with the video part of SDL shut down, as the program does.
class OptimalScreenSize : public ::testing::Test {
  protected:
    void SetUp() override { SDL_Quit(); }
    void TearDown() override { SDL_Quit(); }
};

TEST_F(OptimalScreenSize, ReadsTheDisplayWithinTheWindowBounds) {
    const ScreenSize size = get_optimal_screen_size();
    EXPECT_GE(size.width, 1100);
    EXPECT_LE(size.width, 1440);
    EXPECT_GE(size.height, 740);
    EXPECT_LE(size.height, 900);
    // The window opens next, so the video part is left running.
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0U);
    EXPECT_EQ(get_optimal_screen_size(), size);
}

TEST_F(OptimalScreenSize, IsTheDefaultWhenTheVideoPartCannotStart) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "no_such_video_driver", SDL_HINT_OVERRIDE);
    const ScreenSize size = get_optimal_screen_size();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0U);
    EXPECT_EQ(size, DEFAULT_SCREEN_SIZE);
}

TEST_F(OptimalScreenSize, AsksForPerMonitorDpiAwarenessBeforeTheDisplayIsRead) {
    SDL_ResetHint(SDL_HINT_WINDOWS_DPI_AWARENESS);
    get_optimal_screen_size();
    const char* asked = SDL_GetHint(SDL_HINT_WINDOWS_DPI_AWARENESS);
    ASSERT_NE(asked, nullptr);
    EXPECT_STREQ(asked, "permonitorv2");
}

TEST_F(OptimalScreenSize, AMadeUpDisplayKeepsThePicturesOwnSizeCentred) {
    // The tests' dummy driver has a 1024 x 768 display that nobody looks at.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const WindowPlace place = window_place_on_display({1440, 900});
    EXPECT_EQ(place.w, 1440);
    EXPECT_EQ(place.h, 900);
    EXPECT_EQ(place.x, static_cast<int>(SDL_WINDOWPOS_CENTERED));
    EXPECT_EQ(place.y, static_cast<int>(SDL_WINDOWPOS_CENTERED));
}

}  // namespace
}  // namespace salim
