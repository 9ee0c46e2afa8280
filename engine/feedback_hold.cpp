// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A wrong answer's message and marks wait for the player once their time is over, unless the
// player chose 틀려도 바로 넘어가기 (the key N on the desktop's title, kept in settings.csv
// beside the logs; the page keeps its own and tells the game).

#include "content/review_texts.h"
#include "engine/choice_engine.h"
#include "session_log/game_settings.h"

namespace salim {

bool ChoiceGame::waiting_for_next() const {
    return state == GameState::FEEDBACK && feedback_held && feedback_timer == 0;
}

bool ChoiceGame::feedback_shown() const {
    return feedback_timer > 0 || waiting_for_next();
}

void ChoiceGame::_go_on_after_feedback() {
    if (waiting_for_next()) {
        _advance_after_feedback();
    }
}

FeedbackExtra ChoiceGame::_feedback_extra() const {
    FeedbackExtra extra;
    const Trial* trial = level_manager.get_current_trial();
    if (shown_answer_marks() && trial != nullptr) {
        extra.answer_line = right_answer_line(*trial);
    }
    extra.next_button = waiting_for_next();
    return extra;
}

void ChoiceGame::_read_quick_setting() {
    // Read once for each player's folder the game turns to: 틀려도 바로 넘어가기 is the
    // computer's, in the log folder, and the weekly goal the player's, in their folder (the same
    // file for the first player). The page keeps its own settings and tells them
    // (page_actions.cpp).
    if (!IS_WEB_PLATFORM && !web_platform && settings_dir != session_logger.player_log_dir()) {
        settings_dir = session_logger.player_log_dir();
        quick_after_wrong = read_settings(session_logger.log_dir).quick_after_wrong;
        weekly_goal = read_settings(settings_dir).weekly_goal;
    }
}

void ChoiceGame::_toggle_quick_after_wrong() {
    quick_after_wrong = !quick_after_wrong;
    // The file's other setting stays as it is; a setting that cannot be written holds all the
    // same while the program runs.
    GameSettings kept = read_settings(session_logger.log_dir);
    kept.quick_after_wrong = quick_after_wrong;
    write_settings(session_logger.log_dir, kept);
}

}  // namespace salim
