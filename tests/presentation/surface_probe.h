// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include "common/color.h"
#include "common/rect.h"
#include "platform/sdl_owners.h"

namespace salim::testing {

// A 32-bit ARGB surface filled with one colour, as the window surface would be after the
// background fill.
inline SurfacePtr make_surface(int w, int h, Color background) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (s != nullptr) {
        SDL_FillRect(s.get(), nullptr,
                     SDL_MapRGB(s->format, background.r, background.g, background.b));
    }
    return s;
}

inline Color pixel_at(const SDL_Surface* s, int x, int y) {
    Uint32 v = 0;
    SDL_memcpy(&v, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, sizeof v);
    Color c;
    SDL_GetRGB(v, s->format, &c.r, &c.g, &c.b);
    return c;
}

// Whether every pixel of two surfaces of the same size is the same.
inline bool same_pixels(const SDL_Surface* a, const SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y) {
        if (SDL_memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                       static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                       static_cast<size_t>(a->w) * 4) != 0) {
            return false;
        }
    }
    return true;
}

// The smallest rectangle holding every pixel where two surfaces differ; empty when none does.
inline Rect difference_bounds(const SDL_Surface* a, const SDL_Surface* b) {
    int x0 = a->w;
    int y0 = a->h;
    int x1 = 0;
    int y1 = 0;
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            if (pixel_at(a, x, y) != pixel_at(b, x, y)) {
                x0 = x < x0 ? x : x0;
                y0 = y < y0 ? y : y0;
                x1 = x + 1 > x1 ? x + 1 : x1;
                y1 = y + 1 > y1 ? y + 1 : y1;
            }
        }
    }
    if (x1 <= x0) {
        return {};
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Whether a colour is a mix of two others, equal to neither, as an antialiased edge pixel is.
inline bool strictly_between(Color c, Color a, Color b) {
    const auto within = [](int v, int p, int q) {
        return (p <= v && v <= q) || (q <= v && v <= p);
    };
    return within(c.r, a.r, b.r) && within(c.g, a.g, b.g) && within(c.b, a.b, b.b) && c != a &&
           c != b;
}

}  // namespace salim::testing
