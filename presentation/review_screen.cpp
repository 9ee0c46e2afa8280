// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The review of a wrong answer, as the desktop draws it over its complete screen.
#include <algorithm>
#include <string>
#include <vector>

#include "content/constants.h"
#include "content/review_texts.h"
#include "presentation/answer_marks.h"
#include "presentation/rounded_rect.h"
#include "presentation/senior_helpers.h"
#include "presentation/text_placement.h"
#include "presentation/ui.h"

namespace salim {

namespace {

// Nearly opaque: the review is read, and the screen under it is only a reminder of where it is.
constexpr std::uint8_t REVIEW_OPACITY = 240;
constexpr int PANEL_MARGIN = 24;
constexpr int PANEL_MAX_WIDTH = 1200;
constexpr int INSET = 32;
constexpr int COLUMN_GAP = 32;
constexpr int LINE_GAP = 6;
constexpr int BOX_PAD = 14;

// Draws `lines` from `y` down, wrapped to `width`, and gives the y under the last one.
int draw_lines(SDL_Surface* screen, const Font& font, const std::vector<std::string>& lines,
               Color color, int x, int y, int width) {
    for (const std::string& line : lines) {
        for (const std::string& part : wrap_text(line, font, width)) {
            draw_text(screen, font, part, color, {x, y}, TextAnchor::TOPLEFT);
            y += font.line_skip() + LINE_GAP;
        }
    }
    return y;
}

// An answer in a box of its own under a small label; gives the y under the box.
int draw_answer_box(SDL_Surface* screen, const Font& label_font, const Font& font,
                    std::string_view label, const std::string& answer, Color fill, Color border,
                    int border_width, bool check, int x, int y, int width) {
    int label_x = x;
    if (check) {
        const int size = label_font.line_skip() * 2 / 3;
        draw_check_mark(screen, {x, y + (label_font.line_skip() - size) / 2, size, size},
                        COLORS.SUCCESS, std::max(3, size / 6));
        label_x += size + 8;
    }
    draw_text(screen, label_font, label, check ? COLORS.SUCCESS : COLORS.DARK_GRAY, {label_x, y},
              TextAnchor::TOPLEFT);
    y += label_font.line_skip() + LINE_GAP;
    const std::vector<std::string> lines = wrap_text(answer, font, width - 2 * BOX_PAD);
    const int height =
        static_cast<int>(lines.size()) * (font.line_skip() + LINE_GAP) - LINE_GAP + 2 * BOX_PAD;
    const Rect box{x, y, width, height};
    fill_rounded_rect(screen, box, fill, 14);
    outline_rounded_rect(screen, box, border, 14, border_width);
    draw_lines(screen, font, lines, COLORS.BLACK, x + BOX_PAD, y + BOX_PAD, width - 2 * BOX_PAD);
    return box.bottom();
}

}  // namespace

void UIRenderer::draw_review(const ReviewView& view) {
    blend_overlay(REVIEW_OPACITY);
    const int width = std::min(PANEL_MAX_WIDTH, SCREEN_WIDTH - 2 * PANEL_MARGIN);
    const int hint_height = font_small.line_skip() + 2 * PANEL_MARGIN;
    const Rect panel{(SCREEN_WIDTH - width) / 2, PANEL_MARGIN, width,
                     SCREEN_HEIGHT - PANEL_MARGIN - hint_height};
    fill_rounded_rect(screen, panel, COLORS.WHITE, 24);
    outline_rounded_rect(screen, panel, COLORS.PANEL_BORDER, 24, 2);

    int y = panel.y + INSET / 2 + 4;
    draw_text(screen, font_medium, REVIEW_TITLE, COLORS.HEADER, {panel.x + INSET, y},
              TextAnchor::TOPLEFT);
    draw_text(screen, font_medium, review_position(view.index, view.count), COLORS.HEADER,
              {panel.right() - INSET, y}, TextAnchor::TOPRIGHT);
    y += font_medium.line_skip();
    draw_text(screen, font_small, review_heading(view.level, view.question), COLORS.DARK_GRAY,
              {panel.x + INSET, y}, TextAnchor::TOPLEFT);
    const int top = y + font_small.line_skip() + 20;

    // Left, the month as the question showed it; right, the two answers and why.
    const int column = (panel.w - 2 * INSET - COLUMN_GAP) / 2;
    const int left = panel.x + INSET;
    const int right = left + column + COLUMN_GAP;

    const std::vector<std::string> ledger = review_ledger_lines(view);
    const int step = font_medium.line_skip() + LINE_GAP;
    const Rect ledger_box{left, top, column,
                          static_cast<int>(ledger.size()) * step - LINE_GAP + 2 * BOX_PAD};
    fill_rounded_rect(screen, ledger_box, COLORS.SOFT_BLUE, 16);
    outline_rounded_rect(screen, ledger_box, COLORS.PANEL_BORDER, 16, 2);
    int line_y = ledger_box.y + BOX_PAD;
    const auto draw_ledger_line = [&](const std::string& name, const std::string& amount,
                                      Color color) {
        draw_text(screen, font_medium, name, color, {ledger_box.x + BOX_PAD + 6, line_y},
                  TextAnchor::TOPLEFT);
        draw_text(screen, font_medium, amount, color, {ledger_box.right() - BOX_PAD - 6, line_y},
                  TextAnchor::TOPRIGHT);
        line_y += step;
    };
    if (!view.income_name.empty()) {
        draw_ledger_line(view.income_name, view.income, COLORS.HEADER);
    }
    for (const ReviewRow& row : view.rows) {
        draw_ledger_line(row.name, row.amount, COLORS.BLACK);
    }
    draw_lines(screen, font_medium, {view.question_line}, COLORS.BLACK, left,
               ledger_box.bottom() + 18, column);

    int answer_y =
        draw_answer_box(screen, font_small, font_medium, REVIEW_CHOSEN, view.chosen,
                        CHOSEN_ANSWER_FILL, COLORS.DARK_GRAY, 3, false, right, top, column);
    answer_y =
        draw_answer_box(screen, font_small, font_medium, REVIEW_CORRECT, view.correct,
                        RIGHT_ANSWER_FILL, COLORS.SUCCESS, 4, true, right, answer_y + 18, column);
    draw_lines(screen, font_small, view.worked, COLORS.BLACK, right, answer_y + 22, column);

    draw_text(screen, font_small, REVIEW_KEYS, COLORS.DARK_GRAY,
              {SCREEN_WIDTH / 2, panel.bottom() + hint_height / 2}, TextAnchor::CENTER);
}

}  // namespace salim
