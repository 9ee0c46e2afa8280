// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

#include "common/color.h"
#include "common/rect.h"

struct SDL_Surface;

namespace salim {

class Font;

// The calm green of the right answer's button after a wrong answer, and the quiet grey of the
// player's own choice: a wrong answer is shown as a choice, never crossed out in red.
inline constexpr Color RIGHT_ANSWER_FILL{226, 244, 233};
inline constexpr Color CHOSEN_ANSWER_FILL{236, 238, 246};
inline constexpr int RIGHT_ANSWER_BORDER = 6;

// The badge of a marked answer: a pill of `fill` over the top edge of its button near the right
// end, so that the label in the middle stays clear, with a check (when `check`) and the label in
// white. The browser's canvas draws no badge: its texts are the page's, and so is the badge.
Rect answer_badge_rect(Rect button, const Font& font, std::string_view label, bool check);
void draw_answer_badge(SDL_Surface* screen, Rect button, const Font& font, std::string_view label,
                       Color fill, bool check);

// A check mark drawn with two strokes in a square box, for fonts that lack the ✓ sign.
void draw_check_mark(SDL_Surface* screen, Rect box, Color color, int stroke);

}  // namespace salim
