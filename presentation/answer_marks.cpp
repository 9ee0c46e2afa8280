// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "presentation/answer_marks.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "content/constants.h"
#include "platform/font.h"
#include "presentation/paint_fit.h"
#include "presentation/rounded_rect.h"
#include "presentation/text_placement.h"

namespace salim {

namespace {

constexpr int BADGE_PAD_X = 14;
constexpr int BADGE_PAD_Y = 4;
constexpr int BADGE_INSET = 18;
constexpr int CHECK_GAP = 8;

// A stroke from a to b, `stroke` pixels thick, stamped as squares along the way.
// On a scaled window the stroke is stamped in the window's own pixels, so that it stays smooth.
void draw_stroke(SDL_Surface* screen, Point a, Point b, int stroke, Uint32 pixel) {
    if (const WindowFit* fit = paint_fit(screen)) {
        a = to_window(*fit, a);
        b = to_window(*fit, b);
        stroke = to_window_length(*fit, stroke);
    }
    const int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    for (int i = 0; i <= steps; ++i) {
        const int x = steps == 0 ? a.x : a.x + (b.x - a.x) * i / steps;
        const int y = steps == 0 ? a.y : a.y + (b.y - a.y) * i / steps;
        const SDL_Rect square{x - stroke / 2, y - stroke / 2, stroke, stroke};
        SDL_FillRect(screen, &square, pixel);
    }
}

int check_size(const Font& font) {
    return std::max(12, font.line_skip() * 2 / 3);
}

}  // namespace

Rect answer_badge_rect(Rect button, const Font& font, std::string_view label, bool check) {
    const TextSize text = font.size(label);
    const int check_w = check ? check_size(font) + CHECK_GAP : 0;
    const int w = text.w + check_w + 2 * BADGE_PAD_X;
    const int h = text.h + 2 * BADGE_PAD_Y;
    // Over the button's top edge, so that the label in its middle stays clear.
    return {button.right() - BADGE_INSET - w, button.y - h / 2, w, h};
}

void draw_answer_badge(SDL_Surface* screen, Rect button, const Font& font, std::string_view label,
                       Color fill, bool check) {
    const Rect badge = answer_badge_rect(button, font, label, check);
    fill_rounded_rect(screen, badge, fill, badge.h / 2);
    int x = badge.x + BADGE_PAD_X;
    if (check) {
        const int size = check_size(font);
        draw_check_mark(screen, {x, badge.centery() - size / 2, size, size}, COLORS.WHITE,
                        std::max(3, size / 6));
        x += size + CHECK_GAP;
    }
    draw_text(screen, font, label, COLORS.WHITE, {x, badge.y + BADGE_PAD_Y}, TextAnchor::TOPLEFT);
}

void draw_check_mark(SDL_Surface* screen, Rect box, Color color, int stroke) {
    if (screen == nullptr || box.w <= 0 || box.h <= 0) {
        return;
    }
    const Uint32 pixel = SDL_MapRGB(screen->format, color.r, color.g, color.b);
    const Point start{box.x + box.w / 8, box.y + box.h * 11 / 20};
    const Point bottom{box.x + box.w * 2 / 5, box.y + box.h * 4 / 5};
    const Point end{box.x + box.w * 7 / 8, box.y + box.h / 5};
    draw_stroke(screen, start, bottom, stroke, pixel);
    draw_stroke(screen, bottom, end, stroke, pixel);
}

}  // namespace salim
