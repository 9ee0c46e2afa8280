// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser's font is cut down at build time to the characters of the game's texts; these
// tests prove that the cut leaves out nothing the game can show, and that it is a real cut.
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/all_texts.h"
#include "content/language.h"
#include "content/level_manager.h"
#include "content/levels.h"
#include "content/random.h"
#include "content/worked_answer.h"
#include "font_glyphs.h"
#include "freetype_face.h"
#include "session_log/reader/records_texts.h"
#include "web_overlay/overlay_capture.h"

namespace salim {
namespace {

std::vector<unsigned char> web_font() {
    std::ifstream file(SALIM_WEB_FONT_PATH, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The texts of ten whole games as the game builds them: every prompt and answer of every
// level with the lines that work its answer out, and the top bar and summary lines around them.
std::vector<std::string> generated_screen_texts() {
    seed_random_for_tests(2024);
    const LanguageManager language;
    std::vector<std::string> shown;
    LevelManager manager;
    for (int game = 0; game < 10; ++game) {
        for (int level = 0; level < TOTAL_LEVELS; ++level) {
            manager.start_level(level);
            for (const Trial& trial : manager.trials) {
                shown.push_back(trial.prompt);
                shown.insert(shown.end(), trial.options.begin(), trial.options.end());
                const std::vector<std::string> worked = worked_lines(trial);
                shown.insert(shown.end(), worked.begin(), worked.end());
            }
        }
    }
    shown.push_back(language.get_text("level") + " 20");
    shown.push_back(language.get_text("question") + " 4 / 4");
    shown.push_back(language.get_text("score") + " 80");
    shown.emplace_back("이번 단계 점수 3 / 4");
    shown.emplace_back("전체 점수 57 / 80");
    return shown;
}

TEST(WebFont, HasAGlyphForEveryCharacterTheGameCanShow) {
    const std::vector<unsigned char> font = web_font();
    ASSERT_FALSE(font.empty()) << SALIM_WEB_FONT_PATH;
    const struct {
        const char* what;
        std::vector<std::string> texts;
    } groups[] = {
        {"the game's text tables", all_displayable_texts()},
        {"the texts of ten generated games", generated_screen_texts()},
        {"the record views' texts", all_records_texts()},
        {"the page's dialogs", all_dialog_texts()},
    };
    for (const auto& group : groups) {
        ASSERT_FALSE(group.texts.empty()) << group.what;
        for (const std::string& text : group.texts) {
            std::string missing;
            EXPECT_TRUE(font_has_glyphs(font, text, &missing))
                << group.what << ": no glyph for \"" << missing << "\" in \"" << text << "\"";
        }
    }
}

TEST(WebFont, IsTheGameFontCutToTheHangulItUses) {
    const std::vector<unsigned char> font = web_font();
    const std::optional<FreeTypeFace> face = FreeTypeFace::open(font);
    ASSERT_TRUE(face.has_value());
    EXPECT_STREQ(face->get()->family_name, "Noto Sans KR");
    EXPECT_STREQ(face->get()->style_name, "ExtraBold");

    std::set<std::string> used;
    std::vector<std::string> texts = all_displayable_texts();
    for (std::string& text : all_records_texts()) {
        texts.push_back(std::move(text));
    }
    for (std::string& text : all_dialog_texts()) {
        texts.push_back(std::move(text));
    }
    for (const std::string& text : texts) {
        for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
            // Every Hangul syllable is three bytes in UTF-8, the first of them 0xEA to 0xED.
            const auto lead = static_cast<unsigned char>(text[i]);
            if (lead >= 0xEA && lead <= 0xED) {
                used.insert(text.substr(i, 3));
                i += 2;
            }
        }
    }
    ASSERT_GT(used.size(), 100U);
    // A syllable with a glyph but in no text is a font that was not cut (or cut wrongly).
    int extra = 0;
    for (char32_t c = 0xAC00; c <= 0xD7A3; ++c) {
        const std::string utf8{static_cast<char>(0xE0 | (c >> 12)),
                               static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                               static_cast<char>(0x80 | (c & 0x3F))};
        if (FT_Get_Char_Index(face->get(), FT_ULong{c}) != 0 && !used.contains(utf8)) {
            ++extra;
        }
    }
    // The page's own texts may bring a few syllables of their own.
    EXPECT_LT(extra, 100) << "Hangul syllables with a glyph that no game text uses";
}

}  // namespace
}  // namespace salim
