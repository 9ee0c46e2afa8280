// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The review of a wrong answer, as the desktop draws it over its complete screen.
#include <algorithm>
#include <string>
#include <vector>

#include "content/constants.h"
#include "content/review_texts.h"
#include "platform/platform_utils.h"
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
constexpr int LINE_GAP = 4;
constexpr int BOX_PAD = 12;
constexpr int BLOCK_GAP = 14;
// The smallest size the review's text is fitted down to.
constexpr int MIN_BODY_SIZE = 20;

int step_of(const Font& font) {
    return font.line_skip() + LINE_GAP;
}

// The height of lines wrapped to `width`.
int wrapped_height(const Font& font, const std::vector<std::string>& lines, int width) {
    int count = 0;
    for (const std::string& line : lines) {
        count += static_cast<int>(wrap_text(line, font, width).size());
    }
    return count * step_of(font);
}

// Draws `lines` from `y` down, wrapped to `width`, and gives the y under the last one.
int draw_lines(SDL_Surface* screen, const Font& font, const std::vector<std::string>& lines,
               Color color, int x, int y, int width) {
    for (const std::string& line : lines) {
        for (const std::string& part : wrap_text(line, font, width)) {
            draw_text(screen, font, part, color, {x, y}, TextAnchor::TOPLEFT);
            y += step_of(font);
        }
    }
    return y;
}

// The height of an answer in its box under a label.
int answer_height(const Font& font, const std::string& answer, int width) {
    return step_of(font) + wrapped_height(font, {answer}, width - 2 * BOX_PAD) - LINE_GAP +
           2 * BOX_PAD;
}

// An answer in a box of its own under a small label; gives the y under the box.
int draw_answer_box(SDL_Surface* screen, const Font& font, std::string_view label,
                    const std::string& answer, Color fill, Color border, int border_width,
                    bool check, int x, int y, int width) {
    int label_x = x;
    if (check) {
        const int size = font.line_skip() * 2 / 3;
        draw_check_mark(screen, {x, y + (font.line_skip() - size) / 2, size, size}, COLORS.SUCCESS,
                        std::max(3, size / 6));
        label_x += size + 8;
    }
    draw_text(screen, font, label, check ? COLORS.SUCCESS : COLORS.DARK_GRAY, {label_x, y},
              TextAnchor::TOPLEFT);
    y += step_of(font);
    const int height = wrapped_height(font, {answer}, width - 2 * BOX_PAD) - LINE_GAP + 2 * BOX_PAD;
    const Rect box{x, y, width, height};
    fill_rounded_rect(screen, box, fill, 14);
    outline_rounded_rect(screen, box, border, 14, border_width);
    draw_lines(screen, font, {answer}, COLORS.BLACK, x + BOX_PAD, y + BOX_PAD, width - 2 * BOX_PAD);
    return box.bottom();
}

// Where the review's parts go on a panel of the given size with text of one size.
struct ReviewLayout {
    int left_width = 0;
    int right_width = 0;
    int header_height = 0;
    int body_height = 0;
};

ReviewLayout layout_for(const ReviewView& view, const Font& title, const Font& body,
                        int panel_width) {
    ReviewLayout layout;
    const int inner = panel_width - 2 * INSET - COLUMN_GAP;
    // The ledger's lines are short; the worked lines are long and get the wider column.
    layout.left_width = inner * 2 / 5;
    layout.right_width = inner - layout.left_width;
    layout.header_height = title.line_skip() + step_of(body) + BLOCK_GAP;
    const int ledger_lines = static_cast<int>(review_ledger_lines(view).size());
    const int left = ledger_lines * step_of(body) - LINE_GAP + 2 * BOX_PAD + BLOCK_GAP +
                     wrapped_height(body, {view.question_line}, layout.left_width);
    const int right = answer_height(body, view.chosen, layout.right_width) + BLOCK_GAP +
                      answer_height(body, view.correct, layout.right_width) + BLOCK_GAP +
                      wrapped_height(body, view.worked, layout.right_width);
    layout.body_height = std::max(left, right);
    return layout;
}

}  // namespace

const Font& UIRenderer::review_font(int size) {
    auto found = review_fonts_.find(size);
    if (found == review_fonts_.end()) {
        found = review_fonts_.emplace(size, load_ui_font(size)).first;
    }
    return found->second;
}

