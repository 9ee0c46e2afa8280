// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <span>

#include "common/color.h"
#include "common/rect.h"

struct SDL_Surface;

namespace salim {

// The four arrow keys that move the focus; left and right move along x, up and down along y.
enum class NavKey { LEFT, RIGHT, UP, DOWN };

// The index of the rectangle that an arrow key leads to from the focused one. It moves straight
// across or straight up and down to the nearest rectangle whose centre lies strictly in the key's
// direction, and at the edge of the layout it stays where it is instead of wrapping around.
// An empty list gives 0; an index outside the list moves from rectangle 0. The result is always
// a valid index of a non-empty list.
int move_rect_focus(std::span<const Rect> rects, int current_index, NavKey key);

// The rectangle that the focus ring of `rect` covers: rect grown by `padding` on every side,
// brought back into int range.
Rect focus_ring_rect(Rect rect, int padding = 6);

// Draws the focus ring: the outline, `width` pixels wide, of rect grown by `padding` on every side,
// with corner radius max(8, min(radius, half the grown width, half the grown height)). Its outer
// FOCUS_RING_DARK_EDGE pixels are dark, so that the ring shows on every light background.
inline constexpr int FOCUS_RING_DARK_EDGE = 2;
inline constexpr Color FOCUS_RING_EDGE_COLOR{48, 50, 62};
void draw_rect_focus(SDL_Surface* screen, Rect rect, Color color, int padding = 6, int width = 6,
                     int radius = 18);

// The internal steps of move_rect_focus, in 64 bits so that no rectangle can overflow them.
struct NavPoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
    friend constexpr bool operator==(const NavPoint&, const NavPoint&) = default;
};

// A rectangle's centre, halves rounded down.
NavPoint _rect_center(Rect rect);

// Whether an offset (dx, dy) between centres lies strictly in the key's direction.
bool _direction_matches(NavKey key, std::int64_t dx, std::int64_t dy);

// The distance along the key's axis; positive for every offset in the key's direction.
std::int64_t _primary_delta(NavKey key, std::int64_t dx, std::int64_t dy);

// The absolute offset on the axis across the key's.
std::int64_t _secondary_delta(NavKey key, std::int64_t dx, std::int64_t dy);

}  // namespace salim
