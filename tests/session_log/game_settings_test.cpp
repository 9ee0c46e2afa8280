// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/game_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/session_log/temp_dir.h"

namespace salim {
namespace {

// Checks how the settings file is read and written: a CSV of name and value rows that holds the
// quick pace switch and the weekly goal. Text that can't be understood falls back to the defaults,
// off and 3, instead of failing. The parsing tests work on strings, and the others write into a
// temporary folder and read the file back.
TEST(GameSettings, OnlyAnOnValueTurnsTheQuickPaceOn) {
    // Name and value must match whole and in lower case: ON, a longer name that merely begins with
    // quick_after_wrong, and a row without a value all leave the switch off. Line ends may be CRLF
    // or LF, and the last one may be absent.
    const struct {
        const char* text;
        bool quick;
    } cases[] = {
        {"setting,value\r\nquick_after_wrong,on\r\n", true},
        {"setting,value\nquick_after_wrong,on", true},
        {"setting,value\r\nquick_after_wrong,off\r\n", false},
        {"setting,value\r\nquick_after_wrong,ON\r\n", false},
        {"setting,value\r\nquick_after_wrong_too,on\r\n", false},
        {"setting,value\r\nquick_after_wrong\r\n", false},
        {"", false},
        {"\xff\xfe garbage", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse_settings_csv(c.text).quick_after_wrong, c.quick) << c.text;
    }
}

TEST(GameSettings, WrittenSettingsAreReadBackAndNoFileGivesTheDefault) {
    const testing_support::TempDir dir;
    // Has to run before the first write, while the folder still holds no settings file.
    EXPECT_FALSE(read_settings(dir.path()).quick_after_wrong);
    ASSERT_TRUE(write_settings(dir.path(), {true}));
    EXPECT_TRUE(read_settings(dir.path()).quick_after_wrong);
    // Pins the exact text: header first, CRLF after each row, the switch before the goal.
    EXPECT_EQ(settings_csv_text({true, 5}),
              "setting,value\r\nquick_after_wrong,on\r\nweekly_goal,5\r\n");
    // The second write must win over the file already there, or the earlier on would still be
    // read.
    ASSERT_TRUE(write_settings(dir.path(), {false}));
    EXPECT_FALSE(read_settings(dir.path()).quick_after_wrong);
}

// 0 and 8 sit just outside the range and give 3 rather than the nearest limit. 12 catches a reader
// that stops at the first digit and takes it for 1. The two settings may stand in either order.
TEST(GameSettings, TheWeeklyGoalIsOneToSevenAndThreeOtherwise) {
    const struct {
        const char* text;
        int goal;
        bool quick;
    } cases[] = {
        {"setting,value\r\nquick_after_wrong,on\r\nweekly_goal,5\r\n", 5, true},
        {"setting,value\r\nweekly_goal,1\r\n", 1, false},
        {"setting,value\r\nweekly_goal,7\r\nquick_after_wrong,on\r\n", 7, true},
        // A file of the versions before the goal.
        {"setting,value\r\nquick_after_wrong,on\r\n", 3, true},
        {"setting,value\r\nweekly_goal,0\r\n", 3, false},
        {"setting,value\r\nweekly_goal,8\r\n", 3, false},
        {"setting,value\r\nweekly_goal,12\r\n", 3, false},
        {"setting,value\r\nweekly_goal,\r\n", 3, false},
        {"setting,value\r\nweekly_goal,x\r\n", 3, false},
    };
    for (const auto& c : cases) {
        const GameSettings read = parse_settings_csv(c.text);
        EXPECT_EQ(read.weekly_goal, c.goal) << c.text;
        EXPECT_EQ(read.quick_after_wrong, c.quick) << c.text;
    }
    testing_support::TempDir dir;
    // Each pass writes over the goal of the pass before, in the same folder, so a stale value
    // would show as a goal one too low.
    for (int goal = MIN_WEEKLY_GOAL; goal <= MAX_WEEKLY_GOAL; ++goal) {
        ASSERT_TRUE(write_settings(dir.path(), {false, goal}));
        EXPECT_EQ(read_settings(dir.path()).weekly_goal, goal);
    }
}

}  // namespace
}  // namespace salim
