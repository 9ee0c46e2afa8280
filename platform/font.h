// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/color.h"
#include "common/text_measure.h"
#include "platform/font_metrics.h"
#include "platform/sdl_owners.h"

namespace salim {

// A TrueType font opened at one pixel size. It keeps the images it has rendered and the
// widths it has measured, because the play screen draws and re-measures the same texts in
// every frame and SDL_ttf shaping is far too slow to repeat 60 times a second.
//
// In the browser the page draws every text, so there the font only measures, from the table
// of the game's font made when the game was built (platform/font_metrics.h), and its images
// are always blank: the browser build carries no font engine.
class Font : public TextMeasure {
  public:
#if defined(__EMSCRIPTEN__)
    explicit Font(int pixel_size);
#else
    Font(TtfFontPtr font, int pixel_size);
#endif
    Font(Font&&) noexcept = default;
    Font& operator=(Font&&) noexcept = default;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font() override = default;

    int pixel_size() const {
        return pixel_size_;
    }
    int height() const;
    int line_skip() const;

    // Width and height of a string; the empty string is zero wide and the font's height high.
    TextSize size(std::string_view text) const;
    int text_width(std::string_view text) const override {
        return size(text).w;
    }

    // The antialiased image of a string in one colour on a transparent background, owned by
    // the font. The empty string gives nullptr: callers treat it as a blank of size(text).
    // The image stays valid until the next call of render, which may empty the full cache.
    SDL_Surface* render(std::string_view text, Color color) const;

    // The same text as it shows once blended over a plain area of `backdrop` on a surface of
    // `screen_format`: opaque where the text has any coverage, transparent elsewhere, so that
    // drawing it is a copy of its pixels instead of a blend. Its colours are those SDL's own
    // blend gives on that format, so the screen ends up exactly as if render()'s image had been
    // blitted onto the plain area. Same lifetime and cache as render().
    SDL_Surface* render_over(std::string_view text, Color color, Color backdrop,
                             std::uint32_t screen_format) const;

#if !defined(__EMSCRIPTEN__)
    TTF_Font* raw() const {
        return font_.get();
    }
#endif

    // A font drawn at a window's larger scale keeps the same texts' worth of images, which take
    // the square of the scale more bytes: its bound is set here instead of IMAGE_BYTES_LIMIT.
#if defined(__EMSCRIPTEN__)
    void set_image_bytes_limit(std::size_t /*limit*/) {}
#else
    void set_image_bytes_limit(std::size_t limit) {
        image_bytes_limit_ = limit;
    }
#endif

    // The pixel bytes of the images kept now; never more than the bound (IMAGE_BYTES_LIMIT).
#if defined(__EMSCRIPTEN__)
    std::size_t cached_image_bytes() const {
        return 0;
    }
#else
    std::size_t cached_image_bytes() const {
        return image_bytes_;
    }
#endif

    // A bound on the memory of the kept images. A line of the question is a few hundred
    // kilobytes, so a bound by count alone let each font hold tens of megabytes, and the
    // cache's cycles of filling and emptying made the resident size creep up game after game.
    // This holds several screens' worth of texts.
    static constexpr std::size_t IMAGE_BYTES_LIMIT = std::size_t{4} * 1024 * 1024;

  private:
    // Empties the caches when one more image of this size would pass their bounds, and counts it.
    void make_room_for(const SDL_Surface& image) const;

    // A bound on the kept images and widths; texts change with every trial, so without it
    // the caches would grow for as long as the game runs.
    static constexpr std::size_t CACHE_LIMIT = 256;

#if defined(__EMSCRIPTEN__)
    FontMetrics metrics_;
    int pixel_size_ = 0;
#else
    TtfFontPtr font_;
    int pixel_size_ = 0;
    mutable std::unordered_map<std::string, TextSize> sizes_;
    mutable std::unordered_map<std::string, SurfacePtr> images_;
    // render_over()'s copies, kept within the same bound as the images.
    mutable std::unordered_map<std::string, SurfacePtr> composed_;
    mutable std::size_t image_bytes_ = 0;
    std::size_t image_bytes_limit_ = IMAGE_BYTES_LIMIT;
#endif
};

}  // namespace salim
