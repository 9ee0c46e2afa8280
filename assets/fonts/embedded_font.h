// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <span>

namespace salim {

// The bytes of the game's Korean TrueType font (Noto Sans KR ExtraBold, cut to Hangul, ASCII,
// Latin-1 and the punctuation Korean text uses), built into the executable as the default font
// that is always at hand. The bytes live for the whole run of the program. The span is empty in
// the browser build, which loads the font from the page instead.
std::span<const unsigned char> embedded_font_data();

}  // namespace salim
