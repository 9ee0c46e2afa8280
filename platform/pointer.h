// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <optional>

#include "common/rect.h"

union SDL_Event;
struct SDL_Surface;

namespace salim {

// The canvas metrics the host page keeps up to date in the browser build, all in the page's
// client coordinates. Any field may be missing; a value that is not a finite number counts
// as missing, because the page's numbers are not trusted.
struct CanvasMetrics {
    std::optional<double> left;             // `left`: the canvas's left edge on the page.
    std::optional<double> top;              // `top`: the canvas's top edge on the page.
    std::optional<double> width;            // `width`: the canvas's width on the page.
    std::optional<double> height;           // `height`: the canvas's height on the page.
    std::optional<double> client_x;         // `clientX`: the page's latest pointer position.
    std::optional<double> client_y;         // `clientY`: the page's latest pointer position.
    std::optional<double> viewport_width;   // `viewportWidth`: the width of the page's viewport.
    std::optional<double> viewport_height;  // `viewportHeight`: the height of the viewport.
};

// What a press tells of its place: a mouse press carries a pixel position, a touch carries
// fractions of the window's width and height (normally 0 to 1, but not always).
struct PointerInput {
    std::optional<Point> pixel;
    std::optional<double> norm_x;
    std::optional<double> norm_y;
};

// max(minimum, min(maximum, value)).
constexpr double _clamp(double value, double minimum, double maximum) {
    return std::max(minimum, std::min(maximum, value));
}

// The screen position of a point given in the page's client coordinates on a screen of
// width x height pixels, or nothing when the canvas's rectangle is incomplete or has a zero
// size. Points outside the canvas land on its border; the result lies within
// 0..width x 0..height.
std::optional<Point> _map_web_client_to_screen(int width, int height,
                                               const std::optional<CanvasMetrics>& metrics,
                                               double client_x, double client_y);

// The screen position of a press on a screen of width x height pixels: its own pixel
// position; in the browser build (web) the page's pointer position or the touch placed
// in the page's viewport, through the canvas metrics; its fractions of the window; or
// nothing when the press gives no position.
std::optional<Point> map_pointer(const PointerInput& input, int width, int height, bool web,
                                 const std::optional<CanvasMetrics>& metrics);

// The page's canvas metrics, read anew on each call; nothing outside the browser build, when
// the page has no such object, or when reaching the page fails.
std::optional<CanvasMetrics> _get_web_canvas_metrics();

// The position in the picture (laid out at SCREEN_WIDTH x SCREEN_HEIGHT) of a mouse press or of
// a finger (down, moving or lifted) on the window's surface, read back through the picture's fit
// in that surface (platform/window_fit.h); nothing when the press gives no position or lands on
// a bar beside the picture.
std::optional<Point> get_touch_pos(const SDL_Event& event, SDL_Surface* screen);

}  // namespace salim
