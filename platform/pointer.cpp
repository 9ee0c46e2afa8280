// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/pointer.h"

#include <cmath>

#include <SDL.h>

#include "platform/platform_utils.h"
#include "platform/window_fit.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Copies the page's canvas metrics into eight doubles in the order of CanvasMetrics, NaN for
// a field that is missing or not a number; 0 when the page has no metrics or cannot be read.
// clang-format off
EM_JS(int, salim_read_canvas_metrics, (double* out), {
    try {
        var metrics = window["__zuntoCanvasMetrics"];
        if (metrics === undefined || metrics === null) {
            return 0;
        }
        var names = ['left', 'top', 'width', 'height', 'clientX', 'clientY', 'viewportWidth',
                     'viewportHeight'];
        for (var i = 0; i < names.length; i++) {
            var value = metrics[names[i]];
            HEAPF64[(out >> 3) + i] = (typeof value === 'number') ? value : NaN;
        }
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on
#endif

namespace salim {

namespace {

// A number from the page that is not finite is treated as if it were not there at all;
// turning it into a pixel position would be meaningless and, as an integer, undefined.
std::optional<double> finite(const std::optional<double>& value) {
    if (value && std::isfinite(*value)) {
        return value;
    }
    return std::nullopt;
}

// A fraction of the screen in whole pixels, truncated toward zero. The fraction is first
// held to 0..1, so the integer always fits.
int fraction_of(double fraction, int extent) {
    return static_cast<int>(_clamp(fraction, 0.0, 1.0) * static_cast<double>(extent));
}

}  // namespace

std::optional<Point> _map_web_client_to_screen(int width, int height,
                                               const std::optional<CanvasMetrics>& metrics,
                                               double client_x, double client_y) {
    if (!metrics) {
        return std::nullopt;
    }
    const std::optional<double> left = finite(metrics->left);
    const std::optional<double> top = finite(metrics->top);
    const std::optional<double> canvas_w = finite(metrics->width);
    const std::optional<double> canvas_h = finite(metrics->height);
    if (!left || !top || !canvas_w || !canvas_h || *canvas_w == 0.0 || *canvas_h == 0.0) {
        return std::nullopt;
    }
    // Infinite pointer positions still give a side of the canvas; NaN gives none.
    const double rel_x = (client_x - *left) / *canvas_w;
    const double rel_y = (client_y - *top) / *canvas_h;
    if (std::isnan(rel_x) || std::isnan(rel_y)) {
        return std::nullopt;
    }
    return Point{fraction_of(rel_x, width), fraction_of(rel_y, height)};
}

std::optional<Point> map_pointer(const PointerInput& input, int width, int height, bool web,
                                 const std::optional<CanvasMetrics>& metrics) {
    if (input.pixel) {
        return input.pixel;
    }
    const std::optional<double> norm_x = finite(input.norm_x);
    const std::optional<double> norm_y = finite(input.norm_y);
    if (web && metrics) {
        const std::optional<double> client_x = finite(metrics->client_x);
        const std::optional<double> client_y = finite(metrics->client_y);
        if (client_x && client_y) {
            if (auto mapped =
                    _map_web_client_to_screen(width, height, metrics, *client_x, *client_y)) {
                return mapped;
            }
        }
        const std::optional<double> viewport_w = finite(metrics->viewport_width);
        const std::optional<double> viewport_h = finite(metrics->viewport_height);
        if (norm_x && norm_y && viewport_w && viewport_h && *viewport_w != 0.0 &&
            *viewport_h != 0.0) {
            if (auto mapped = _map_web_client_to_screen(
                    width, height, metrics, *norm_x * *viewport_w, *norm_y * *viewport_h)) {
                return mapped;
            }
        }
    }
    if (norm_x && norm_y) {
        return Point{fraction_of(*norm_x, width), fraction_of(*norm_y, height)};
    }
    return std::nullopt;
}

std::optional<CanvasMetrics> _get_web_canvas_metrics() {
#ifdef __EMSCRIPTEN__
    double values[8] = {};
    if (salim_read_canvas_metrics(values) == 0) {
        return std::nullopt;
    }
    const auto field = [&values](int i) { return finite(values[i]); };
    return CanvasMetrics{field(0), field(1), field(2), field(3),
                         field(4), field(5), field(6), field(7)};
#else
    return std::nullopt;
#endif
}

std::optional<Point> get_touch_pos(const SDL_Event& event, SDL_Surface* screen) {
    PointerInput input;
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        input.pixel = Point{event.button.x, event.button.y};
    } else if (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION ||
               event.type == SDL_FINGERUP) {
        input.norm_x = static_cast<double>(event.tfinger.x);
        input.norm_y = static_cast<double>(event.tfinger.y);
    }
    const int width = screen != nullptr ? screen->w : 0;
    const int height = screen != nullptr ? screen->h : 0;
    // The page is asked only when the press carries no pixel position of its own.
    const bool ask_page = IS_WEB_PLATFORM && !input.pixel;
    const std::optional<Point> on_window = map_pointer(
        input, width, height, IS_WEB_PLATFORM, ask_page ? _get_web_canvas_metrics() : std::nullopt);
    if (!on_window) {
        return std::nullopt;
    }
    // The window shows the picture scaled between bars: the press is read back into the
    // picture's pixels, and a press on a bar hits nothing.
    return to_picture(fit_picture(SCREEN_WIDTH, SCREEN_HEIGHT, width, height), *on_window);
}

}  // namespace salim
