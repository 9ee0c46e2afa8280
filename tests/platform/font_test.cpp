// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/font.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/fonts/embedded_font.h"
#include "platform/platform_utils.h"
#include "tests/platform/temp_dir.h"

namespace salim {
namespace {

constexpr char32_t HAN = U'\uD55C';  // 한, a Hangul syllable every Korean font has.

std::string_view embedded_bytes() {
    const std::span<const unsigned char> data = embedded_font_data();
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}

std::string family_of(const Font& font) {
    const char* const family = TTF_FontFaceFamilyName(font.raw());
    return family != nullptr ? family : "";
}

// A font folder and an installed-font lookup that records what it was asked for, so a test
// can tell which step of the loading chain gave the font.
class LoadUiFont : public ::testing::Test {
  protected:
    FontSources sources(const std::optional<SystemFontFile>& installed = std::nullopt) {
        return {base.path(), "notosanscjkkr", [this, installed](std::string_view family) {
                    asked.emplace_back(family);
                    return installed;
                }};
    }

    // The family of the built-in font, to tell it apart from other fonts.
    static std::string default_family() { return family_of(Font(open_default_font(20), 20)); }

    testing::TempDir base;
    std::vector<std::string> asked;
};

TEST_F(LoadUiFont, GivesTheBuiltInFontAtTheRequestedSizeWhenNothingElseIsThere) {
    const Font small = load_ui_font_from(20, sources());
    const Font large = load_ui_font_from(40, sources());
    EXPECT_EQ(asked, (std::vector<std::string>{"notosanscjkkr", "notosanscjkkr"}));
    EXPECT_EQ(small.pixel_size(), 20);
    EXPECT_EQ(large.pixel_size(), 40);
    // The pixel size sets the height: twice the size is about twice as high.
    EXPECT_GT(small.height(), 0);
    EXPECT_NEAR(static_cast<double>(large.height()) / small.height(), 2.0, 0.2);
    for (const Font* font : {&small, &large}) {
        EXPECT_NE(TTF_GlyphIsProvided32(font->raw(), HAN), 0);
        EXPECT_GT(font->size("한글").w, font->size("한").w);
        EXPECT_GT(font->size("한").w, 0);
    }
    EXPECT_EQ(family_of(small), default_family());
}

TEST_F(LoadUiFont, OpensTheFirstExistingFontFileWithoutAskingForInstalledFonts) {
    base.write("malgun.ttf", embedded_bytes());
    const Font font = load_ui_font_from(24, sources());
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(font.pixel_size(), 24);
    EXPECT_NE(TTF_GlyphIsProvided32(font.raw(), HAN), 0);
}

TEST_F(LoadUiFont, AnUnopenableFirstFileLeadsToTheInstalledFontNotTheThirdFile) {
    const std::optional<SystemFontFile> dejavu = find_system_font("dejavusans");
    base.write(std::string(FONT_RELATIVE_PATH), "not a font at all");
    // Where DejaVu is installed the third file is a copy of it, so opening it would show in
    // the family; elsewhere only the question to the installed fonts tells.
    if (dejavu) {
        std::filesystem::copy_file(dejavu->path, base.path() / "NotoSansKR-VF.ttf");
    } else {
        base.write("NotoSansKR-VF.ttf", embedded_bytes());
    }

    const Font without_installed = load_ui_font_from(24, sources());
    EXPECT_EQ(asked, std::vector<std::string>{"notosanscjkkr"});
    EXPECT_EQ(family_of(without_installed), default_family());

    if (!dejavu) {
        GTEST_SKIP() << "DejaVu Sans is not installed here to stand in for an installed font";
    }
    const Font installed = load_ui_font_from(24, sources(dejavu));
    EXPECT_EQ(normalise_family_name(family_of(installed)), "dejavusans");
    EXPECT_EQ(installed.pixel_size(), 24);
}

TEST_F(LoadUiFont, AnInstalledFontThatCannotBeOpenedGivesTheBuiltInFont) {
    const std::filesystem::path broken = base.write("installed/broken.ttf", "garbage");
    const Font font = load_ui_font_from(30, sources(SystemFontFile{broken, 0}));
    EXPECT_EQ(asked.size(), 1U);
    EXPECT_EQ(font.pixel_size(), 30);
    EXPECT_EQ(family_of(font), default_family());
    EXPECT_NE(TTF_GlyphIsProvided32(font.raw(), HAN), 0);
}

TEST_F(LoadUiFont, WithTheProgramsOwnSourcesAlwaysGivesAFont) {
    const Font font = load_ui_font(28);
    EXPECT_EQ(font.pixel_size(), 28);
    EXPECT_GT(font.size("살림셈표").w, 0);
}

// Reads the colour of the most opaque pixel of an ARGB image.
struct Ink {
    Uint8 r = 0, g = 0, b = 0, a = 0;
};
Ink strongest_ink(SDL_Surface* image) {
    Ink best;
    SDL_LockSurface(image);
    for (int y = 0; y < image->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) +
                                                          y * image->pitch);
        for (int x = 0; x < image->w; ++x) {
            Ink ink;
            SDL_GetRGBA(row[x], image->format, &ink.r, &ink.g, &ink.b, &ink.a);
            if (ink.a > best.a) {
                best = ink;
            }
        }
    }
    SDL_UnlockSurface(image);
    return best;
}

