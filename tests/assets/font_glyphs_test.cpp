// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "font_glyphs.h"

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "assets/fonts/embedded_font.h"

namespace salim {
namespace {

TEST(FontHasGlyphs, ReportsEachCharacterWithoutAGlyphOnce) {
    struct Case {
        const char* text;
        bool expected;
        const char* expected_missing;
    };
    const Case cases[] = {
        {"", true, ""},
        {"남은 돈은 얼마일까요? 152,000원", true, ""},
        // Line breaks and tabs are never drawn, so they need no glyph.
        {"첫 줄\n둘째 줄\t끝", true, ""},
        {"漢字 시험", false, "漢字"},
        {"漢 漢 字 漢", false, "漢字"},
        {"돈 😀", false, "😀"},
        // Bytes that are not UTF-8 are reported as U+FFFD: a stray byte, a cut-off sequence,
        // an overlong slash, an encoded surrogate and a value past U+10FFFF.
        {"가\xFF나", false, "\uFFFD"},
        {"가\xEA\xB0", false, "\uFFFD"},
        {"\xC0\xAF", false, "\uFFFD"},
        {"\xED\xA0\x80", false, "\uFFFD"},
        {"\xF4\x90\x80\x80", false, "\uFFFD"},
    };
    for (const Case& c : cases) {
        std::string missing;
        EXPECT_EQ(font_has_glyphs(embedded_font_data(), c.text, &missing), c.expected) << c.text;
        EXPECT_EQ(missing, c.expected_missing) << c.text;
    }
}

TEST(FontHasGlyphs, AnswersWithoutAListOfMissingCharacters) {
    EXPECT_TRUE(font_has_glyphs(embedded_font_data(), "원", nullptr));
    EXPECT_FALSE(font_has_glyphs(embedded_font_data(), "漢", nullptr));
}

TEST(FontHasGlyphs, FindsNoGlyphInBytesThatAreNotAFont) {
    const std::array<unsigned char, 4> not_a_font = {'n', 'o', 'p', 'e'};
    std::string missing;
    EXPECT_FALSE(font_has_glyphs(not_a_font, "가a", &missing));
    EXPECT_EQ(missing, "가a");
}

}  // namespace
}  // namespace salim
