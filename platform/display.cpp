// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display.h"

#include <SDL.h>

#include "platform/platform_utils.h"
#include "platform/window_fit.h"

namespace salim {

namespace {

// Room kept for the window's title bar, which no window system tells before the window exists.
constexpr int TITLE_BAR_ROOM = 40;

// The desktop's own text scale: Windows' display scale (96 dots per inch is 100 %) once the
// process is DPI-aware. Other systems draw the window in the same pixels whatever their
// scale, or tell no scale, so it is 1 there.
double system_text_scale(int display) {
    if (!is_windows()) {
        return 1.0;
    }
    float ddpi = 0.0F;
    if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || !(ddpi > 0.0F)) {
        return 1.0;
    }
    return static_cast<double>(ddpi) / 96.0;
}

// SDL's dummy and offscreen drivers (the tests', a server's) make up a 1024 x 768 display
// that nobody looks at: a window there keeps the picture's own size.
bool has_real_display() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && SDL_strcmp(driver, "dummy") != 0 &&
           SDL_strcmp(driver, "offscreen") != 0;
}

}  // namespace

ScreenSize get_optimal_screen_size() {
    if constexpr (IS_WEB_PLATFORM) {
        return DEFAULT_SCREEN_SIZE;
    }
    prefer_per_monitor_dpi();
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_Init(SDL_INIT_VIDEO) != 0) {
        return DEFAULT_SCREEN_SIZE;
    }
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) != 0) {
        return DEFAULT_SCREEN_SIZE;
    }
    return optimal_screen_size_for(mode.w, mode.h);
}

void prefer_per_monitor_dpi() {
#if defined(SDL_HINT_WINDOWS_DPI_AWARENESS)
    SDL_SetHintWithPriority(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2", SDL_HINT_DEFAULT);
#endif
}

WindowPlace window_place_on_display(ScreenSize picture) {
    WindowPlace place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, picture.width,
                      picture.height};
    if (!has_real_display()) {
        return place;
    }
    // The window opens on the first display, where SDL centres it too.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return place;
    }
    // The frame is not known before the window exists; a title bar's room is kept above it.
    const DisplayArea area{usable.w, usable.h - TITLE_BAR_ROOM};
    const ScreenSize size = startup_window_size(picture, area, system_text_scale(0));
    place.w = size.width;
    place.h = size.height;
    place.x = usable.x + (area.w - size.width) / 2;
    place.y = usable.y + TITLE_BAR_ROOM + (area.h - size.height) / 2;
    return place;
}

}  // namespace salim
