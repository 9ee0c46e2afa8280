// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web_overlay/focus_report.h"

namespace salim {

std::optional<int> FocusReport::after_frame(const ChoiceGame& game) {
    // A hidden ring is told as no focus, so that the page's buttons show none either.
    if ((game.state != GameState::PLAYING && game.state != GameState::FEEDBACK) ||
        game.keyboard_ring_hidden) {
        if (!shown) {
            return std::nullopt;
        }
        shown = false;
        index = -1;
        return -1;
    }
    // A new question with the focus on the same answer is told too: the page's buttons are new.
    if (shown && index == game.keyboard_focus_index && question == game.questions_shown) {
        return std::nullopt;
    }
    shown = true;
    index = game.keyboard_focus_index;
    question = game.questions_shown;
    return index;
}

}  // namespace salim
