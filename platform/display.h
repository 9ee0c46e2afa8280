// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "content/constants.h"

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

// Where the desktop's window opens and how large: whole within the first display's usable
// area (without a taskbar or panel) with room for its title bar, at platform/window_fit.h's
// start-up size for a picture laid out at `picture`, centred. The picture's own size, centred,
// when the display cannot be read or is not a real one (SDL's dummy and offscreen drivers).
struct WindowPlace {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};
WindowPlace window_place_on_display(ScreenSize picture);

}  // namespace salim
