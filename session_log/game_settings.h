// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace salim {

// A player's weekly goal of days trained: 1 to 7, 3 unless chosen.
inline constexpr int MIN_WEEKLY_GOAL = 1;
inline constexpr int MAX_WEEKLY_GOAL = 7;
inline constexpr int DEFAULT_WEEKLY_GOAL = 3;

// The desktop's settings, kept for each player beside their logs in settings.csv (UTF-8, CRLF):
//   setting,value
//   quick_after_wrong,on
//   weekly_goal,3
// Rows it does not know are left out, any value but "on" is off, and a goal that is not 1 to 7
// (or missing, as in files written before there was one) is 3, so the defaults hold.
struct GameSettings {
    // 틀려도 바로 넘어가기: a wrong answer's message goes by itself, as a right answer's does.
    bool quick_after_wrong = false;
    int weekly_goal = DEFAULT_WEEKLY_GOAL;
    friend bool operator==(const GameSettings&, const GameSettings&) = default;
};

std::string settings_csv_text(const GameSettings& settings);
GameSettings parse_settings_csv(std::string_view text);
// The settings in `log_folder`; the defaults when there are none or they cannot be read.
GameSettings read_settings(const std::filesystem::path& log_folder);
// Writes them through a file beside settings.csv that is renamed over it; false when not done.
bool write_settings(const std::filesystem::path& log_folder, const GameSettings& settings);

}  // namespace salim
