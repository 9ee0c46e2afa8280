// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>

#include "common/rect.h"
#include "content/constants.h"

namespace salim {

// How the game's picture, laid out once at its start-up size, sits in a window of any size:
// scaled by one factor to the largest size that fits, keeping its proportions, and centred
// with even bars on the two sides (or above and below) that it does not fill. Everything here
// is plain arithmetic on whole pixels, so the same numbers place the drawing and read the
// presses back.
struct WindowFit {
    int picture_w = 0;  // the layout's size
    int picture_h = 0;
    int window_w = 0;
    int window_h = 0;
    Rect shown;  // where the picture lands in the window

    // The window is the picture's own size: nothing is scaled or moved.
    bool identity() const {
        return shown == Rect{0, 0, picture_w, picture_h} && window_w == picture_w &&
               window_h == picture_h;
    }
    // The factor that text and strokes grow by: that of the height.
    double scale() const;
};

// The fit of a picture of picture_w x picture_h in a window of window_w x window_h. A window
// or picture without area gets the picture unscaled at the top left.
WindowFit fit_picture(int picture_w, int picture_h, int window_w, int window_h);

// A picture pixel's edge in the window: the window pixels of picture column x run from
// to_window_x(x) up to to_window_x(x + 1), so neighbouring shapes still meet exactly.
int to_window_x(const WindowFit& fit, int x);
int to_window_y(const WindowFit& fit, int y);
Point to_window(const WindowFit& fit, Point p);
Rect to_window(const WindowFit& fit, Rect r);

// The window pixels to present for a changed area of the picture: its place in the window with
// a margin for the rounding of shapes and texts drawn at the window's scale, within the window.
Rect window_area(const WindowFit& fit, Rect picture_area);

// A length of the picture (a radius, a border's width) in window pixels, rounded, and never
// below 1 for a length that was not 0.
int to_window_length(const WindowFit& fit, int length);

// The picture pixel under a window pixel, or nothing on a bar. The window's far edge (one past
// its last pixel, where a touch at 1.0 lands) belongs to the picture's far edge when the
// picture reaches it. An unscaled window gives every point back unchanged.
std::optional<Point> to_picture(const WindowFit& fit, Point window_point);

// The part of a display the window may take: SDL's usable bounds (without a taskbar or panel)
// less the window frame's own title bar and borders.
struct DisplayArea {
    int w = 0;
    int h = 0;
};

// The window's size at start for a picture laid out at `picture`. The whole window fits the
// area; where the picture is larger than that, it opens smaller and shows it scaled down. On a
// large display it opens at LARGE_DISPLAY_SHARE of the area's height at least, and at least the
// picture's size times `system_scale` (the desktop's own text scale, 1.0 for 100 %), so that the
// answers keep their size on a dense screen.
inline constexpr double LARGE_DISPLAY_SHARE = 0.8;
ScreenSize startup_window_size(ScreenSize picture, DisplayArea area, double system_scale);

}  // namespace salim
