// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <span>
#include <string>
#include <string_view>

namespace salim {

// Whether the font in font_data has a glyph for every character of the UTF-8 text. Control
// characters such as line breaks are skipped, because the game splits lines on them and never
// draws them. When missing is given, it receives each character without a glyph once, in order
// of first appearance; a byte sequence that is not UTF-8 counts as missing and shows there as
// U+FFFD. Bytes that are not a readable font have no glyphs at all.
bool font_has_glyphs(std::span<const unsigned char> font_data, std::string_view utf8,
                     std::string* missing);

}  // namespace salim
