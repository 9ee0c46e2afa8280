// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/frame_audit/frame_audit.h"

#include <SDL.h>

#include <cstring>
#include <sstream>
#include <utility>

#include "platform/window_fit.h"
#include "presentation/paint_fit.h"

namespace salim::testing {

namespace {

bool same_shape(const SDL_Surface* a, const SDL_Surface* b) {
    return a != nullptr && b != nullptr && a->w == b->w && a->h == b->h &&
           a->format->format == b->format->format;
}

SurfacePtr surface_like(const SDL_Surface* model) {
    return SurfacePtr(
        SDL_CreateRGBSurfaceWithFormat(0, model->w, model->h, 32, model->format->format));
}

void copy_area(SDL_Surface* from, SDL_Surface* to, const SDL_Rect& area) {
    for (int y = area.y; y < area.y + area.h; ++y) {
        const auto* src = static_cast<const std::uint8_t*>(from->pixels) +
                          static_cast<std::ptrdiff_t>(y) * from->pitch + area.x * 4;
        auto* dst = static_cast<std::uint8_t*>(to->pixels) +
                    static_cast<std::ptrdiff_t>(y) * to->pitch + area.x * 4;
        std::memcpy(dst, src, static_cast<std::size_t>(area.w) * 4);
    }
}

// The first pixel in which two surfaces of one shape differ, described; empty when none does.
std::string first_difference(const SDL_Surface* shown, const SDL_Surface* fresh) {
    const std::size_t row_bytes = static_cast<std::size_t>(shown->w) * 4;
    for (int y = 0; y < shown->h; ++y) {
        const auto* a = static_cast<const std::uint8_t*>(shown->pixels) +
                        static_cast<std::ptrdiff_t>(y) * shown->pitch;
        const auto* b = static_cast<const std::uint8_t*>(fresh->pixels) +
                        static_cast<std::ptrdiff_t>(y) * fresh->pitch;
        if (std::memcmp(a, b, row_bytes) == 0) {
            continue;
        }
        for (int x = 0; x < shown->w; ++x) {
            Uint32 pa = 0;
            Uint32 pb = 0;
            std::memcpy(&pa, a + x * 4, 4);
            std::memcpy(&pb, b + x * 4, 4);
            if (pa != pb) {
                std::ostringstream out;
                out << "the display shows 0x" << std::hex << pa << " at (" << std::dec << x << ", "
                    << y << ") where the current picture has 0x" << std::hex << pb;
                return out.str();
            }
        }
    }
    return {};
}

}  // namespace

FrameAudit::FrameAudit(ChoiceGame& game, std::function<std::string()> page_state,
                       std::function<void()> forget_page_state)
    : game_(game),
      page_state_(std::move(page_state)),
      forget_page_state_(std::move(forget_page_state)) {}

std::string FrameAudit::take_presented() {
    SDL_Surface* window = game_.screen;
    const FrameChange& change = game_.last_frame_change;
    switch (change.kind) {
        case FrameChange::Kind::NONE:
            ++frames_skipped;
            return {};
        case FrameChange::Kind::WHOLE:
            ++frames_whole;
            if (!same_shape(display_.get(), window)) {
                display_ = surface_like(window);
            }
            copy_area(window, display_.get(), {0, 0, window->w, window->h});
            return {};
        case FrameChange::Kind::PARTS:
            ++frames_partial;
            if (!same_shape(display_.get(), window)) {
                return "a partial present on a window whose surface changed";
            }
            for (const Rect& picture_area : change.areas) {
                // The game presents each changed area of the picture where it lies in the window.
                const Rect area = window_area(
                    fit_picture(SCREEN_WIDTH, SCREEN_HEIGHT, window->w, window->h), picture_area);
                if (area.x < 0 || area.y < 0 || area.w <= 0 || area.h <= 0 ||
                    area.x + area.w > window->w || area.y + area.h > window->h) {
                    return "a presented area lies off the window";
                }
                copy_area(window, display_.get(), {area.x, area.y, area.w, area.h});
            }
            return {};
    }
    return {};
}

void FrameAudit::paint_fresh() {
    SDL_Surface* window = game_.screen;
    if (!same_shape(fresh_.get(), window)) {
        fresh_ = surface_like(window);
    }
    // Painted with the game's own code, onto a surface of its own instead of the window's.
    UIRenderer& renderer = *game_.ui_renderer;
    game_.screen = fresh_.get();
    renderer.screen = fresh_.get();
    // At the window's scale, as the game paints its frames.
    const WindowFit fit = fit_picture(SCREEN_WIDTH, SCREEN_HEIGHT, window->w, window->h);
    set_paint_fit(fresh_.get(), fit);
    try {
        game_._paint_frame();
    } catch (...) {
        set_paint_fit(nullptr, fit);
        game_.screen = window;
        renderer.screen = window;
        throw;
    }
    set_paint_fit(nullptr, fit);
    game_.screen = window;
    renderer.screen = window;
}

std::string FrameAudit::check() {
    if (game_.screen == nullptr) {
        return {};
    }
    if (std::string fault = take_presented(); !fault.empty()) {
        return fault;
    }
    if (!display_ || !game_.shown_frame) {
        return {};
    }
    ++frames_checked;
    const std::string page_before = page_state_ ? page_state_() : std::string();
    if (forget_page_state_) {
        forget_page_state_();
    }
    paint_fresh();
    if (!same_shape(display_.get(), fresh_.get())) {
        return "the window's surface changed without a whole present";
    }
    if (std::string difference = first_difference(display_.get(), fresh_.get());
        !difference.empty()) {
        return difference;
    }
    if (page_state_) {
        if (const std::string page_after = page_state_(); page_after != page_before) {
            return "the page holds a stale screen: " + page_before + " instead of " + page_after;
        }
    }
    return {};
}

}  // namespace salim::testing
