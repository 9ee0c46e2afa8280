// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/window_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace salim {

namespace {

using i64 = std::int64_t;

// Division rounded toward minus infinity; the divisor is positive.
i64 floor_div(i64 a, i64 b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int scale_edge(i64 value, int shown, int picture) {
    return static_cast<int>(floor_div(value * shown, picture));
}

// The largest picture pixel whose window span starts at or before the window pixel: the
// exact inverse of scale_edge.
int unscale_pixel(i64 window, int shown, int picture) {
    return static_cast<int>(floor_div((window + 1) * picture - 1, shown));
}

}  // namespace

double WindowFit::scale() const {
    return picture_h > 0 ? static_cast<double>(shown.h) / static_cast<double>(picture_h) : 1.0;
}

WindowFit fit_picture(int picture_w, int picture_h, int window_w, int window_h) {
    WindowFit fit{picture_w, picture_h, window_w, window_h, {0, 0, picture_w, picture_h}};
    if (picture_w <= 0 || picture_h <= 0 || window_w <= 0 || window_h <= 0) {
        return fit;
    }
    // Compared as cross products, so that a window of exactly the picture's proportions is
    // filled on both axes without a stray bar of one pixel.
    if (i64{window_w} * picture_h <= i64{window_h} * picture_w) {
        const int h = static_cast<int>(std::min<i64>(
            window_h, (i64{window_w} * picture_h * 2 + picture_w) / (i64{picture_w} * 2)));
        fit.shown = {0, (window_h - h) / 2, window_w, h};
    } else {
        const int w = static_cast<int>(std::min<i64>(
            window_w, (i64{window_h} * picture_w * 2 + picture_h) / (i64{picture_h} * 2)));
        fit.shown = {(window_w - w) / 2, 0, w, window_h};
    }
    return fit;
}

int to_window_x(const WindowFit& fit, int x) {
    return fit.shown.x + scale_edge(x, fit.shown.w, std::max(1, fit.picture_w));
}

int to_window_y(const WindowFit& fit, int y) {
    return fit.shown.y + scale_edge(y, fit.shown.h, std::max(1, fit.picture_h));
}

Point to_window(const WindowFit& fit, Point p) {
    return {to_window_x(fit, p.x), to_window_y(fit, p.y)};
}

Rect to_window(const WindowFit& fit, Rect r) {
    const int x = to_window_x(fit, r.x);
    const int y = to_window_y(fit, r.y);
    return {x, y, to_window_x(fit, r.right()) - x, to_window_y(fit, r.bottom()) - y};
}

Rect window_area(const WindowFit& fit, Rect picture_area) {
    if (fit.identity()) {
        return picture_area;
    }
    const Rect shown = to_window(fit, picture_area);
    const int margin = static_cast<int>(std::ceil(fit.scale())) + 2;
    const int x0 = std::max(0, shown.x - margin);
    const int y0 = std::max(0, shown.y - margin);
    const int x1 = std::min(fit.window_w, shown.right() + margin);
    const int y1 = std::min(fit.window_h, shown.bottom() + margin);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

int to_window_length(const WindowFit& fit, int length) {
    if (length == 0) {
        return 0;
    }
    const int scaled = static_cast<int>(std::lround(static_cast<double>(length) * fit.scale()));
    return length > 0 ? std::max(1, scaled) : std::min(-1, scaled);
}

std::optional<Point> to_picture(const WindowFit& fit, Point window_point) {
    if (fit.identity()) {
        return window_point;
    }
    const Rect& s = fit.shown;
    const auto axis = [](int p, int start, int shown, int picture) -> std::optional<int> {
        if (shown <= 0 || p < start || p > start + shown) {
            return std::nullopt;
        }
        if (p == start + shown) {
            return picture;
        }
        return unscale_pixel(p - start, shown, picture);
    };
    const auto x = axis(window_point.x, s.x, s.w, fit.picture_w);
    const auto y = axis(window_point.y, s.y, s.h, fit.picture_h);
    // The far edge counts only where the window ends there too: a press on the first pixel of
    // a bar is on the bar.
    const bool x_edge_on_bar = window_point.x == s.right() && s.right() < fit.window_w;
    const bool y_edge_on_bar = window_point.y == s.bottom() && s.bottom() < fit.window_h;
    if (!x || !y || x_edge_on_bar || y_edge_on_bar) {
        return std::nullopt;
    }
    return Point{*x, *y};
}

ScreenSize startup_window_size(ScreenSize picture, DisplayArea area, double system_scale) {
    if (picture.width <= 0 || picture.height <= 0 || area.w <= 0 || area.h <= 0) {
        return picture;
    }
    const double pw = picture.width;
    const double ph = picture.height;
    const double fits = std::min(area.w / pw, area.h / ph);
    const double wanted = std::max(
        {1.0, LARGE_DISPLAY_SHARE * area.h / ph, std::isfinite(system_scale) ? system_scale : 1.0});
    const double scale = std::min(fits, wanted);
    if (scale == 1.0) {
        return picture;
    }
    return {std::clamp(static_cast<int>(pw * scale), 1, area.w),
            std::clamp(static_cast<int>(ph * scale), 1, area.h)};
}

}  // namespace salim
