// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "presentation/keyboard_nav.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <tuple>

#include "presentation/rounded_rect.h"

namespace salim {

namespace {

// Chooses which rectangle an arrow key moves the focus to, and shapes the ring drawn round the
// focused one. A move reduces the rectangles to their centres, drops those not strictly in the
// key's direction, and ranks the rest by distance along the key's axis, then across it. If none is
// left, the edge rule decides. The ring is the rectangle grown by a padding and clamped to int
// before it is outlined. No state is kept between calls, so the caller holds the focused index.
constexpr std::int64_t floor_half64(std::int64_t v) {
    return v >= 0 ? v / 2 : -((-v + 1) / 2);
}

bool horizontal(NavKey key) {
    return key == NavKey::LEFT || key == NavKey::RIGHT;
}

std::int64_t abs64(std::int64_t v) {
    return v < 0 ? -v : v;
}

// The rule for a key that leads nowhere: among the rectangles of the outermost column (left,
// right) or row (up, down) on the key's side, the one nearest the current centre across the
// key's axis, the first of equals. The current rectangle is always in that set.
std::size_t edge_target(std::span<const Rect> rects, NavPoint current, NavKey key) {
    // The move calls this only when no centre lies beyond the current one, so the outermost
    // coordinate is then the current one and the current rectangle has offset 0. The result is
    // that rectangle, or a lower index with the same centre.
    const bool along_x = horizontal(key);
    const bool toward_min = key == NavKey::LEFT || key == NavKey::UP;
    std::int64_t outermost = along_x ? current.x : current.y;
    for (const Rect& r : rects) {
        const NavPoint c = _rect_center(r);
        const std::int64_t v = along_x ? c.x : c.y;
        outermost = toward_min ? std::min(outermost, v) : std::max(outermost, v);
    }
    std::size_t best = 0;
    // -1 marks that nothing is chosen yet, as real offsets are never negative.
    std::int64_t best_offset = -1;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const NavPoint c = _rect_center(rects[i]);
        if ((along_x ? c.x : c.y) != outermost) {
            continue;
        }
        const std::int64_t offset = along_x ? abs64(c.y - current.y) : abs64(c.x - current.x);
        if (best_offset < 0 || offset < best_offset) {
            best = i;
            best_offset = offset;
        }
    }
    return best;
}

}  // namespace

// Widening x and y before adding keeps the sum from overflowing int. With x = 10 and w = 5 the
// centre is 12; with w = -5 it is 7, where plain division would give 8.
NavPoint _rect_center(Rect rect) {
    return {static_cast<std::int64_t>(rect.x) + floor_half64(rect.w),
            static_cast<std::int64_t>(rect.y) + floor_half64(rect.h)};
}

bool _direction_matches(NavKey key, std::int64_t dx, std::int64_t dy) {
    switch (key) {
        case NavKey::LEFT:
            return dx < 0;
        case NavKey::RIGHT:
            return dx > 0;
        case NavKey::UP:
            return dy < 0;
        case NavKey::DOWN:
            return dy > 0;
    }
    return false;
}

std::int64_t _primary_delta(NavKey key, std::int64_t dx, std::int64_t dy) {
    switch (key) {
        case NavKey::LEFT:
            return -dx;
        case NavKey::RIGHT:
            return dx;
        case NavKey::UP:
            return -dy;
        case NavKey::DOWN:
            return dy;
    }
    return 0;
}

std::int64_t _secondary_delta(NavKey key, std::int64_t dx, std::int64_t dy) {
    return horizontal(key) ? abs64(dy) : abs64(dx);
}

int move_rect_focus(std::span<const Rect> rects, int current_index, NavKey key) {
    if (rects.empty()) {
        return 0;
    }
    const std::size_t current =
        current_index < 0 || static_cast<std::size_t>(current_index) >= rects.size()
            ? 0
            : static_cast<std::size_t>(current_index);
    const NavPoint from = _rect_center(rects[current]);

    using Rank = std::tuple<std::int64_t, std::int64_t, double, std::size_t>;
    bool found = false;
    // An empty rank is all zeros and would beat every candidate, so the flag, not the rank, tells
    // whether one was found.
    Rank best{};
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (i == current) {
            continue;
        }
        const NavPoint to = _rect_center(rects[i]);
        const std::int64_t dx = to.x - from.x;
        const std::int64_t dy = to.y - from.y;
        if (!_direction_matches(key, dx, dy)) {
            continue;
        }
        // The Euclidean distance is taken in double: the squares of 64-bit offsets could overflow.
        const Rank rank{_primary_delta(key, dx, dy), _secondary_delta(key, dx, dy),
                        std::hypot(static_cast<double>(dx), static_cast<double>(dy)), i};
        // Tuples compare left to right: for RIGHT, an offset of (10, 300) beats (11, 0). Equal
        // offsets fall through to the lower index.
        if (!found || rank < best) {
            best = rank;
            found = true;
        }
    }
    const std::size_t target = found ? std::get<3>(best) : edge_target(rects, from, key);
    return static_cast<int>(target);
}

Rect focus_ring_rect(Rect rect, int padding) {
    // Grown in 64 bits and brought back into int range, so extreme rectangles cannot overflow.
    const auto saturate = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    };
    // The 64-bit copy makes the sums below 64-bit too. A rectangle {10, 20, 100, 40} with padding
    // 6 becomes {4, 14, 112, 52}.
    const std::int64_t pad = padding;
    return {saturate(rect.x - pad), saturate(rect.y - pad), saturate(rect.w + 2 * pad),
            saturate(rect.h + 2 * pad)};
}

void draw_rect_focus(SDL_Surface* screen, Rect rect, Color color, int padding, int width,
                     int radius) {
    const Rect ring = focus_ring_rect(rect, padding);
    const int ring_radius = std::max(8, std::min({radius, floor_half(ring.w), floor_half(ring.h)}));
    outline_rounded_rect(screen, ring, color, ring_radius, width);
    // The yellow alone stands out little from the light page; a dark edge around it does.
    const int edge = std::min(FOCUS_RING_DARK_EDGE, width);
    outline_rounded_rect(screen, ring, FOCUS_RING_EDGE_COLOR, ring_radius, edge);
}

}  // namespace salim
