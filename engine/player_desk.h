// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "session_log/players.h"

namespace salim {

// What the desktop's title knows of the players: the list, who was chosen, and the caregiver's
// screen of the players with its step in hand. The engine drives it; it draws nothing.
struct PlayerDesk {
    // What the caregiver's hold does once it has lasted HOLD_MS. (Not DELETE: Windows' headers make
    // that a macro.)
    enum class Action { ADD, RENAME, REMOVE, DELETE_RECORDS };
    // The name being typed: the first player's (asked when the second is added and the first has
    // none), a new player's, or a new name for the player in focus.
    enum class Typing { NONE, FIRST_NAME, NEW_NAME, RENAME };

    // How long the caregiver holds the named key.
    static constexpr std::uint64_t HOLD_MS = 3000;

    struct Hold {
        Action action = Action::ADD;
        std::int32_t key = 0;
        std::uint64_t started_ms = 0;
        // The player the action is for (the one in focus when the key went down).
        std::string folder;
        // How far it has gone, in thousandths, as of the last frame's update.
        int permille = 0;
    };

    std::vector<Player> list;
    // The folder of the player who plays; nothing while the title asks who.
    std::optional<std::string> chosen;
    // The player was not asked for: there was only one. When a second is added, the title asks.
    bool chosen_without_asking = false;
    int chooser_focus = 0;

    bool manage_open = false;
    int manage_focus = 0;
    Typing typing = Typing::NONE;
    std::string typed;
    std::string composition;
    // The first player's name, typed before the second player's.
    std::string first_name;
    // The folder of the player being renamed.
    std::string renamed_folder;
    std::string message;
    std::optional<Hold> hold;
    // The key of a finished hold that is still down: its repeats would type letters into the
    // name, so text is not taken until it is let go.
    std::optional<std::int32_t> held_key_down;
};

}  // namespace salim
