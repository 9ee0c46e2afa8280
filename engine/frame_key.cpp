// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/frame_key.h"

#include <algorithm>
#include <tuple>

namespace salim {

namespace {

// The fields whose change repaints the whole window, as one comparable value.
auto whole_fields(const FrameKey& k) {
    return std::tie(k.surface_width, k.surface_height, k.web, k.language, k.screen, k.prompt,
                    k.options, k.board_rect, k.prompt_rect, k.option_rects, k.summary_lines,
                    k.total_score, k.total_trials, k.license_scroll_offset, k.continue_level,
                    k.title_player, k.quick_after_wrong, k.week_line, k.chooser, k.manage, k.marks,
                    k.review);
}

void add_area(std::vector<Rect>& areas, Rect area, const FrameKey& key) {
    const Rect clipped = clip_to_surface(area, key.surface_width, key.surface_height);
    if (clipped.w > 0 && clipped.h > 0 &&
        std::find(areas.begin(), areas.end(), clipped) == areas.end()) {
        areas.push_back(clipped);
    }
}

template <typename Part>
void add_part(std::vector<Rect>& areas, bool& changed, const Part& shown, const Part& next,
              const FrameKey& key) {
    if (shown == next) {
        return;
    }
    changed = true;
    add_area(areas, shown.area, key);
    add_area(areas, next.area, key);
}

}  // namespace

Rect clip_to_surface(Rect rect, int width, int height) {
    // In 64 bits, since a rectangle's right or bottom edge may lie past the int range.
    const long long x0 = std::max<long long>(rect.x, 0);
    const long long y0 = std::max<long long>(rect.y, 0);
    const long long x1 = std::min<long long>(static_cast<long long>(rect.x) + rect.w, width);
    const long long y1 = std::min<long long>(static_cast<long long>(rect.y) + rect.h, height);
    if (x1 <= x0 || y1 <= y0) {
        return {};
    }
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
            static_cast<int>(y1 - y0)};
}

FrameChange frame_change(const FrameKey& shown, const FrameKey& next) {
    if (whole_fields(shown) != whole_fields(next)) {
        return {FrameChange::Kind::WHOLE, {}};
    }
    std::vector<Rect> areas;
    bool changed = false;
    add_part(areas, changed, shown.top_bar, next.top_bar, next);
    add_part(areas, changed, shown.focus, next.focus, next);
    add_part(areas, changed, shown.feedback, next.feedback, next);
    if (!changed) {
        return {};
    }
    return {FrameChange::Kind::PARTS, std::move(areas)};
}

}  // namespace salim
