// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace salim {

// The longest text field of a session row that is kept, in characters (code points). What the
// game writes there is short: the game key (18 characters), a status word and a language code;
// 64 leaves room for what a later version may write, while a field of megabytes from a damaged
// or made-up file can no longer swell a report or the page that shows it.
inline constexpr std::size_t MAX_LOG_TEXT_CHARS = 64;

// The length of the UTF-8 character at byte `pos` of `text`, or 0 when the bytes there are not
// one (cut short, overlong, a UTF-16 surrogate or past U+10FFFF).
std::size_t utf8_char_length(std::string_view text, std::size_t pos);

// Whether one character (its bytes) is a control character: C0, DEL or C1.
bool is_control_character(std::string_view character);

// `text` as text that every view can show: each byte that is not part of valid UTF-8 becomes
// U+FFFD, control characters (C0, DEL and C1, NUL among them) are dropped, and it is cut after
// `max_chars` characters.
std::string valid_text(std::string_view text, std::size_t max_chars);

}  // namespace salim
