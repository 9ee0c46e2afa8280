// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace salim {

// What the message box shows beyond the right/wrong message: after a wrong answer the line that
// names the right answer, and the 다음 문제 button while the message waits for the player.
struct FeedbackExtra {
    std::string answer_line;
    bool next_button = false;
    friend bool operator==(const FeedbackExtra&, const FeedbackExtra&) = default;
};

}  // namespace salim
