// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "presentation/ui.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include <SDL.h>

#include "content/constants.h"
#include "content/language.h"
#include "platform/platform_utils.h"
#include "platform/sdl_owners.h"
#include "presentation/paint_fit.h"
#include "presentation/rounded_rect.h"
#include "presentation/text_placement.h"

namespace salim {

namespace {

// The top bar and the lines in it.
constexpr Rect top_bar_rect(int screen_width) {
    return {20, 16, screen_width - 40, 96};
}
constexpr int TOP_BAR_RADIUS = 18;
constexpr int TOP_BAR_BORDER = 2;
constexpr int BAR_LINE_TOP = 30;
constexpr int BAR_LINE_STEP = 30;
constexpr int BAR_TEXT_INSET = 40;
constexpr int BAR_CENTER_Y = 54;

// The feedback box is the text's rectangle grown by these amounts.
constexpr int FEEDBACK_GROW_X = 36;
constexpr int FEEDBACK_GROW_Y = 20;
constexpr int FEEDBACK_RADIUS = 14;
constexpr int FEEDBACK_BORDER = 3;
// The 다음 문제 button beside a message that waits: its label's padding and its gap to the box.
constexpr int NEXT_BUTTON_PAD_X = 28;
constexpr int NEXT_BUTTON_GAP = 20;
constexpr int NEXT_BUTTON_BORDER = 3;

constexpr std::uint8_t LEVEL_COMPLETE_OPACITY = 215;
constexpr std::uint8_t GAME_COMPLETE_OPACITY = 225;
constexpr int SUMMARY_LINE_STEP = 42;

// The guide's lines are 24 pixels apart, or the small font's line skip where that is more:
// at the font sizes of large screens 24 pixels would print the lines over one another. A line
// is drawn only while its top lies within the band between the title and the bottom hint.
constexpr int GUIDE_FIRST_LINE_Y = 110;
constexpr int GUIDE_MIN_LINE_STEP = 24;
constexpr int GUIDE_BAND_TOP = 80;
constexpr int GUIDE_BAND_BOTTOM_MARGIN = 60;
constexpr int GUIDE_TEXT_X = 42;

int center_x() {
    return floor_half(SCREEN_WIDTH);
}
int middle_y() {
    return floor_half(SCREEN_HEIGHT);
}

// The feedback text's rectangle: the rendered image's size, centred on the top bar, over its
// centre line (which only asks for an answer). Near the bottom edge it would cover the lower
// answers, whose marks are what the player must see after a wrong answer.
Rect feedback_text_rect(const Font& font, SDL_Surface* image, const std::string& text) {
    const Rect bar = top_bar_rect(SCREEN_WIDTH);
    const Point center{center_x(), bar.centery()};
    const TextSize size = image != nullptr ? TextSize{image->w, image->h} : font.size(text);
    return Rect::centered_at(center, size.w, size.h);
}

// Where the message box and its 다음 문제 button go: side by side, centred together on the bar.
struct FeedbackPlace {
    Rect text;
    Rect box;
    std::optional<Rect> next;
    Rect area() const {
        if (!next) {
            return box;
        }
        const int top = std::min(box.y, next->y);
        return {box.x, top, next->right() - box.x, std::max(box.bottom(), next->bottom()) - top};
    }
};

FeedbackPlace feedback_place(const Font& font, SDL_Surface* image, const std::string& text,
                             bool next_button) {
    FeedbackPlace place;
    place.text = feedback_text_rect(font, image, text);
    place.box = place.text.inflate(FEEDBACK_GROW_X, FEEDBACK_GROW_Y);
    if (next_button) {
        const TextSize label = font.size(REVIEW_NEXT);
        const int width = label.w + 2 * NEXT_BUTTON_PAD_X;
        const int shift = floor_half(width + NEXT_BUTTON_GAP);
        place.text.x -= shift;
        place.box.x -= shift;
        place.next = Rect{place.box.right() + NEXT_BUTTON_GAP, place.box.y, width, place.box.h};
    }
    return place;
}

const std::string& shown_feedback_text(const std::string& text, const FeedbackExtra& extra) {
    return extra.answer_line.empty() ? text : extra.answer_line;
}

}  // namespace

UIRenderer::UIRenderer(SDL_Surface* screen_surface, const LanguageManager& language_manager)
    : screen(screen_surface),
      lang(language_manager),
      font_large(load_ui_font(FONT_SIZE_LARGE)),
      font_medium(load_ui_font(FONT_SIZE_MEDIUM)),
      font_small(load_ui_font(FONT_SIZE_SMALL)) {}

void UIRenderer::draw_menu() {
    const int cx = center_x();
    const int h = SCREEN_HEIGHT;
    draw_text(screen, font_large, lang.get_title(), COLORS.BLACK, {cx, 120}, TextAnchor::CENTER);
    draw_text(screen, font_medium, lang.get_subtitle(), COLORS.DARK_GRAY, {cx, 190},
              TextAnchor::CENTER);
    draw_text(screen, font_medium, lang.get_text("press_space"), COLORS.BLACK, {cx, h - 170},
              TextAnchor::CENTER);
    draw_text(screen, font_small, lang.get_text("controls"), COLORS.DARK_GRAY, {cx, h - 120},
              TextAnchor::CENTER);
    draw_text(screen, font_small, lang.get_text("press_i"), COLORS.DARK_GRAY, {cx, h - 85},
              TextAnchor::CENTER);
    if (!title_player.empty()) {
        draw_text(screen, font_medium, title_player + " 님, 어서 오세요.", COLORS.BLACK, {cx, 330},
                  TextAnchor::CENTER);
        draw_text(screen, font_small, "B: 다른 사람 고르기      P: 사람 관리", COLORS.DARK_GRAY,
                  {cx, 385}, TextAnchor::CENTER);
    }
    if (quick_after_wrong_offered) {
        draw_text(screen, font_small,
                  std::string(QUICK_AFTER_WRONG_KEY) + (quick_after_wrong ? "켜짐" : "꺼짐"),
                  COLORS.DARK_GRAY, {cx, h - 40}, TextAnchor::CENTER);
    }
    if (!week_line.empty()) {
        draw_text(screen, font_medium, week_line, COLORS.BLACK, {cx, 450}, TextAnchor::CENTER);
        draw_text(screen, font_small, std::string(WEEKLY_GOAL_KEY), COLORS.DARK_GRAY, {cx, 495},
                  TextAnchor::CENTER);
    }
    if (continue_offer > 0) {
        draw_text(screen, font_medium,
                  std::string(CONTINUE_KEY_PREFIX) + continue_label(continue_offer), COLORS.HEADER,
                  {cx, h - 240}, TextAnchor::CENTER);
    }
}

void UIRenderer::draw_top_bar(const std::vector<std::string>& left_lines,
                              const std::optional<std::string>& center_line,
                              const std::optional<std::vector<std::string>>& right_lines) {
    const Rect bar = top_bar_rect(SCREEN_WIDTH);
    fill_rounded_rect(screen, bar, COLORS.WHITE, TOP_BAR_RADIUS);
    outline_rounded_rect(screen, bar, COLORS.PANEL_BORDER, TOP_BAR_RADIUS, TOP_BAR_BORDER);
    Backdrop over = panel_backdrop(bar, COLORS.WHITE, TOP_BAR_RADIUS, TOP_BAR_BORDER);

    int y = BAR_LINE_TOP;
    for (const std::string& line : left_lines) {
        draw_text(screen, font_small, line, COLORS.BLACK, {BAR_TEXT_INSET, y}, TextAnchor::TOPLEFT,
                  &over);
        y += BAR_LINE_STEP;
    }
    if (center_line.has_value() && !center_line->empty()) {
        draw_text(screen, font_medium, *center_line, COLORS.HEADER, {center_x(), BAR_CENTER_Y},
                  TextAnchor::CENTER, &over);
    }
    if (right_lines.has_value()) {
        y = BAR_LINE_TOP;
        for (const std::string& line : *right_lines) {
            draw_text(screen, font_small, line, COLORS.BLACK, {SCREEN_WIDTH - BAR_TEXT_INSET, y},
                      TextAnchor::TOPRIGHT, &over);
            y += BAR_LINE_STEP;
        }
    }
}

void UIRenderer::draw_feedback(const std::string& text, Color color) {
    const std::string& shown = shown_feedback_text(text, feedback_extra);
    SDL_Surface* image = font_medium.render(shown, color);
    const FeedbackPlace place =
        feedback_place(font_medium, image, shown, feedback_extra.next_button);
    // The whole area, the gap between box and button too, covers the bar's centre line.
    fill_rounded_rect(screen, place.area(), COLORS.WHITE, FEEDBACK_RADIUS);
    outline_rounded_rect(screen, place.box, color, FEEDBACK_RADIUS, FEEDBACK_BORDER);
    draw_text(screen, font_medium, shown, color, place.text.topleft(), TextAnchor::TOPLEFT);
    if (place.next) {
        outline_rounded_rect(screen, *place.next, COLORS.HEADER, FEEDBACK_RADIUS,
                             NEXT_BUTTON_BORDER);
        draw_text(screen, font_medium, REVIEW_NEXT, COLORS.BLACK, place.next->center(),
                  TextAnchor::CENTER);
    }
}

Rect UIRenderer::top_bar_area() const {
    return top_bar_rect(SCREEN_WIDTH);
}

Rect UIRenderer::feedback_area(const std::string& text, Color color,
                               const FeedbackExtra& extra) const {
    const std::string& shown = shown_feedback_text(text, extra);
    return feedback_place(font_medium, font_medium.render(shown, color), shown, extra.next_button)
        .area();
}

void UIRenderer::draw_level_complete(const std::vector<std::string>& summary_lines,
                                     bool is_last_level) {
    blend_overlay(LEVEL_COMPLETE_OPACITY);
    const int cx = center_x();
    const int my = middle_y();
    draw_text(screen, font_large, lang.get_text("complete"), COLORS.SUCCESS, {cx, my - 80},
              TextAnchor::CENTER);
    int y = my - 20;
    for (const std::string& line : summary_lines) {
        draw_text(screen, font_medium, line, COLORS.BLACK, {cx, y}, TextAnchor::CENTER);
        y += SUMMARY_LINE_STEP;
    }
    draw_text(screen, font_small, lang.get_text(is_last_level ? "menu" : "next_level"),
              COLORS.DARK_GRAY, {cx, my + 110}, TextAnchor::CENTER);
    draw_review_offer(my + 160);
}

void UIRenderer::draw_review_offer(int y) {
    if (review_offer > 0) {
        draw_text(screen, font_small, REVIEW_OFFER_KEY, COLORS.HEADER, {center_x(), y},
                  TextAnchor::CENTER);
    }
}

void UIRenderer::draw_game_complete(const std::vector<std::string>& summary_lines) {
    blend_overlay(GAME_COMPLETE_OPACITY);
    const int cx = center_x();
    const int my = middle_y();
    draw_text(screen, font_large, lang.get_text("all_complete"), COLORS.SUCCESS, {cx, my - 70},
              TextAnchor::CENTER);
    int y = my - 10;
    for (const std::string& line : summary_lines) {
        draw_text(screen, font_medium, line, COLORS.BLACK, {cx, y}, TextAnchor::CENTER);
        y += SUMMARY_LINE_STEP;
    }
    draw_text(screen, font_small, lang.get_text("menu"), COLORS.DARK_GRAY, {cx, my + 115},
              TextAnchor::CENTER);
    draw_review_offer(my + 165);
}

void UIRenderer::blend_overlay(std::uint8_t opacity) {
    const Rect whole{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
    const ColorA white{255, 255, 255, opacity};
    const std::optional<Color> under = std::exchange(plain_backdrop, std::nullopt);
    if (!under || screen == nullptr) {
        blend_rect(screen, whole, white);
        return;
    }
    const Uint32 plain = SDL_MapRGB(screen->format, under->r, under->g, under->b);
    // One pixel of the screen's format blended exactly as blend_rect blends them all.
    const SurfacePtr probe(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, screen->format->format));
    if (!probe || probe->format->BytesPerPixel != 4) {
        SDL_FillRect(screen, nullptr, plain);
        blend_rect(screen, whole, white);
        return;
    }
    SDL_FillRect(probe.get(), nullptr, plain);
    blend_rect(probe.get(), {0, 0, 1, 1}, white);
    Uint32 blended = 0;
    std::memcpy(&blended, probe->pixels, sizeof blended);
    const WindowFit* fit = paint_fit(screen);
    const Rect shown = fit != nullptr ? fit->shown : whole;
    if (screen->w > shown.w || screen->h > shown.h) {
        // A window made larger than the game shows the plain backdrop around the overlay.
        SDL_FillRect(screen, nullptr, plain);
    }
    const SDL_Rect area{shown.x, shown.y, shown.w, shown.h};
    SDL_FillRect(screen, &area, blended);
}

int UIRenderer::guide_line_step() const {
    return std::max(GUIDE_MIN_LINE_STEP, font_small.line_skip());
}

int UIRenderer::guide_page_lines() const {
    const int band = SCREEN_HEIGHT - GUIDE_BAND_BOTTOM_MARGIN - GUIDE_FIRST_LINE_Y;
    const int visible = band >= 0 ? band / guide_line_step() + 1 : 1;
    return std::max(1, visible - 1);
}

void UIRenderer::draw_license(int scroll_offset) {
    const int cx = center_x();
    draw_text(screen, font_large, lang.get_text("license_title"), COLORS.BLACK, {cx, 54},
              TextAnchor::CENTER);

    // Positions are worked out in 64 bits because the scroll offset has no upper bound.
    const std::int64_t band_bottom = SCREEN_HEIGHT - GUIDE_BAND_BOTTOM_MARGIN;
    const std::int64_t step = guide_line_step();
    std::int64_t y = GUIDE_FIRST_LINE_Y - std::int64_t{scroll_offset} * step;
    const std::string_view text = lang.get_license_text();
    std::size_t start = 0;
    // A line break at the very end of the text ends the last line; it opens no empty line.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (y >= GUIDE_BAND_TOP && y <= band_bottom) {
            const std::string_view line = text.substr(start, end - start);
            draw_text(screen, font_small, line.empty() ? std::string_view{" "} : line, COLORS.BLACK,
                      {GUIDE_TEXT_X, static_cast<int>(y)}, TextAnchor::TOPLEFT);
        }
        y += step;
        start = end + 1;
    }

    draw_text(screen, font_small, lang.get_text("press_esc"), COLORS.DARK_GRAY,
              {cx, SCREEN_HEIGHT - 26}, TextAnchor::CENTER);
}

}  // namespace salim
