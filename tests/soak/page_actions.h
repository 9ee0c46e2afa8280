// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <optional>
#include <random>
#include <string>

namespace salim {
class Game;
}

namespace salim::soak {

// Gives the game at most one page action in a frame, the way the browser page does through the
// overlay's bridge ("start", "continue", "next", "menu", "answer:N", "review", ... or any other
// text), and names the action it gave so that the reference model can follow it. The soak calls it
// after the frame's events and before the frame's update, where the overlay takes the page's
// action.
using PageActionHook = std::function<std::optional<std::string>(Game& game, std::mt19937_64& rng)>;

// The desktop game has no page: no action is ever given.
inline std::optional<std::string> no_page_actions(Game& /*game*/, std::mt19937_64& /*rng*/) {
    return std::nullopt;
}

}  // namespace salim::soak
