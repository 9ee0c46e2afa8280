// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "presentation/paint_fit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>

#include "platform/font.h"
#include "platform/platform_utils.h"

namespace salim {

namespace {

struct PaintFit {
    const SDL_Surface* surface = nullptr;
    WindowFit fit;
    // Fonts at the window's scale by the picture font's pixel size. Opened on first use, kept
    // while the scale stays, since a frame draws the same few sizes again and again.
    std::map<int, Font> fonts;
};

constexpr std::size_t MAX_SCALED_FONTS = 8;

PaintFit& current() {
    static PaintFit paint;
    return paint;
}

}  // namespace

void set_paint_fit(SDL_Surface* window_surface, const WindowFit& fit) {
    PaintFit& paint = current();
    if (fit.identity()) {
        clear_paint_fit();
        return;
    }
    // The question's fitted size changes from trial to trial, so fonts of sizes no longer drawn
    // would pile up with their images; a frame starts afresh once there are more than a screen's
    // few. No font is in use between two frames.
    if (paint.fit.scale() != fit.scale() || paint.fonts.size() > MAX_SCALED_FONTS) {
        paint.fonts.clear();
    }
    paint.surface = window_surface;
    paint.fit = fit;
}

void clear_paint_fit() {
    PaintFit& paint = current();
    paint.surface = nullptr;
    paint.fit = {};
    paint.fonts.clear();
}

const WindowFit* paint_fit(const SDL_Surface* surface) {
    const PaintFit& paint = current();
    return surface != nullptr && surface == paint.surface ? &paint.fit : nullptr;
}

const Font& font_on(const SDL_Surface* surface, const Font& font) {
    const WindowFit* fit = paint_fit(surface);
    if (fit == nullptr) {
        return font;
    }
    auto& fonts = current().fonts;
    const auto found = fonts.find(font.pixel_size());
    if (found != fonts.end()) {
        return found->second;
    }
    const int size = std::max(
        1, static_cast<int>(std::floor(static_cast<double>(font.pixel_size()) * fit->scale())));
    Font& opened = fonts.emplace(font.pixel_size(), load_ui_font(size)).first->second;
    const double area = std::max(1.0, fit->scale() * fit->scale());
    opened.set_image_bytes_limit(
        static_cast<std::size_t>(static_cast<double>(Font::IMAGE_BYTES_LIMIT) * area));
    return opened;
}

void fill_rect(SDL_Surface* surface, Rect rect, Color color) {
    if (surface == nullptr || surface->format == nullptr) {
        return;
    }
    if (const WindowFit* fit = paint_fit(surface)) {
        rect = to_window(*fit, rect);
    }
    const SDL_Rect area{rect.x, rect.y, rect.w, rect.h};
    SDL_FillRect(surface, &area, SDL_MapRGB(surface->format, color.r, color.g, color.b));
}

}  // namespace salim