class FontCache : public ::testing::Test {
  protected:
    FontCache() : font(load_ui_font_from(32, {empty.path(), "", {}})) {}
    testing::TempDir empty;
    Font font;
};

TEST_F(FontCache, TheSameTextAndColourGiveTheSameImage) {
    SDL_Surface* const first = font.render("남은 돈", Color{48, 50, 62});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(font.render("남은 돈", Color{48, 50, 62}), first);
    EXPECT_EQ(first->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
    const TextSize size = font.size("남은 돈");
    EXPECT_EQ(first->w, size.w);
    EXPECT_EQ(first->h, size.h);
}

TEST_F(FontCache, AnotherColourGivesAnImageInThatColour) {
    const Color red{215, 95, 95};
    const Color green{73, 171, 112};
    SDL_Surface* const in_red = font.render("정답", red);
    ASSERT_NE(in_red, nullptr);
    const Ink red_ink = strongest_ink(in_red);
    SDL_Surface* const in_green = font.render("정답", green);
    ASSERT_NE(in_green, nullptr);
    EXPECT_NE(in_green, in_red);
    const Ink green_ink = strongest_ink(in_green);
    EXPECT_EQ(red_ink.a, 255);
    EXPECT_EQ((Color{red_ink.r, red_ink.g, red_ink.b}), red);
    EXPECT_EQ((Color{green_ink.r, green_ink.g, green_ink.b}), green);
    // Both images stay in the cache side by side.
    EXPECT_EQ(font.render("정답", red), in_red);
}

TEST_F(FontCache, TheEmptyTextHasNoImageAndTheFontsHeight) {
    EXPECT_EQ(font.render("", Color{}), nullptr);
    const TextSize size = font.size("");
    EXPECT_EQ(size.w, 0);
    EXPECT_EQ(size.h, font.height());
}

TEST_F(FontCache, KeepsWorkingPastItsLimit) {
    const TextSize first = font.size("0");
    for (int i = 0; i < 600; ++i) {
        const std::string text = std::to_string(i);
        ASSERT_NE(font.render(text, Color{}), nullptr) << text;
        ASSERT_GT(font.size(text).w, 0) << text;
    }
    EXPECT_EQ(font.size("0").w, first.w);
    SDL_Surface* const again = font.render("0", Color{});
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->w, first.w);
}

TEST_F(FontCache, KeepsItsImagesWithinTheirMemoryBoundAndStillReusesThem) {
    // Long lines like a question's: each image is some hundred kilobytes, so a count of images
    // alone would let the cache grow far past the bound.
    std::size_t most = 0;
    for (int i = 0; i < 120; ++i) {
        const std::string text =
            "이번 달 남은 돈은 얼마입니까 " + std::to_string(i) + " 살림셈표 가계부";
        SDL_Surface* const image = font.render(text, Color{});
        ASSERT_NE(image, nullptr) << text;
        EXPECT_EQ(font.render(text, Color{}), image) << text;
        EXPECT_LE(font.cached_image_bytes(), Font::IMAGE_BYTES_LIMIT) << text;
        most = std::max(most, font.cached_image_bytes());
    }
    // The bound is used, not merely kept by emptying the cache at every image.
    EXPECT_GT(most, Font::IMAGE_BYTES_LIMIT / 2);
}

}  // namespace
}  // namespace salim
