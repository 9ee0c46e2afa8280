// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop's screens of players: who plays, and the caregiver's screen of adding, renaming and
// removing them. Drawn as calmly and as large as the title.
#include <algorithm>
#include <string>
#include <vector>

#include <SDL.h>

#include "content/constants.h"
#include "platform/platform_utils.h"
#include "presentation/keyboard_nav.h"
#include "presentation/paint_fit.h"
#include "presentation/players_view.h"
#include "presentation/rounded_rect.h"
#include "presentation/senior_helpers.h"
#include "presentation/text_placement.h"
#include "presentation/ui.h"

namespace salim {

namespace {

constexpr int CHOOSER_TOP = 190;
constexpr int CHOOSER_BOTTOM_MARGIN = 190;
constexpr int CHOOSER_GAP = 24;
constexpr int CHOOSER_MAX_BUTTON_WIDTH = 560;
constexpr int CHOOSER_MAX_BUTTON_HEIGHT = 120;
constexpr int SIDE_MARGIN = 60;

constexpr int MANAGE_LIST_TOP = 140;
constexpr int MANAGE_ROW_HEIGHT = 84;
constexpr int MANAGE_ROW_GAP = 14;
constexpr int MANAGE_WIDTH = 1100;
constexpr int HOLD_BAR_HEIGHT = 26;
constexpr int KEY_LINE_STEP = 36;

int center_x() {
    return floor_half(SCREEN_WIDTH);
}

// The panel in the middle of the manage screen, as wide as the screen allows.
Rect manage_column(int y, int h) {
    const int width = std::min(MANAGE_WIDTH, SCREEN_WIDTH - 2 * SIDE_MARGIN);
    return {center_x() - floor_half(width), y, width, h};
}

}  // namespace

std::vector<Rect> player_button_rects(int count) {
    std::vector<Rect> rects;
    if (count <= 0) {
        return rects;
    }
    const int columns = count <= 3 ? 1 : count <= 6 ? 2 : 3;
    const int rows = (count + columns - 1) / columns;
    const int area_height = std::max(0, SCREEN_HEIGHT - CHOOSER_TOP - CHOOSER_BOTTOM_MARGIN);
    const int width =
        std::min(CHOOSER_MAX_BUTTON_WIDTH,
                 (SCREEN_WIDTH - 2 * SIDE_MARGIN - (columns - 1) * CHOOSER_GAP) / columns);
    const int height =
        std::min(CHOOSER_MAX_BUTTON_HEIGHT, (area_height - (rows - 1) * CHOOSER_GAP) / rows);
    const int total_width = columns * width + (columns - 1) * CHOOSER_GAP;
    const int total_height = rows * height + (rows - 1) * CHOOSER_GAP;
    const int left = center_x() - floor_half(total_width);
    const int top = CHOOSER_TOP + floor_half(area_height - total_height);
    for (int i = 0; i < count; ++i) {
        rects.push_back({left + (i % columns) * (width + CHOOSER_GAP),
                         top + (i / columns) * (height + CHOOSER_GAP), width, height});
    }
    return rects;
}

void UIRenderer::draw_player_chooser(const PlayerChooserView& view) {
    const int cx = center_x();
    draw_text(screen, font_large, "누가 하시나요?", COLORS.BLACK, {cx, 110}, TextAnchor::CENTER);
    const std::vector<Rect> rects = player_button_rects(static_cast<int>(view.names.size()));
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const std::string label = std::to_string(i + 1) + "   " + view.names[i];
        draw_button(screen, rects[i], label, font_medium, COLORS.WHITE, COLORS.PANEL_BORDER,
                    COLORS.BLACK);
    }
    if (view.ring && !rects.empty()) {
        const int index = std::clamp(view.focus, 0, static_cast<int>(rects.size()) - 1);
        draw_rect_focus(screen, rects[static_cast<std::size_t>(index)], COLORS.ACCENT);
    }
    const std::string numbers =
        view.names.size() > 1 ? "1~" + std::to_string(view.names.size()) : "1";
    draw_text(screen, font_small,
              "이름을 누르거나, 숫자 키 " + numbers + " 또는 화살표와 Enter로 고르세요.",
              COLORS.DARK_GRAY, {cx, SCREEN_HEIGHT - 130}, TextAnchor::CENTER);
    draw_text(screen, font_small, "P: 사람 관리      I: 게임 안내", COLORS.DARK_GRAY,
              {cx, SCREEN_HEIGHT - 90}, TextAnchor::CENTER);
}

