// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web_overlay/page_actions.h"

namespace salim {

void _reset_start_fields(ChoiceGame& game) {
    game.total_score = 0;
    game.total_trials = 0;
    game.license_scroll_offset = 0;
    game.summary_lines.clear();
    game.feedback_text.clear();
    game.feedback_timer = 0;
    game.feedback_held = false;
}

void _advance_level(ChoiceGame& game) {
    game.level_manager.next_level();
    game.start_level(game.level_manager.current_level);
}

void _go_menu(ChoiceGame& game) {
    if (game.state != GameState::GAME_COMPLETE) {
        try {
            game._finish_session("stopped");
        } catch (...) {
            // A row that cannot be written must not keep the player from the menu.
        }
    }
    game.license_scroll_offset = 0;
    game.feedback_text.clear();
    game.feedback_timer = 0;
    game.summary_lines.clear();
    game.mistake_review.close();
    game.state = GameState::MENU;
}

std::optional<int> _answer_action_option(std::string_view action) {
    constexpr std::string_view PREFIX = "answer:";
    if (action.size() != PREFIX.size() + 1 || !action.starts_with(PREFIX)) {
        return std::nullopt;
    }
    const char digit = action.back();
    if (digit < '0' || digit >= '0' + OPTION_COUNT) {
        return std::nullopt;
    }
    return digit - '0';
}

void _handle_action(ChoiceGame& game, const std::optional<std::string>& action,
                    BrowserOverlayBridge& bridge) {
    if (!action || action->empty()) {
        return;
    }
    const GameState state = game.state;
    const bool complete = state == GameState::LEVEL_COMPLETE || state == GameState::GAME_COMPLETE;
    // The review lies over its complete screen: while it is open, only its own actions count.
    const bool reviewing = complete && game.mistake_review.is_open();
    if (*action == "start" && state == GameState::MENU) {
        _reset_start_fields(game);
        game.start_level(0);
    } else if (*action == "continue" && state == GameState::MENU && game.continue_from) {
        _reset_start_fields(game);
        game._continue_game();
    } else if (*action == "guide" && state == GameState::MENU) {
        game.state = GameState::LICENSE;
    } else if (*action == "review" && complete && !reviewing) {
        if (!game._open_review()) {
            return;  // no wrong answers to go over
        }
    } else if (*action == "review-next" && reviewing) {
        game.mistake_review.next();
    } else if (*action == "review-prev" && reviewing) {
        game.mistake_review.previous();
    } else if (*action == "review-close" && reviewing) {
        game.mistake_review.close();
    } else if (reviewing) {  // NOLINT(bugprone-branch-clone): any other action waits for the review
        return;
    } else if (*action == "next" && state == GameState::LEVEL_COMPLETE) {
        _advance_level(game);
    } else if (*action == "next-question" && game.waiting_for_next()) {
        game._go_on_after_feedback();
    } else if (*action == "quick-after-wrong:on" || *action == "quick-after-wrong:off") {
        // The page's setting, told at load and whenever it changes; the keyboard stays with
        // the checkbox that was pressed.
        game.quick_after_wrong = *action == "quick-after-wrong:on";
        return;
    } else if (action->starts_with("weekly-goal:") && action->size() == 13 &&
               (*action)[12] >= '0' + MIN_WEEKLY_GOAL && (*action)[12] <= '0' + MAX_WEEKLY_GOAL) {
        // The page's setting for its player, told at load, when it changes and when another
        // player is chosen.
        game.weekly_goal = (*action)[12] - '0';
        game._refresh_week_line();
        return;
    } else if (const std::optional<int> option = _answer_action_option(*action);
               option && state == GameState::PLAYING) {
        if (!game._answer_press_taken()) {
            return;
        }
        game._handle_choice(*option);
        if (game.state != GameState::FEEDBACK) {
            return;  // no answer of that index on this question
        }
    } else if (*action == "menu" &&
               (state == GameState::LEVEL_COMPLETE || state == GameState::GAME_COMPLETE ||
                state == GameState::LICENSE)) {
        _go_menu(game);
    } else {
        // A stale action (a double click, or one overtaken by a key press) is dropped quietly.
        return;
    }
    bridge.focus();
}

}  // namespace salim
