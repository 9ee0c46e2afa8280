// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display.h"

#include <SDL.h>

#include "platform/platform_utils.h"

namespace salim {

// Feeds the current mode of SDL's display 0 to the window sizing rule, falling back to the default
// size at the first step that fails.
ScreenSize get_optimal_screen_size() {
    if constexpr (IS_WEB_PLATFORM) {
        return DEFAULT_SCREEN_SIZE;
    }
    // The mode query needs video running; skipping a repeated SDL_Init avoids raising the
    // subsystem's reference count.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_Init(SDL_INIT_VIDEO) != 0) {
        return DEFAULT_SCREEN_SIZE;
    }
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) != 0) {
        return DEFAULT_SCREEN_SIZE;
    }
    return optimal_screen_size_for(mode.w, mode.h);
}

}  // namespace salim
