// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/choice_engine.h"

namespace salim {

// 살림셈표: the household-account game on the choice engine.
class Game : public ChoiceGame {
  public:
    static constexpr std::string_view CAPTION = "살림셈표";
    static constexpr std::string_view SESSION_NAME = "torvek_68_salimsem";
    static constexpr int OPTION_COLUMNS = 2;

    Game() : ChoiceGame(GameValues{CAPTION, SESSION_NAME, OPTION_COLUMNS}) {}
};

}  // namespace salim
