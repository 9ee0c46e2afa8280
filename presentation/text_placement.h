// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "common/color.h"
#include "common/rect.h"

struct SDL_Surface;

namespace salim {

class Font;

// Where a filled rounded panel shows nothing but its fill colour: the band between its side
// borders below and above its corner squares, and the band between its corner squares inside its
// top and bottom borders, less the images of the texts already drawn on it (the lines of a bar
// or of a wrapped text may overlap). A text whose image lies wholly in the plain part is put
// down as a copy blended once (Font::render_over): the pixels are the same, and the frame
// spares blending each of them again. Nothing but texts may be drawn on it in between.
struct Backdrop {
    Color color;
    Rect wide;
    Rect tall;
    std::vector<Rect> taken;

    bool holds(Rect area) const;
};

// The plain inside of a rounded rectangle filled with `fill` and outlined `border` pixels wide
// (fill_rounded_rect and outline_rounded_rect with the same radius).
Backdrop panel_backdrop(Rect rect, Color fill, int radius, int border);

// The anchor of a rendered text's rectangle that is set to the given point.
enum class TextAnchor { CENTER, TOPLEFT, TOPRIGHT };

// The rectangle of a text image of size w x h whose anchor sits at a point.
Rect place_text(int w, int h, Point at, TextAnchor anchor);

// Draws a text in one colour with one anchor of its image at a point and returns where the image
// went. The image comes from the font's cache; the empty text draws nothing but still takes the
// place of a blank of zero width and the font's height.
// With `over`, the text lies on that backdrop, which records where the text went.
Rect draw_text(SDL_Surface* screen, const Font& font, std::string_view text, Color color, Point at,
               TextAnchor anchor, Backdrop* over = nullptr);

}  // namespace salim
