// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "presentation/text_placement.h"

#include <SDL.h>

#include <algorithm>

#include "platform/font.h"
#include "presentation/rounded_rect.h"

namespace salim {

Rect place_text(int w, int h, Point at, TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::TOPLEFT:
            return Rect::topleft_at(at, w, h);
        case TextAnchor::TOPRIGHT:
            return Rect::topright_at(at, w, h);
        case TextAnchor::CENTER:
            break;
    }
    return Rect::centered_at(at, w, h);
}

namespace {

bool contains(Rect outer, Rect inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

bool overlap(Rect a, Rect b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

}  // namespace

bool Backdrop::holds(Rect area) const {
    return (contains(wide, area) || contains(tall, area)) &&
           std::none_of(taken.begin(), taken.end(), [area](Rect t) { return overlap(t, area); });
}

Backdrop panel_backdrop(Rect rect, Color fill, int radius, int border) {
    const int r = fitted_radius(rect, radius);
    const int b = std::max(0, border);
    return {fill,
            {rect.x + b, rect.y + r, rect.w - 2 * b, rect.h - 2 * r},
            {rect.x + r, rect.y + b, rect.w - 2 * r, rect.h - 2 * b},
            {}};
}

Rect draw_text(SDL_Surface* screen, const Font& font, std::string_view text, Color color, Point at,
               TextAnchor anchor, Backdrop* over) {
    SDL_Surface* image = font.render(text, color);
    if (image == nullptr) {
        const TextSize blank = font.size(text);
        return place_text(blank.w, blank.h, at, anchor);
    }
    const Rect placed = place_text(image->w, image->h, at, anchor);
    const bool plain = over != nullptr && over->holds(placed);
    if (over != nullptr) {
        over->taken.push_back(placed);
    }
    if (plain && screen != nullptr && screen->format != nullptr) {
        if (SDL_Surface* composed =
                font.render_over(text, color, over->color, screen->format->format)) {
            blit_image(screen, composed, placed.topleft());
            return placed;
        }
        // render_over may have emptied the cache that held `image`.
        image = font.render(text, color);
        if (image == nullptr) {
            return placed;
        }
    }
    blit_image(screen, image, placed.topleft());
    return placed;
}

}  // namespace salim
