// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/font.h"

#include <utility>

namespace salim {

namespace {

// Every image handed out is 32-bit ARGB with alpha, so that blitting onto the screen blends
// the antialiased edges the same way whatever SDL_ttf chose to produce.
SurfacePtr to_argb(SurfacePtr image) {
    if (image == nullptr) {
        return nullptr;
    }
    if (image->format->format != SDL_PIXELFORMAT_ARGB8888) {
        image.reset(SDL_ConvertSurfaceFormat(image.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (image == nullptr) {
            return nullptr;
        }
    }
    SDL_SetSurfaceBlendMode(image.get(), SDL_BLENDMODE_BLEND);
    // Text images are mostly transparent; run-length encoding lets every later blit skip the
    // empty runs instead of blending each pixel, which keeps a frame well under a millisecond.
    // (Readers of the pixels must lock the surface once it has been blitted.)
    SDL_SetSurfaceRLE(image.get(), 1);
    return image;
}

// The colour leads the key at a fixed length, so no two text and colour pairs share a key.
std::string image_key(std::string_view text, Color color) {
    std::string key;
    key.reserve(3 + text.size());
    key.push_back(static_cast<char>(color.r));
    key.push_back(static_cast<char>(color.g));
    key.push_back(static_cast<char>(color.b));
    key.append(text);
    return key;
}

}  // namespace

Font::Font(TtfFontPtr font, int pixel_size) : font_(std::move(font)), pixel_size_(pixel_size) {}

int Font::height() const {
    return TTF_FontHeight(font_.get());
}

int Font::line_skip() const {
    return TTF_FontLineSkip(font_.get());
}

TextSize Font::size(std::string_view text) const {
    if (text.empty()) {
        return {0, height()};
    }
    std::string key(text);
    if (const auto found = sizes_.find(key); found != sizes_.end()) {
        return found->second;
    }
    TextSize measured{0, height()};
    if (TTF_SizeUTF8(font_.get(), key.c_str(), &measured.w, &measured.h) != 0) {
        // A string the font cannot shape is drawn as nothing, so it takes no width either.
        return {0, height()};
    }
    if (sizes_.size() >= CACHE_LIMIT) {
        sizes_.clear();
    }
    sizes_.emplace(std::move(key), measured);
    return measured;
}

SDL_Surface* Font::render(std::string_view text, Color color) const {
    if (text.empty()) {
        return nullptr;
    }
    std::string key = image_key(text, color);
    if (const auto found = images_.find(key); found != images_.end()) {
        return found->second.get();
    }
    const std::string content(text);
    SurfacePtr image = to_argb(SurfacePtr(TTF_RenderUTF8_Blended(
        font_.get(), content.c_str(), SDL_Color{color.r, color.g, color.b, 255})));
    if (image == nullptr) {
        return nullptr;
    }
    // Counted as unpacked 32-bit pixels, whatever the image takes once it is run-length coded.
    const std::size_t bytes =
        static_cast<std::size_t>(image->w) * static_cast<std::size_t>(image->h) * 4;
    if (images_.size() >= CACHE_LIMIT || image_bytes_ + bytes > IMAGE_BYTES_LIMIT) {
        images_.clear();
        image_bytes_ = 0;
    }
    image_bytes_ += bytes;
    SDL_Surface* const raw_image = image.get();
    images_.emplace(std::move(key), std::move(image));
    return raw_image;
}

}  // namespace salim
