// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/constants.h"

#include <gtest/gtest.h>

namespace salim {
namespace {

TEST(ScreenSize, FollowsTheDisplayWithinItsBounds) {
    struct Case {
        int display_w, display_h, want_w, want_h;
    };
    const Case cases[] = {
        {1920, 1080, 1440, 900}, {1600, 900, 1440, 810}, {1366, 768, 1306, 740},
        {1280, 720, 1220, 740},  {1160, 830, 1100, 740}, {800, 600, 1100, 740},
        {0, 0, 1100, 740},       {-5, -1, 1100, 740},    {1500, 990, 1440, 900},
    };
    for (const Case& c : cases) {
        const ScreenSize got = optimal_screen_size_for(c.display_w, c.display_h);
        EXPECT_EQ(got, (ScreenSize{c.want_w, c.want_h})) << c.display_w << "x" << c.display_h;
    }
}

TEST(ScreenSettings, FontSizesFollowTheHeight) {
    struct Case {
        int height, large, medium, small;
    };
    const Case cases[] = {{740, 55, 40, 28}, {810, 60, 44, 30}, {900, 67, 49, 34}};
    for (const Case& c : cases) {
        const ScreenSettings s = screen_settings_for({1440, c.height});
        EXPECT_EQ(s.font_size_large, c.large) << c.height;
        EXPECT_EQ(s.font_size_medium, c.medium) << c.height;
        EXPECT_EQ(s.font_size_small, c.small) << c.height;
    }
}

TEST(ScreenSettings, LoadingFixesTheGlobalSettings) {
    load_screen_settings({1100, 740});
    EXPECT_EQ(SCREEN_WIDTH, 1100);
    EXPECT_EQ(SCREEN_HEIGHT, 740);
    EXPECT_EQ(FONT_SIZE_SMALL, 28);
    load_screen_settings(DEFAULT_SCREEN_SIZE);
    EXPECT_EQ(SCREEN_WIDTH, 1440);
    EXPECT_EQ(FONT_SIZE_MEDIUM, 49);
}

TEST(LevelTable, BandsChangeAtTheirBounds) {
    struct Case {
        int index;
        std::vector<std::string> kinds;
        int items, high;
    };
    const Case cases[] = {
        {0, {"left"}, 3, 60000},
        {5, {"left"}, 3, 60000},
        {6, {"left", "spent", "most"}, 4, 90000},
        {11, {"left", "spent", "most"}, 4, 90000},
        {12, {"spent", "most", "short"}, 4, 120000},
        {16, {"spent", "most", "short"}, 4, 120000},
        {17, {"short", "most", "cut"}, 5, 150000},
        {19, {"short", "most", "cut"}, 5, 150000},
    };
    for (const Case& c : cases) {
        const LevelConfig config = get_level_config(c.index);
        EXPECT_EQ(config.kinds, c.kinds) << c.index;
        EXPECT_EQ(config.items, c.items) << c.index;
        EXPECT_EQ(config.low, 10000) << c.index;
        EXPECT_EQ(config.high, c.high) << c.index;
    }
}

TEST(LevelTable, EveryCallGivesAFreshRecord) {
    LevelConfig first = get_level_config(7);
    first.kinds.clear();
    first.items = 99;
    const LevelConfig second = get_level_config(7);
    EXPECT_EQ(second.kinds.size(), 3u);
    EXPECT_EQ(second.items, 4);
}

TEST(GameStates, ValuesAreTheTableTexts) {
    EXPECT_EQ(state_value(GameState::MENU), "menu");
    EXPECT_EQ(state_value(GameState::LEVEL_COMPLETE), "level_complete");
    EXPECT_EQ(state_value(GameState::LICENSE), "license");
}

}  // namespace
}  // namespace salim
