// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/canvas_frame.h"

#include <vector>

#include <emscripten.h>

namespace salim {

namespace {

// An ImageData over the surface's own bytes in the WebAssembly memory (no copy); each area is
// four ints (x, y, w, h).
// clang-format off
EM_JS(int, salim_put_on_canvas, (const void* pixels, int width, int height, const int* areas,
                                 int area_count), {
    // Opaque, as every frame is: the canvas then takes the pixels as they are, where one that
    // may be see-through converts each of them, and the page composites it without blending.
    // Made by the first frame, in the task that draws it, so it never shows its black start.
    var canvas = Module["canvas"];
    var context = canvas && canvas.getContext("2d", {"alpha": false});
    if (!context) {
        return 0;
    }
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    var image = new ImageData(bytes, width, height);
    if (area_count === 0) {
        context.putImageData(image, 0, 0);
        return 1;
    }
    for (var i = 0; i < area_count; i++) {
        var at = (areas >> 2) + i * 4;
        context.putImageData(image, 0, 0, HEAP32[at], HEAP32[at + 1], HEAP32[at + 2],
                             HEAP32[at + 3]);
    }
    return 1;
});
// clang-format on

}  // namespace

bool put_on_canvas(const SDL_Surface& frame, std::span<const Rect> areas) {
    // ImageData reads packed rows; SDL pads no row of a 32-bit surface, but one from elsewhere
    // might.
    if (frame.pitch != frame.w * 4) {
        return false;
    }
    std::vector<int> flat;
    flat.reserve(areas.size() * 4);
    for (const Rect& area : areas) {
        flat.insert(flat.end(), {area.x, area.y, area.w, area.h});
    }
    return salim_put_on_canvas(frame.pixels, frame.w, frame.h, flat.data(),
                               static_cast<int>(areas.size())) != 0;
}

}  // namespace salim
