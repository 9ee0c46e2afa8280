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

// The image blended by SDL over a plain area of `backdrop` in the screen's format, turned into an
// image that is opaque wherever the text covers anything and transparent elsewhere.
SurfacePtr compose_over(SDL_Surface* image, Color backdrop, std::uint32_t screen_format) {
    const SurfacePtr plain(
        SDL_CreateRGBSurfaceWithFormat(0, image->w, image->h, 32, screen_format));
    SurfacePtr composed(
        SDL_CreateRGBSurfaceWithFormat(0, image->w, image->h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (plain == nullptr || composed == nullptr || plain->format->BytesPerPixel != 4) {
        return nullptr;
    }
    SDL_FillRect(plain.get(), nullptr,
                 SDL_MapRGB(plain->format, backdrop.r, backdrop.g, backdrop.b));
    if (SDL_BlitSurface(image, nullptr, plain.get(), nullptr) != 0 || SDL_LockSurface(image) != 0) {
        return nullptr;
    }
    // The text image is ARGB8888 (to_argb), so its alpha is the top byte of each pixel.
    for (int y = 0; y < image->h; ++y) {
        const auto* coverage =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * image->pitch);
        const auto* blended =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(plain->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * plain->pitch);
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(composed->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * composed->pitch);
        for (int x = 0; x < image->w; ++x) {
            Uint8 r = 0;
            Uint8 g = 0;
            Uint8 b = 0;
            SDL_GetRGB(blended[x], plain->format, &r, &g, &b);
            out[x] = (coverage[x] >> 24) == 0 ? 0U : SDL_MapRGBA(composed->format, r, g, b, 255);
        }
    }
    SDL_UnlockSurface(image);
    SDL_SetSurfaceBlendMode(composed.get(), SDL_BLENDMODE_BLEND);
    // All runs are opaque or empty, so a blit of it copies runs and blends nothing.
    SDL_SetSurfaceRLE(composed.get(), 1);
    return composed;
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
    make_room_for(*image);
    SDL_Surface* const raw_image = image.get();
    images_.emplace(std::move(key), std::move(image));
    return raw_image;
}

void Font::make_room_for(const SDL_Surface& image) const {
    // Counted as unpacked 32-bit pixels, whatever the image takes once it is run-length coded.
    const std::size_t bytes =
        static_cast<std::size_t>(image.w) * static_cast<std::size_t>(image.h) * 4;
    if (images_.size() + composed_.size() >= CACHE_LIMIT ||
        image_bytes_ + bytes > image_bytes_limit_) {
        images_.clear();
        composed_.clear();
        image_bytes_ = 0;
    }
    image_bytes_ += bytes;
}

SDL_Surface* Font::render_over(std::string_view text, Color color, Color backdrop,
                               std::uint32_t screen_format) const {
    std::string key = image_key(text, color);
    key.push_back(static_cast<char>(backdrop.r));
    key.push_back(static_cast<char>(backdrop.g));
    key.push_back(static_cast<char>(backdrop.b));
    key.append(reinterpret_cast<const char*>(&screen_format), sizeof screen_format);
    if (const auto found = composed_.find(key); found != composed_.end()) {
        return found->second.get();
    }
    SDL_Surface* const image = render(text, color);
    if (image == nullptr) {
        return nullptr;
    }
    SurfacePtr composed = compose_over(image, backdrop, screen_format);
    if (composed == nullptr) {
        return nullptr;
    }
    // render() may have emptied the caches; the image it gave stays kept until the next call.
    make_room_for(*composed);
    SDL_Surface* const raw_composed = composed.get();
    composed_.emplace(std::move(key), std::move(composed));
    return raw_composed;
}

}  // namespace salim
