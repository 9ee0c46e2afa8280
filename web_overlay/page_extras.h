// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/choice_engine.h"
#include "web_overlay/json_text.h"

namespace salim {

// What the page is told beyond the payload, whose text stays exactly as it is: the marks on the
// answers after a wrong one ("correctOption", "chosenOption", -1 when none), the title's offer
// to go on ("continueLevel", 0 when none, and "continueLabel"), the dialog's body worded for a
// touch screen ("modalBodyTouch"), a third dialog button ("tertiaryAction", "tertiaryLabel"),
// the wrong answer under review in its parts ("review", null when closed), the guide's text
// while the guide shows ("guide", null otherwise), the line of a wrong answer's message that
// names the right answer ("feedbackAnswer") and, while that message waits for the player, the
// label of the page's button that goes on ("nextQuestionLabel", which sends "next-question"),
// the title's line of the days trained this week ("weekLine") and the player's weekly goal of
// days, 1 to 7 ("weeklyGoal", which the page's settings told with "weekly-goal:N").
// Every key is always there, in this order; empty texts when not shown.
JsonValue _build_extras(const ChoiceGame& game);

// The body of the dialog on the screen worded for a touch screen, which has no keys to name;
// empty where no dialog shows.
std::string touch_body(const ChoiceGame& game);

// Tells the page the extras whenever their text has changed, like FocusReport; they can change
// only with the picture, so frames that drew nothing are not looked at.
struct ExtrasReport {
    // The extras' text to hand over after this frame, or nothing when the page has it already.
    std::optional<std::string> after_frame(const ChoiceGame& game);
    std::optional<std::string> told;
};

}  // namespace salim
