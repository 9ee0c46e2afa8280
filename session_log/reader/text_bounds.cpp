// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/text_bounds.h"

namespace salim {

namespace {

// Turns arbitrary bytes into valid UTF-8 of limited length. valid_text walks the text with
// utf8_char_length, which tells it how far to step, and asks is_control_character whether to copy
// or drop each whole character.
constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

}  // namespace

// The length of the UTF-8 character at `pos`, or 0 when the bytes there are not one (cut short,
// overlong, a UTF-16 surrogate or past U+10FFFF).
std::size_t utf8_char_length(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Read without a bounds check: pos must be less than text.size().
    const unsigned char lead = byte(pos);
    std::size_t length = 0;
    if (lead < 0x80) {
        return 1;
    }
    // C0 and C1 could only start overlong forms of ASCII, so two-byte leads begin at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else {
        return 0;
    }
    if (pos + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            return 0;
        }
    }
    const unsigned char second = byte(pos + 1);
    // The second byte settles what the lead cannot: ED A0 80, for one, would be the surrogate
    // U+D800.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
        return 0;
    }
    return length;
}

bool is_control_character(std::string_view character) {
    if (character.size() == 1) {
        const auto c = static_cast<unsigned char>(character[0]);
        return c < 0x20 || c == 0x7F;
    }
    return character.size() == 2 && static_cast<unsigned char>(character[0]) == 0xC2 &&
           static_cast<unsigned char>(character[1]) < 0xA0;
}

std::string valid_text(std::string_view text, std::size_t max_chars) {
    std::string out;
    std::size_t chars = 0;
    for (std::size_t pos = 0; pos < text.size() && chars < max_chars;) {
        const std::size_t length = utf8_char_length(text, pos);
        if (length == 0) {
            out += REPLACEMENT;
            ++chars;
            // Only one byte is passed, so E2 82 41 gives two replacement marks and then "A".
            ++pos;
            continue;
        }
        const std::string_view character = text.substr(pos, length);
        if (!is_control_character(character)) {
            out += character;
            // Dropped control characters do not use up max_chars: "a", tab, "b" with a limit of 2
            // gives "ab".
            ++chars;
        }
        pos += length;
    }
    return out;
}

}  // namespace salim