void UIRenderer::draw_review(const ReviewView& view) {
    blend_overlay(REVIEW_OPACITY);
    const int width = std::min(PANEL_MAX_WIDTH, SCREEN_WIDTH - 2 * PANEL_MARGIN);
    const int hint_height = font_small.line_skip() + PANEL_MARGIN;
    const Rect panel{(SCREEN_WIDTH - width) / 2, PANEL_MARGIN, width,
                     SCREEN_HEIGHT - PANEL_MARGIN - hint_height};
    fill_rounded_rect(screen, panel, COLORS.WHITE, 24);
    outline_rounded_rect(screen, panel, COLORS.PANEL_BORDER, 24, 2);

    // The text is as large as the screen's small text where the review fits at that size, and
    // smaller where a long ledger and its worked lines need the room.
    const int room = panel.h - 2 * BLOCK_GAP;
    int size = FONT_SIZE_SMALL;
    ReviewLayout layout = layout_for(view, font_medium, review_font(size), panel.w);
    while (size > MIN_BODY_SIZE && layout.header_height + layout.body_height > room) {
        size -= 2;
        layout = layout_for(view, font_medium, review_font(size), panel.w);
    }
    const Font& body = review_font(size);

    int y = panel.y + BLOCK_GAP;
    draw_text(screen, font_medium, REVIEW_TITLE, COLORS.HEADER, {panel.x + INSET, y},
              TextAnchor::TOPLEFT);
    draw_text(screen, font_medium, review_position(view.index, view.count), COLORS.HEADER,
              {panel.right() - INSET, y}, TextAnchor::TOPRIGHT);
    y += font_medium.line_skip();
    draw_text(screen, body, review_heading(view.level, view.question), COLORS.DARK_GRAY,
              {panel.x + INSET, y}, TextAnchor::TOPLEFT);
    const int top = y + step_of(body) + BLOCK_GAP;

    // Left, the month as the question showed it; right, the two answers and why.
    const int left = panel.x + INSET;
    const int right = left + layout.left_width + COLUMN_GAP;
    const std::vector<std::string> ledger = review_ledger_lines(view);
    const Rect ledger_box{left, top, layout.left_width,
                          static_cast<int>(ledger.size()) * step_of(body) - LINE_GAP + 2 * BOX_PAD};
    fill_rounded_rect(screen, ledger_box, COLORS.SOFT_BLUE, 16);
    outline_rounded_rect(screen, ledger_box, COLORS.PANEL_BORDER, 16, 2);
    int line_y = ledger_box.y + BOX_PAD;
    const auto draw_ledger_line = [&](const std::string& name, const std::string& amount,
                                      Color color) {
        draw_text(screen, body, name, color, {ledger_box.x + BOX_PAD + 4, line_y},
                  TextAnchor::TOPLEFT);
        draw_text(screen, body, amount, color, {ledger_box.right() - BOX_PAD - 4, line_y},
                  TextAnchor::TOPRIGHT);
        line_y += step_of(body);
    };
    if (!view.income_name.empty()) {
        draw_ledger_line(view.income_name, view.income, COLORS.HEADER);
    }
    for (const ReviewRow& row : view.rows) {
        draw_ledger_line(row.name, row.amount, COLORS.BLACK);
    }
    draw_lines(screen, body, {view.question_line}, COLORS.BLACK, left,
               ledger_box.bottom() + BLOCK_GAP, layout.left_width);

    int answer_y = draw_answer_box(screen, body, REVIEW_CHOSEN, view.chosen, CHOSEN_ANSWER_FILL,
                                   COLORS.DARK_GRAY, 3, false, right, top, layout.right_width);
    answer_y =
        draw_answer_box(screen, body, REVIEW_CORRECT, view.correct, RIGHT_ANSWER_FILL,
                        COLORS.SUCCESS, 4, true, right, answer_y + BLOCK_GAP, layout.right_width);
    draw_lines(screen, body, view.worked, COLORS.BLACK, right, answer_y + BLOCK_GAP,
               layout.right_width);

    draw_text(screen, font_small, REVIEW_KEYS, COLORS.DARK_GRAY,
              {SCREEN_WIDTH / 2, panel.bottom() + hint_height / 2}, TextAnchor::CENTER);
}

}  // namespace salim