void UIRenderer::draw_players_manage(const PlayersManageView& view) {
    const int cx = center_x();
    draw_text(screen, font_large, view.heading, COLORS.BLACK, {cx, 64}, TextAnchor::CENTER);
    int y = MANAGE_LIST_TOP;
    if (view.typing) {
        const Rect box = manage_column(y + 40, 96);
        draw_panel(screen, box, COLORS.WHITE, COLORS.HEADER, 18, 3);
        const Point text_at{box.x + 32, box.centery() - floor_half(font_medium.height())};
        draw_text(screen, font_medium, view.typed, COLORS.BLACK, text_at, TextAnchor::TOPLEFT);
        int x = box.x + 32 + (view.typed.empty() ? 0 : font_medium.size(view.typed).w);
        if (!view.composition.empty()) {
            const Rect shown = draw_text(screen, font_medium, view.composition, COLORS.HEADER,
                                         {x, text_at.y}, TextAnchor::TOPLEFT);
            fill_rect(screen, {shown.x, shown.bottom() - 4, shown.w, 3}, COLORS.HEADER);
            x += shown.w;
        }
        // The caret: where the next letter goes.
        fill_rect(screen, {x + 2, text_at.y + 6, 3, font_medium.height() - 12}, COLORS.BLACK);
        y = box.bottom() + 40;
    } else {
        for (std::size_t i = 0; i < view.rows.size(); ++i) {
            const Rect row = manage_column(y, MANAGE_ROW_HEIGHT);
            const bool removed = i < view.row_notes.size() && !view.row_notes[i].empty();
            draw_panel(screen, row, removed ? COLORS.LIGHT_GRAY : COLORS.WHITE, COLORS.PANEL_BORDER,
                       14, 2);
            draw_text(screen, font_medium, view.rows[i], removed ? COLORS.DARK_GRAY : COLORS.BLACK,
                      {row.x + 24, row.centery() - floor_half(font_medium.height())},
                      TextAnchor::TOPLEFT);
            if (static_cast<int>(i) == view.focus) {
                draw_rect_focus(screen, row, COLORS.ACCENT, 5, 4, 14);
            }
            y = row.bottom() + MANAGE_ROW_GAP;
            if (removed) {
                const Rect note = manage_column(y, 0);
                draw_wrapped_text(screen, view.row_notes[i], font_small, COLORS.DARK_GRAY,
                                  {note.x + 24, y, note.w - 48, font_small.line_skip() * 2}, 4,
                                  "left");
                y += font_small.line_skip() * 2 + MANAGE_ROW_GAP;
            }
        }
        y += 12;
    }
    if (!view.message.empty()) {
        const Rect area = manage_column(y, font_small.line_skip() * 2 + 8);
        draw_wrapped_text(screen, view.message, font_small, COLORS.HEADER, area, 6);
        y = area.bottom() + 12;
    }
    if (view.hold.shown) {
        const Rect bar = manage_column(y + 44, HOLD_BAR_HEIGHT);
        draw_text(screen, font_small, view.hold.label, COLORS.BLACK, {cx, y + 18},
                  TextAnchor::CENTER);
        fill_rounded_rect(screen, bar, COLORS.LIGHT_GRAY, floor_half(HOLD_BAR_HEIGHT));
        const int filled = bar.w * std::clamp(view.hold.permille, 0, 1000) / 1000;
        if (filled >= HOLD_BAR_HEIGHT) {
            fill_rounded_rect(screen, {bar.x, bar.y, filled, bar.h}, COLORS.SUCCESS,
                              floor_half(HOLD_BAR_HEIGHT));
        }
        outline_rounded_rect(screen, bar, COLORS.PANEL_BORDER, floor_half(HOLD_BAR_HEIGHT), 2);
    }
    int key_y = SCREEN_HEIGHT - 40 - KEY_LINE_STEP * static_cast<int>(view.key_lines.size());
    for (const std::string& line : view.key_lines) {
        key_y += KEY_LINE_STEP;
        draw_text(screen, font_small, line, COLORS.DARK_GRAY, {cx, key_y}, TextAnchor::CENTER);
    }
}

}  // namespace salim
