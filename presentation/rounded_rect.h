// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <span>

#include "common/color.h"
#include "common/rect.h"

struct SDL_Surface;

namespace salim {

// SDL2 draws no rounded shapes, so the game draws its own. These functions take the picture's
// coordinates and draw through the window's fit (presentation/paint_fit.h). They draw onto any
// 32-bit surface (the window surface in practice), clip to the surface's clip rectangle and do
// nothing for a null surface or an empty rectangle. Corner pixels are antialiased by their
// distance to the arc; straight spans are plain fills, so a large panel costs little more than
// a rectangle fill.

// The corner radius actually used for a rectangle: negative radii become 0, and a radius larger
// than half the shorter side is reduced so that the corners fit.
int fitted_radius(Rect rect, int radius);

// Covers the rectangle with its four corners cut as quarter circles of the radius.
void fill_rounded_rect(SDL_Surface* surface, Rect rect, Color color, int radius);

// Draws a band `width` pixels wide along the inside of the rounded edge: the filled shape minus
// the shape inset by `width` with radius max(0, radius - width). Nothing lies outside `rect`.
void outline_rounded_rect(SDL_Surface* surface, Rect rect, Color color, int radius, int width);

// The rows of a filled rounded rectangle that its fill covers from side to side, between its
// corner rows: whatever was under them before it is hidden.
Rect full_rows(Rect rect, int radius);

// Fills the surface (within its clip rectangle) with one colour except the holes, which must not
// overlap one another: for a background under shapes that will cover the holes anyway.
void fill_around(SDL_Surface* surface, Color color, std::span<const Rect> holes);

// Blends a translucent colour over every pixel of the rectangle.
void blend_rect(SDL_Surface* surface, Rect rect, ColorA color);

// Draws an image with its own alpha over the screen with its top-left corner at a point; a null
// image (the rendering of an empty text) draws nothing. The image and the point are the
// surface's own pixels, even on a scaled window (presentation/paint_fit.h): texts are placed by
// draw_text, which renders them at the window's scale.
void blit_image(SDL_Surface* screen, SDL_Surface* image, Point top_left);

}  // namespace salim
