// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

#include "common/rect.h"

namespace salim {

// The title's question of who plays, with one large button per player (the last player first).
struct PlayerChooserView {
    std::vector<std::string> names;
    // The button with the keyboard's focus, and whether its ring shows (not after a touch).
    int focus = 0;
    bool ring = true;
    friend bool operator==(const PlayerChooserView&, const PlayerChooserView&) = default;
};

// The buttons of the chooser for `count` players on a screen of the game's size: one column
// for up to three, two for up to six, three for more.
std::vector<Rect> player_button_rects(int count);

// The caregiver's step on the desktop: a named key held for three seconds.
struct CaregiverHoldView {
    bool shown = false;
    // What the key does, as the bar says it ("보호자 확인: A 키를 3초 동안 누르고 계세요").
    std::string label;
    // How far the bar is filled, in thousandths.
    int permille = 0;
    friend bool operator==(const CaregiverHoldView&, const CaregiverHoldView&) = default;
};

// The screen on which a caregiver adds, renames and removes players.
struct PlayersManageView {
    std::string heading;
    // One line per player and, for a player taken off the title, where their records are.
    std::vector<std::string> rows;
    std::vector<std::string> row_notes;
    int focus = 0;
    // A name being typed: the text so far and the input method's composition, shown underlined.
    bool typing = false;
    std::string typed;
    std::string composition;
    // What was just done or why it was not, calmly.
    std::string message;
    CaregiverHoldView hold;
    // The keys of the screen, a line each.
    std::vector<std::string> key_lines;
    friend bool operator==(const PlayersManageView&, const PlayersManageView&) = default;
};

}  // namespace salim
