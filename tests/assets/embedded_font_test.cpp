// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assets/fonts/embedded_font.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <freetype/tttables.h>
#include <gtest/gtest.h>

#include "font_glyphs.h"
#include "freetype_face.h"
#include "platform/sdl_owners.h"

namespace salim {
namespace {

constexpr char32_t FIRST_HANGUL_SYLLABLE = 0xAC00;
constexpr char32_t LAST_HANGUL_SYLLABLE = 0xD7A3;
constexpr int FONT_SIZE = 49;
constexpr const char* SAMPLE_LINE = "남은 돈은 얼마일까요? 152,000원";

std::string code_point_name(char32_t code_point) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(code_point));
    return buffer;
}

// Every character in [first, last] that the face has no glyph for.
std::vector<std::string> missing_glyphs(FT_Face face, char32_t first, char32_t last) {
    std::vector<std::string> missing;
    for (char32_t c = first; c <= last; ++c) {
        if (FT_Get_Char_Index(face, FT_ULong{c}) == 0) {
            missing.push_back(code_point_name(c));
        }
    }
    return missing;
}

TEST(EmbeddedFont, IsNotoSansKrExtraBold) {
    const std::optional<FreeTypeFace> face = FreeTypeFace::open(embedded_font_data());
    ASSERT_TRUE(face.has_value());
    EXPECT_STREQ(face->get()->family_name, "Noto Sans KR");
    EXPECT_STREQ(face->get()->style_name, "ExtraBold");

    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face->get(), FT_SFNT_OS2));
    ASSERT_NE(os2, nullptr);
    EXPECT_EQ(os2->usWeightClass, 800);
}

TEST(EmbeddedFont, HasAGlyphForEveryHangulSyllableAndPrintableAscii) {
    const std::optional<FreeTypeFace> face = FreeTypeFace::open(embedded_font_data());
    ASSERT_TRUE(face.has_value());

    EXPECT_EQ(missing_glyphs(face->get(), FIRST_HANGUL_SYLLABLE, LAST_HANGUL_SYLLABLE),
              std::vector<std::string>{});
    EXPECT_EQ(missing_glyphs(face->get(), U' ', U'~'), std::vector<std::string>{});
}

TEST(EmbeddedFont, HasAGlyphForEveryCharacterOfMoneyAndPunctuation) {
    const char* const samples[] = {
        SAMPLE_LINE,
        "원",
        "₩",                 // the won sign
        "￦",                // the full-width won sign
        "ㄱㅏㅎㅣ",          // compatibility jamo
        "…·–—‘’“”",          // general punctuation and Latin-1
        "「」『』《》、。",  // CJK symbols and punctuation
        "（１２３）！？",    // full-width forms
    };
    for (const char* sample : samples) {
        std::string missing;
        EXPECT_TRUE(font_has_glyphs(embedded_font_data(), sample, &missing))
            << sample << " lacks " << missing;
    }
}

TEST(EmbeddedFont, LeavesOutTheIdeographsKoreanTextDoesNotNeed) {
    // The full family carries every CJK ideograph and is over twice as large; the game shows
    // none of them, so finding one means the uncut font was embedded.
    const std::optional<FreeTypeFace> face = FreeTypeFace::open(embedded_font_data());
    ASSERT_TRUE(face.has_value());
    EXPECT_EQ(FT_Get_Char_Index(face->get(), FT_ULong{U'漢'}), 0U);
    EXPECT_LT(embedded_font_data().size(), 4'000'000U);
}

TEST(EmbeddedFont, EqualsTheFontShippedBesideTheExecutable) {
    std::ifstream file(SALIM_SHIPPED_FONT_PATH, std::ios::binary);
    ASSERT_TRUE(file.is_open()) << SALIM_SHIPPED_FONT_PATH;
    std::vector<unsigned char> shipped(std::filesystem::file_size(SALIM_SHIPPED_FONT_PATH));
    file.read(reinterpret_cast<char*>(shipped.data()),
              static_cast<std::streamsize>(shipped.size()));
    ASSERT_TRUE(file.good());

    const auto embedded = embedded_font_data();
    ASSERT_FALSE(embedded.empty());
    EXPECT_EQ(shipped, std::vector<unsigned char>(embedded.begin(), embedded.end()));
}

TEST(EmbeddedFont, OpensInSdlTtfFromMemoryAndDrawsKorean) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    {
        const auto data = embedded_font_data();
        SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
        ASSERT_NE(rw, nullptr) << SDL_GetError();
        // The font takes the stream and closes it.
        const TtfFontPtr font(TTF_OpenFontRW(rw, 1, FONT_SIZE));
        ASSERT_NE(font, nullptr) << TTF_GetError();
        EXPECT_STREQ(TTF_FontFaceFamilyName(font.get()), "Noto Sans KR");

        int width = 0;
        int height = 0;
        ASSERT_EQ(TTF_SizeUTF8(font.get(), SAMPLE_LINE, &width, &height), 0) << TTF_GetError();
        // Over twenty characters at 49 pixels: far wider than one glyph, and as tall as a line.
        EXPECT_GT(width, 10 * FONT_SIZE);
        EXPECT_GE(height, FONT_SIZE);

        const SurfacePtr image(
            TTF_RenderUTF8_Blended(font.get(), SAMPLE_LINE, SDL_Color{0, 0, 0, 255}));
        ASSERT_NE(image, nullptr) << TTF_GetError();
        EXPECT_EQ(image->w, width);
    }
    TTF_Quit();
}

}  // namespace
}  // namespace salim
