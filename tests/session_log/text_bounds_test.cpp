// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/text_bounds.h"

#include <string>

#include <gtest/gtest.h>

namespace salim {
namespace {

TEST(ValidText, ReplacesBytesThatAreNotUtf8DropsControlsAndCutsAtCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    const struct {
        std::string text;
        std::size_t max;
        std::string expected;
    } cases[] = {
        {"torvek_68_salimsem", 64, "torvek_68_salimsem"},
        {"살림셈표", 64, "살림셈표"},
        {"", 64, ""},
        {std::string("a\0b", 3), 64, "ab"},
        {"a\tb\r\nc\x1b[31m\x7f", 64, "abc[31m"},
        // C1 controls (U+0085, U+009B) are dropped; U+00A0 is kept.
        {"a\xC2\x85\xC2\x9B\xC2\xA0z", 64, "a\xC2\xA0z"},
        {"a\xFF"
         "b",
         64, "a" + replacement + "b"},
        // A character cut short at the end, an overlong form, a surrogate, past U+10FFFF.
        {"\xEC\x82", 64, replacement + replacement},
        {"\xC0\xAF", 64, replacement + replacement},
        {"\xED\xA0\x80", 64, replacement + replacement + replacement},
        {"\xF4\x90\x80\x80", 64, replacement + replacement + replacement + replacement},
        // Cut at the character, never inside one; a dropped control does not count.
        {"살림셈표", 2, "살림"},
        {"\x01\x02"
         "abc",
         2, "ab"},
        {std::string(1000, 'x'), 64, std::string(64, 'x')},
        {"\xFF\xFF\xFF", 2, replacement + replacement},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(valid_text(c.text, c.max), c.expected) << c.text << " max " << c.max;
    }
}

}  // namespace
}  // namespace salim
