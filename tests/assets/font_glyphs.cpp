// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "font_glyphs.h"

#include <cstddef>
#include <optional>
#include <set>

#include "freetype_face.h"

namespace salim {
namespace {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

struct DecodedCharacter {
    char32_t code_point = 0;
    std::size_t length = 0;
};

// Decodes the UTF-8 character at the start of text, refusing what UTF-8 forbids: stray
// continuation bytes, cut-off sequences, overlong forms, surrogates and values past U+10FFFF.
std::optional<DecodedCharacter> decode_utf8(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    std::size_t length = 0;
    char32_t code_point = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        return DecodedCharacter{lead, 1};
    }
    if ((lead & 0xE0U) == 0xC0) {
        length = 2;
        code_point = lead & 0x1FU;
        smallest = 0x80;
    } else if ((lead & 0xF0U) == 0xE0) {
        length = 3;
        code_point = lead & 0x0FU;
        smallest = 0x800;
    } else if ((lead & 0xF8U) == 0xF0) {
        length = 4;
        code_point = lead & 0x07U;
        smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() < length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0U) != 0x80) {
            return std::nullopt;
        }
        code_point = (code_point << 6U) | (byte & 0x3FU);
    }
    const bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
    if (code_point < smallest || code_point > 0x10FFFF || surrogate) {
        return std::nullopt;
    }
    return DecodedCharacter{code_point, length};
}

}  // namespace

bool font_has_glyphs(std::span<const unsigned char> font_data, std::string_view utf8,
                     std::string* missing) {
    const std::optional<FreeTypeFace> face = FreeTypeFace::open(font_data);
    std::set<char32_t> reported;
    bool all_found = true;

    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::string_view rest = utf8.substr(pos);
        const std::optional<DecodedCharacter> decoded = decode_utf8(rest);
        const char32_t code_point = decoded ? decoded->code_point : REPLACEMENT_CHARACTER;
        const std::size_t length = decoded ? decoded->length : 1;
        pos += length;

        const bool control = code_point < 0x20 || code_point == 0x7F;
        if (decoded && control) {
            continue;
        }
        const bool found =
            decoded && face && FT_Get_Char_Index(face->get(), FT_ULong{code_point}) != 0;
        if (found) {
            continue;
        }
        all_found = false;
        if (missing != nullptr && reported.insert(code_point).second) {
            *missing += decoded ? std::string(rest.substr(0, length)) : "\xEF\xBF\xBD";
        }
    }
    return all_found;
}

}  // namespace salim
