// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "presentation/text_placement.h"

#include <SDL.h>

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

Rect draw_text(SDL_Surface* screen, const Font& font, std::string_view text, Color color, Point at,
               TextAnchor anchor) {
    SDL_Surface* image = font.render(text, color);
    if (image == nullptr) {
        const TextSize blank = font.size(text);
        return place_text(blank.w, blank.h, at, anchor);
    }
    const Rect placed = place_text(image->w, image->h, at, anchor);
    blit_image(screen, image, placed.topleft());
    return placed;
}

}  // namespace salim
