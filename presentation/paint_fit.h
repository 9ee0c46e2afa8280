// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/color.h"
#include "common/rect.h"
#include "platform/window_fit.h"

struct SDL_Surface;

namespace salim {

class Font;

// The game lays its screens out once, at the start-up size; a window of another size shows that
// picture scaled (platform/window_fit.h). While a fit is set for the window's surface, every
// drawing primitive here maps the picture's rectangles, radii and strokes onto the window as it
// draws, and texts are drawn from fonts opened at the window's scale instead of an enlarged
// image, so that they stay sharp. Any other surface (an image, a probe, a test's own surface)
// is drawn on as given.
void set_paint_fit(SDL_Surface* window_surface, const WindowFit& fit);
void clear_paint_fit();

// The fit that drawing on this surface goes through, or nullptr to draw as given.
const WindowFit* paint_fit(const SDL_Surface* surface);

// The font to draw a text of `font` with on this surface: the font itself, or the same face
// opened at the window's scale. Valid until the next set_paint_fit or clear_paint_fit.
const Font& font_on(const SDL_Surface* surface, const Font& font);

// A plain rectangle in one colour, in the picture's coordinates.
void fill_rect(SDL_Surface* surface, Rect rect, Color color);

}  // namespace salim
