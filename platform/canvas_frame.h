// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <memory>
#include <span>

#include "common/rect.h"
#include "platform/sdl_owners.h"

namespace salim {

// The browser build's way of showing a frame. SDL's own path for the browser keeps a second
// window-sized surface and copies every pixel of it through a JavaScript loop on each frame
// (to set the alpha bytes) before handing it to the canvas. Here the game draws straight into a
// surface whose bytes are already in the canvas's order (red, green, blue, opaque alpha), and the
// canvas takes the changed areas of it in one native call each.

// A surface in the canvas's byte order over pixel memory of its own that is never cleared: the
// game paints every pixel of a frame before the first one is shown, and clearing 1440 × 900
// pixels once more cost a noticeable part of the browser's start-up.
class CanvasSurface {
  public:
    CanvasSurface() = default;
    // Empty when SDL cannot make the surface (its error then says why).
    CanvasSurface(int width, int height)
        : _pixels(
              SDL_malloc(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4),
              &SDL_free) {
        if (_pixels != nullptr) {
            // RGBA32 names the bytes' order in memory whatever the machine's endianness.
            _surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(_pixels.get(), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32));
        }
    }

    SDL_Surface* get() const { return _surface.get(); }
    explicit operator bool() const { return _surface != nullptr; }

  private:
    // Declared first: the surface only borrows the pixels and goes before them.
    std::unique_ptr<void, decltype(&SDL_free)> _pixels{nullptr, &SDL_free};
    SurfacePtr _surface;
};

// Copies `areas` of `frame` (all of it when there are none) onto the page's canvas at the same
// places. False when the page has no canvas to draw on. Built into the browser build only.
bool put_on_canvas(const SDL_Surface& frame, std::span<const Rect> areas);

}  // namespace salim
