// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/color.h"

namespace salim {

// The window size in pixels.
struct ScreenSize {
    int width = 1440;
    int height = 900;
    friend constexpr bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// The size used in the browser and whenever the display cannot be read.
inline constexpr ScreenSize DEFAULT_SCREEN_SIZE{1440, 900};

// The window rule over the display size: 60 narrower and 90 lower than the display, kept
// within 1100 x 740 and 1440 x 900. A display that could not be read gives the default.
ScreenSize optimal_screen_size_for(int display_width, int display_height);

// The window size and the three font sizes, fixed once at program start.
struct ScreenSettings {
    int width;
    int height;
    int font_size_large;
    int font_size_medium;
    int font_size_small;
};

// The font sizes follow the screen height: max(52, 7.5 %), max(38, 5.5 %), max(28, 3.8 %).
ScreenSettings screen_settings_for(ScreenSize size);

// Fixes the screen settings; the program calls it once at start, before the banner and
// before the game object exists. Until then the settings are those of 1440 x 900.
void load_screen_settings(ScreenSize size);

// The settings fixed at start, read-only for everyone but load_screen_settings.
extern const int& SCREEN_WIDTH;
extern const int& SCREEN_HEIGHT;
extern const int& FONT_SIZE_LARGE;
extern const int& FONT_SIZE_MEDIUM;
extern const int& FONT_SIZE_SMALL;

inline constexpr int FPS = 60;
inline constexpr int TOTAL_LEVELS = 20;
inline constexpr int FEEDBACK_DURATION = 72;
inline constexpr int OPTION_COUNT = 4;
inline constexpr int TRIALS_PER_LEVEL = 4;

// The palette, in its table order. The text colours are dark enough for 7:1 on every
// background they are drawn on, and the borders for 3:1, for players with cataracts; each keeps
// its hue (the green of a right answer is a deeper green).
struct Palette {
    Color WHITE{255, 255, 255};
    Color BLACK{48, 50, 62};
    Color DARK_GRAY{72, 76, 92};
    Color LIGHT_GRAY{236, 238, 246};
    Color BACKGROUND{249, 248, 252};
    Color PANEL{240, 238, 249};
    Color PANEL_BORDER{130, 126, 176};
    Color SUCCESS{18, 96, 50};
    Color ERROR{158, 36, 36};
    Color ACCENT{250, 191, 96};
    Color HEADER{76, 70, 128};
    Color SOFT_BLUE{242, 240, 250};
};
inline constexpr Palette COLORS{};

// The six screen states; the value texts are what the page and logs compare against.
enum class GameState { MENU, PLAYING, FEEDBACK, LEVEL_COMPLETE, GAME_COMPLETE, LICENSE };

struct GameStateEntry {
    std::string_view name;
    std::string_view value;
    GameState state;
};
inline constexpr std::array<GameStateEntry, 6> GAME_STATES{{
    {"MENU", "menu", GameState::MENU},
    {"PLAYING", "playing", GameState::PLAYING},
    {"FEEDBACK", "feedback", GameState::FEEDBACK},
    {"LEVEL_COMPLETE", "level_complete", GameState::LEVEL_COMPLETE},
    {"GAME_COMPLETE", "game_complete", GameState::GAME_COMPLETE},
    {"LICENSE", "license", GameState::LICENSE},
}};

// The value text of a state ("menu", "playing", ...).
std::string_view state_value(GameState state);

// One level band: its question kinds, expense lines per ledger and inclusive amount range.
struct LevelConfig {
    std::vector<std::string> kinds;
    int items = 0;
    int low = 0;
    int high = 0;
};

// The level table; each call gives a new record that the caller may change freely.
LevelConfig get_level_config(int level_index);

}  // namespace salim
