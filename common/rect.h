// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace salim {

// A whole-pixel point on the screen, origin at the top left, y downward.
struct Point {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

// Halves are rounded down (toward minus infinity) for centres, as the layout rules ask.
constexpr int floor_half(int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

// An axis-aligned rectangle in whole screen pixels.
struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    constexpr int right() const { return x + w; }
    constexpr int bottom() const { return y + h; }
    constexpr int centerx() const { return x + floor_half(w); }
    constexpr int centery() const { return y + floor_half(h); }
    constexpr Point center() const { return {centerx(), centery()}; }
    constexpr Point topleft() const { return {x, y}; }
    constexpr Point topright() const { return {right(), y}; }

    // Grows the rectangle about its centre; halves are truncated toward zero, negatives shrink.
    constexpr Rect inflate(int dx, int dy) const { return {x - dx / 2, y - dy / 2, w + dx, h + dy}; }

    constexpr bool collidepoint(Point p) const {
        return x <= p.x && p.x < x + w && y <= p.y && p.y < y + h;
    }

    // A rectangle of the given size whose anchor sits at a point.
    static constexpr Rect centered_at(Point c, int w, int h) {
        return {c.x - floor_half(w), c.y - floor_half(h), w, h};
    }
    static constexpr Rect topleft_at(Point p, int w, int h) { return {p.x, p.y, w, h}; }
    static constexpr Rect topright_at(Point p, int w, int h) { return {p.x - w, p.y, w, h}; }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace salim
