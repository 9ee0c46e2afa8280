// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/color.h"
#include "common/rect.h"
#include "common/text_measure.h"
#include "presentation/text_placement.h"

struct SDL_Surface;

namespace salim {

class Font;

// A filled rounded rectangle with its rounded outline drawn over it.
void draw_panel(SDL_Surface* screen, Rect rect, Color fill_color, Color border_color,
                int radius = 20, int border_width = 2);

// A button's corner radius and border width.
inline constexpr int BUTTON_RADIUS = 18;
inline constexpr int BUTTON_BORDER = 3;

// A panel of radius 18 with a 3-pixel border and a centred label. A label too wide for the
// button is wrapped and shows as many lines as the button's height holds (always at least one).
void draw_button(SDL_Surface* screen, Rect rect, std::string_view label, const Font& font,
                 Color fill_color, Color border_color, Color text_color);

// Breaks a text into lines no wider than max_width where that can be done without breaking a
// word: paragraphs at line feeds, words at runs of white space (ASCII and the Unicode space
// characters), words joined by one space. A word wider than the limit stands alone on its line.
// Never returns an empty list. Bytes that are not valid UTF-8 count as ordinary word bytes.
std::vector<std::string> wrap_text(std::string_view text, const TextMeasure& font, int max_width);

// Wraps a text to the width of rect and draws the lines as a block centred vertically in it, each
// line centred across it or, with align "left", flush with its left edge. A block taller than
// the rectangle starts at its top and runs out past its bottom.
// With `over`, the text lies on that backdrop (see draw_text).
void draw_wrapped_text(SDL_Surface* screen, std::string_view text, const Font& font, Color color,
                       Rect rect, int line_gap = 8, std::string_view align = "center",
                       Backdrop* over = nullptr);

}  // namespace salim
