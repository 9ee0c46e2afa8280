// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The play screen: the question board, the answer grid under it and the focus ring.
#include <algorithm>
#include <string>

#include "content/review_texts.h"
#include "engine/choice_engine.h"
#include "presentation/answer_marks.h"
#include "presentation/keyboard_nav.h"
#include "presentation/ledger_labels.h"
#include "presentation/rounded_rect.h"
#include "presentation/senior_helpers.h"
#include "presentation/text_placement.h"

namespace salim {

namespace {

// Layout measures of the play screen, in pixels.
constexpr int GAP = 24;
constexpr int TOP_MARGIN = 130;
constexpr int BOARD_GAP = 26;
constexpr int BOTTOM_MARGIN = 40;
constexpr int MIN_BOARD_HEIGHT = 170;
// The gap that draw_wrapped_text leaves between lines; the fit test must count it too.
constexpr int LINE_GAP = 8;
// draw_panel's border, with which the board is drawn.
constexpr int BOARD_BORDER = 2;

int prompt_line_count(const Trial* trial) {
    if (trial == nullptr || trial->prompt.empty()) {
        return 1;
    }
    return static_cast<int>(std::count(trial->prompt.begin(), trial->prompt.end(), '\n')) + 1;
}

}  // namespace

void ChoiceGame::_layout(int option_count) {
    const int board_width = std::min(1120, SCREEN_WIDTH - 80);
    const int board_x = floor_half(SCREEN_WIDTH - board_width);
    const int columns = std::max(1, values.OPTION_COLUMNS);
    const int rows = std::max(1, (std::max(0, option_count) + columns - 1) / columns);

    const bool tall_prompt = prompt_line_count(level_manager.get_current_trial()) > 4;
    const int max_button = tall_prompt ? 96 : 126;
    const int max_board = tall_prompt ? 460 : 380;

    const int space = SCREEN_HEIGHT - TOP_MARGIN - BOARD_GAP - BOTTOM_MARGIN;
    const int button_height =
        std::clamp((space - MIN_BOARD_HEIGHT - GAP * (rows - 1)) / rows, 60, max_button);
    const int buttons_height = rows * button_height + GAP * (rows - 1);
    const int board_height =
        std::max(MIN_BOARD_HEIGHT, std::min(max_board, space - buttons_height));

    board_rect = {board_x, TOP_MARGIN, board_width, board_height};
    prompt_rect = {board_x + 28, TOP_MARGIN + 20, board_width - 56, board_height - 40};

    const int button_width = (board_width - GAP * (columns - 1)) / columns;
    const int top = board_rect.bottom() + BOARD_GAP;
    option_rects.clear();
    for (int i = 0; i < std::max(0, option_count); ++i) {
        const int row = i / columns;
        const int column = i % columns;
        option_rects.push_back({board_x + column * (button_width + GAP),
                                top + row * (button_height + GAP), button_width, button_height});
    }
}

void ChoiceGame::_draw_gameplay() {
    const Trial* trial = level_manager.get_current_trial();
    const LevelInfo info = level_manager.get_level_info();

    ui_renderer->draw_top_bar(
        {language_manager.get_text("level") + " " + std::to_string(info.level),
         language_manager.get_text("question") + " " + std::to_string(info.question) + " / " +
             std::to_string(info.total_questions)},
        language_manager.get_text("pick_answer"), [&] {
            std::vector<std::string> right{language_manager.get_text("score") + " " +
                                           std::to_string(info.score)};
            if (const std::string player = _shown_player_name(); !player.empty()) {
                right.push_back(player + " 님");
            }
            return right;
        }());

    draw_panel(screen, board_rect, COLORS.WHITE, COLORS.PANEL_BORDER, BOARD_RADIUS, BOARD_BORDER);
    if (trial != nullptr) {
        _draw_fitted_text(prompt_rect, trial->prompt);
    }

    static const std::string EMPTY;
    const std::optional<AnswerMarks> marks = shown_answer_marks();
    for (std::size_t i = 0; i < option_rects.size(); ++i) {
        const std::string& option =
            (trial != nullptr && i < trial->options.size()) ? trial->options[i] : EMPTY;
        const bool right = marks && marks->correct == static_cast<int>(i);
        const bool chosen = marks && !right && marks->chosen == static_cast<int>(i);
        const Color fill = right ? RIGHT_ANSWER_FILL : chosen ? CHOSEN_ANSWER_FILL : COLORS.WHITE;
        const Color border = right    ? COLORS.SUCCESS
                             : chosen ? COLORS.DARK_GRAY
                                      : COLORS.PANEL_BORDER;
        // In the browser the page draws the labels, so the canvas shows empty buttons.
        draw_button(screen, option_rects[i], web_platform ? EMPTY : option,
                    ui_renderer->font_medium, fill, border, COLORS.BLACK);
        if (right) {
            outline_rounded_rect(screen, option_rects[i], COLORS.SUCCESS, 18, RIGHT_ANSWER_BORDER);
        }
        if ((right || chosen) && !web_platform) {
            draw_answer_badge(screen, option_rects[i], ui_renderer->font_small,
                              right ? REVIEW_CORRECT : REVIEW_CHOSEN,
                              right ? COLORS.SUCCESS : COLORS.DARK_GRAY, right);
        }
        if (web_platform) {
            _add_web_content_block(option_rects[i], option,
                                   {{"fontSize", static_cast<long long>(FONT_SIZE_MEDIUM)},
                                    {"fontWeight", 800LL},
                                    {"color", COLORS.BLACK},
                                    {"paddingX", 14LL},
                                    {"paddingY", 8LL},
                                    {"lineHeight", 1.15}});
        }
    }

    if (!option_rects.empty() && !keyboard_ring_hidden) {
        const auto index = static_cast<std::size_t>(
            std::clamp(keyboard_focus_index, 0, static_cast<int>(option_rects.size()) - 1));
        draw_rect_focus(screen, option_rects[index], COLORS.ACCENT);
    }
}

int ChoiceGame::_fitted_size(const Rect& rect, const std::string& text) {
    const int floor = std::max(20, static_cast<int>(FONT_SIZE_SMALL * 0.9));
    int size = FONT_SIZE_MEDIUM;
    while (size > floor) {
        const Font& font = _sized_font(size);
        const auto lines = static_cast<int>(wrap_text(text, font, rect.w).size());
        if (lines * (font.line_skip() + LINE_GAP) - LINE_GAP <= rect.h) {
            break;
        }
        size -= 2;
    }
    return size;
}

void ChoiceGame::_draw_fitted_text(const Rect& rect, const std::string& text) {
    const int size = _fitted_size(rect, text);
    _draw_center_text(rect, text, _sized_font(size), size, 800);
}

const Font& ChoiceGame::_sized_font(int size) {
    auto found = _font_cache.find(size);
    if (found == _font_cache.end()) {
        found = _font_cache.emplace(size, load_ui_font(size)).first;
    }
    return found->second;
}

void ChoiceGame::_draw_center_text(const Rect& rect, const std::string& text, const Font& font,
                                   int font_size, int weight) {
    if (web_platform) {
        _add_web_content_block(rect, text,
                               {{"fontSize", static_cast<long long>(font_size)},
                                {"fontWeight", static_cast<long long>(weight)},
                                {"color", COLORS.BLACK},
                                {"paddingX", 16LL},
                                {"paddingY", 10LL},
                                {"lineHeight", 1.25}});
        return;
    }
    // Only the question is drawn here, on the board that _draw_gameplay has just painted.
    Backdrop board = panel_backdrop(board_rect, COLORS.WHITE, BOARD_RADIUS, BOARD_BORDER);
    draw_wrapped_text(screen, text, font, COLORS.BLACK, rect, LINE_GAP, "center", &board);
    const Trial* trial = level_manager.get_current_trial();
    if (trial == nullptr || trial->income_name.empty()) {
        return;
    }
    const Font& small = ui_renderer->font_small;
    const LedgerLabelFonts fonts{font, font.line_skip(), small, small.size(INCOME_LABEL).h};
    for (const LedgerLabel& label :
         ledger_labels(text, fonts, rect, LINE_GAP, static_cast<int>(trial->rows.size()),
                       board_rect.x + BOARD_BORDER + 12)) {
        draw_text(screen, small, label.text, COLORS.DARK_GRAY, label.at, TextAnchor::TOPLEFT,
                  &board);
    }
}

void ChoiceGame::_reset_web_content_blocks() {
    _web_content_blocks.clear();
}

void ChoiceGame::_add_web_content_block(
    const Rect& rect, const std::string& text,
    const std::vector<std::pair<std::string, StyleValue>>& style) {
    if (!web_platform || text.empty()) {
        return;
    }
    _web_content_blocks.push_back(make_content_block(rect, text, style));
}

std::vector<ContentBlock> ChoiceGame::_build_web_content_blocks() const {
    return _web_content_blocks;
}

}  // namespace salim
