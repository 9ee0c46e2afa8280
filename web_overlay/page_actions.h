// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/choice_engine.h"
#include "web_overlay/page_bridge.h"

namespace salim {

// Clears what a previous game left behind before the page starts a new one: both totals, the
// guide's scroll position, the summary lines and any feedback message still counting down.
void _reset_start_fields(ChoiceGame& game);

// Moves on to the next level and starts it, as the level-complete screen's Space does.
void _advance_level(ChoiceGame& game);

// Goes back to the title screen, finishing the open session as "stopped" unless the game has
// just been completed (that session is already finished).
void _go_menu(ChoiceGame& game);

// The option that a page's "answer:N" action chooses: N is one decimal digit naming an option
// (0 to 3); any other text gives nothing.
std::optional<int> _answer_action_option(std::string_view action);

// Carries out one page action if the current state accepts it: "start" on the title screen,
// "next" on a level-complete screen, "menu" on the complete screens and the guide, and
// "answer:N" during play, which is a press on answer N: not taken within the double-click time
// of the question's showing, otherwise exactly the game's own answer. The canvas gets the
// keyboard focus back only after an action that was carried out.
void _handle_action(ChoiceGame& game, const std::optional<std::string>& action,
                    BrowserOverlayBridge& bridge);

}  // namespace salim
