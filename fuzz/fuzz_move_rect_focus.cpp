// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes arrow-key focus movement over any list of rectangles (any coordinates and sizes, the
// extremes of int included) from any index. The result is always an index of the list, or 0
// for an empty one; a move goes to a rectangle whose centre lies strictly in the key's
// direction, nearest along the key's axis and then across it, and when there is none the focus
// stays on a rectangle with the same centre as the one it left. Of equally near candidates
// the earliest in the list wins.
#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_require.h"
#include "presentation/keyboard_nav.h"

using salim::fuzz::require;

namespace {

struct Centre {
    std::int64_t x;
    std::int64_t y;
};

// Halves rounded down, in 64 bits so that no rectangle overflows.
Centre centre_of(const salim::Rect& r) {
    const auto half_down = [](std::int64_t v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); };
    return {r.x + half_down(r.w), r.y + half_down(r.h)};
}

int any_int(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) {
        return in.ConsumeIntegralInRange<int>(-100, 2000);
    }
    return in.ConsumeBool() ? in.ConsumeIntegral<int>()
                            : in.PickValueInArray({INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const auto key = in.PickValueInArray(
        {salim::NavKey::LEFT, salim::NavKey::RIGHT, salim::NavKey::UP, salim::NavKey::DOWN});
    const int current =
        in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(-2, 10) : in.ConsumeIntegral<int>();
    std::vector<salim::Rect> rects(in.ConsumeIntegralInRange<std::size_t>(0, 12));
    for (salim::Rect& r : rects) {
        r = {any_int(in), any_int(in), any_int(in), any_int(in)};
    }

    const int result = salim::move_rect_focus(rects, current, key);
    if (rects.empty()) {
        require(result == 0);
        return 0;
    }
    const auto count = static_cast<int>(rects.size());
    require(result >= 0 && result < count);

    const int from = current >= 0 && current < count ? current : 0;
    const Centre c = centre_of(rects[static_cast<std::size_t>(from)]);
    const bool along_x = key == salim::NavKey::LEFT || key == salim::NavKey::RIGHT;
    const std::int64_t sign = key == salim::NavKey::LEFT || key == salim::NavKey::UP ? -1 : 1;
    // Distance along the key's axis (positive when in its direction) and offset across it.
    const auto primary = [&](const Centre& o) { return sign * (along_x ? o.x - c.x : o.y - c.y); };
    const auto secondary = [&](const Centre& o) {
        const std::int64_t d = along_x ? o.y - c.y : o.x - c.x;
        return d < 0 ? -d : d;
    };
    bool any_candidate = false;
    std::int64_t best_primary = 0;
    std::int64_t best_secondary = 0;
    int best_index = -1;
    for (int i = 0; i < count; ++i) {
        const Centre o = centre_of(rects[static_cast<std::size_t>(i)]);
        if (i == from || primary(o) <= 0) {
            continue;
        }
        if (!any_candidate || primary(o) < best_primary ||
            (primary(o) == best_primary && secondary(o) < best_secondary)) {
            best_primary = primary(o);
            best_secondary = secondary(o);
            best_index = i;
        }
        any_candidate = true;
    }
    if (any_candidate) {
        // Of candidates tied on both the earliest in the list.
        require(result == best_index);
    } else {
        const Centre r = centre_of(rects[static_cast<std::size_t>(result)]);
        require(r.x == c.x && r.y == c.y);
    }
    return 0;
}
