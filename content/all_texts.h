// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

namespace salim {

// Every text the game can put on the screen or print, or the fixed pieces from which it builds
// one (digits, separators and the words around the scores), so that a check can prove the
// shipped font draws every character the player may see.
std::vector<std::string> all_displayable_texts();

}  // namespace salim
