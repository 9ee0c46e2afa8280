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

}  // namespace
}  // namespace salim
