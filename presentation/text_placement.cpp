// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "presentation/text_placement.h"

#include <SDL.h>

#include <algorithm>

#include "platform/font.h"
#include "presentation/paint_fit.h"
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

namespace {

// The text on a scaled window: the same face at the window's scale, placed by the same anchor at
// the anchor's place in the window. Its size is the font's own at that scale, within a pixel
// or two of the picture's text enlarged, and it is blended as drawn (no copy over a backdrop,
// whose plain part is known in the picture's pixels only).
void draw_scaled_text(SDL_Surface* screen, const WindowFit& fit, const Font& font,
                      std::string_view text, Color color, Point at, TextAnchor anchor) {
    const Font& scaled = font_on(screen, font);
    SDL_Surface* image = scaled.render(text, color);
    if (image != nullptr) {
        blit_image(screen, image,
                   place_text(image->w, image->h, to_window(fit, at), anchor).topleft());
    }
}

}  // namespace

Rect draw_text(SDL_Surface* screen, const Font& font, std::string_view text, Color color, Point at,
               TextAnchor anchor, Backdrop* over) {
    if (const WindowFit* fit = paint_fit(screen)) {
        const TextSize size = font.size(text);
        const Rect placed = place_text(size.w, size.h, at, anchor);
        if (over != nullptr) {
            over->taken.push_back(placed);
        }
        draw_scaled_text(screen, *fit, font, text, color, at, anchor);
        return placed;
    }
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
