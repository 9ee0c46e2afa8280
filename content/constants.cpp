// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/constants.h"

#include <algorithm>

namespace salim {

ScreenSize optimal_screen_size_for(int display_width, int display_height) {
    return {std::min(1440, std::max(1100, display_width - 60)),
            std::min(900, std::max(740, display_height - 90))};
}

namespace {

constexpr int scaled(int height, double factor) {
    // Truncation toward zero of the double product, as the settings table fixes it.
    return static_cast<int>(static_cast<double>(height) * factor);
}

constexpr ScreenSettings settings_for(ScreenSize size) {
    return {size.width, size.height, std::max(52, scaled(size.height, 0.075)),
            std::max(38, scaled(size.height, 0.055)), std::max(28, scaled(size.height, 0.038))};
}

constinit ScreenSettings g_settings = settings_for(DEFAULT_SCREEN_SIZE);

}  // namespace

ScreenSettings screen_settings_for(ScreenSize size) { return settings_for(size); }

void load_screen_settings(ScreenSize size) { g_settings = settings_for(size); }

const int& SCREEN_WIDTH = g_settings.width;
const int& SCREEN_HEIGHT = g_settings.height;
const int& FONT_SIZE_LARGE = g_settings.font_size_large;
const int& FONT_SIZE_MEDIUM = g_settings.font_size_medium;
const int& FONT_SIZE_SMALL = g_settings.font_size_small;

std::string_view state_value(GameState state) {
    for (const auto& entry : GAME_STATES) {
        if (entry.state == state) {
            return entry.value;
        }
    }
    return "menu";
}

LevelConfig get_level_config(int level_index) {
    if (level_index <= 5) {
        return {{"left"}, 3, 10000, 60000};
    }
    if (level_index <= 11) {
        return {{"left", "spent", "most"}, 4, 10000, 90000};
    }
    if (level_index <= 16) {
        return {{"spent", "most", "short"}, 4, 10000, 120000};
    }
    return {{"short", "most", "cut"}, 5, 10000, 150000};
}

}  // namespace salim
