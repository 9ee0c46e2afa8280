// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>

#include "engine/choice_engine.h"

namespace salim {

// What the page is told of the game's keyboard focus, so that its own answer buttons can show
// the same focus: while a question or its message is on the screen, the focused answer's index
// whenever it or the question has changed since the page was last told; -1 once when the play
// screen is left. Never part of the payload, whose text stays as it is.
struct FocusReport {
    // The index to tell the page after this frame, or nothing when the page knows it already.
    std::optional<int> after_frame(const ChoiceGame& game);

    // What the page was last told: whether a focus is shown, which, and on which question
    // (ChoiceGame::questions_shown).
    bool shown = false;
    int index = -1;
    std::uint64_t question = 0;
};

}  // namespace salim
