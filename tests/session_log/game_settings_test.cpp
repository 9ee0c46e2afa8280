// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/game_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/session_log/temp_dir.h"

namespace salim {
namespace {

TEST(GameSettings, OnlyAnOnValueTurnsTheQuickPaceOn) {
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
    EXPECT_FALSE(read_settings(dir.path()).quick_after_wrong);
    ASSERT_TRUE(write_settings(dir.path(), {true}));
    EXPECT_TRUE(read_settings(dir.path()).quick_after_wrong);
    EXPECT_EQ(settings_csv_text({true}), "setting,value\r\nquick_after_wrong,on\r\n");
    ASSERT_TRUE(write_settings(dir.path(), {false}));
    EXPECT_FALSE(read_settings(dir.path()).quick_after_wrong);
}

}  // namespace
}  // namespace salim
