// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "content/constants.h"

struct SDL_Window;

namespace salim {

// The window size for the display the program starts on: the window rule applied to the
// current display mode, read before any window exists. The browser build always gets
// 1440 x 900 and leaves the media layer alone; when the display cannot be read the size is
// the default. On the desktop the media layer's video part is left initialised.
ScreenSize get_optimal_screen_size();

// Asks SDL, before its video part starts, for Windows' per-monitor DPI awareness: the display
// is then read and drawn in its real pixels on every monitor. Elsewhere, and with an SDL that
// does not know the hint, nothing changes; the older process-wide DPI call of the platform
// set-up stays as the fallback.
void prefer_per_monitor_dpi();

// Sizes a window that is not shown yet for the display it is on and centres it there: whole
// within the display's usable area with its frame (platform/window_fit.h's start-up size for a
// picture laid out at `picture`). Nothing changes when the display cannot be read.
void fit_window_to_display(SDL_Window* window, ScreenSize picture);

}  // namespace salim
