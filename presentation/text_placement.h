// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

#include "common/color.h"
#include "common/rect.h"

struct SDL_Surface;

namespace salim {

class Font;

// The anchor of a rendered text's rectangle that is set to the given point.
enum class TextAnchor { CENTER, TOPLEFT, TOPRIGHT };

// The rectangle of a text image of size w x h whose anchor sits at a point.
Rect place_text(int w, int h, Point at, TextAnchor anchor);

// Draws a text in one colour with one anchor of its image at a point and returns where the image
// went. The image comes from the font's cache; the empty text draws nothing but still takes the
// place of a blank of zero width and the font's height.
Rect draw_text(SDL_Surface* screen, const Font& font, std::string_view text, Color color, Point at,
               TextAnchor anchor);

}  // namespace salim
