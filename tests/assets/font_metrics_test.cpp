// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser build measures texts from a table of its font (platform/font_metrics.h) instead
// of SDL_ttf. These tests hold the table's measure to SDL_ttf's, to the pixel, for every text
// the game can show at every size it measures them at, in the browser's cut of the font and in
// the desktop's font: so the game fits its texts alike on both.
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/fonts/embedded_font.h"
#include "content/all_texts.h"
#include "content/level_manager.h"
#include "content/levels.h"
#include "content/random.h"
#include "content/worked_answer.h"
#include "platform/font_metrics.h"
#include "platform/sdl_owners.h"
#include "session_log/reader/records_texts.h"
#include "web_overlay/overlay_capture.h"

namespace salim {
namespace {

// Every pixel size the game opens its font at, in the browser and on the smallest and largest
// desktop screens: the three screen sizes, the question's fitted sizes and the review's.
constexpr int SMALLEST_SIZE = 20;
constexpr int LARGEST_SIZE = 67;

std::vector<unsigned char> read_file(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// One font file opened by SDL_ttf at every size.
class SdlTtfSizes {
  public:
    explicit SdlTtfSizes(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {
        for (int size = SMALLEST_SIZE; size <= LARGEST_SIZE; ++size) {
            SDL_RWops* const memory =
                SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
            fonts_.emplace_back(TTF_OpenFontRW(memory, 1, size));
        }
    }

    bool opened() const { return !bytes_.empty() && fonts_.back() != nullptr; }
    TTF_Font* at(int size) const {
        return fonts_[static_cast<std::size_t>(size - SMALLEST_SIZE)].get();
    }

  private:
    std::vector<unsigned char> bytes_;
    std::vector<TtfFontPtr> fonts_;
};

struct Measured {
    int w = 0;
    int h = 0;
    bool operator==(const Measured&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Measured& size) {
    return out << size.w << " x " << size.h;
}

class FontMetricsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        const auto embedded = embedded_font_data();
        fonts_ = new std::vector<std::pair<const char*, SdlTtfSizes>>();
        fonts_->emplace_back("the browser's font", SdlTtfSizes(read_file(SALIM_WEB_FONT_PATH)));
        fonts_->emplace_back("the desktop's font", SdlTtfSizes({embedded.begin(), embedded.end()}));
    }
    static void TearDownTestSuite() {
        delete fonts_;
        fonts_ = nullptr;
        TTF_Quit();
    }

    // Compares the table's size of every text with SDL_ttf's in the browser's font, and in the
    // desktop's too unless told otherwise, at every size; names the first few that differ.
    static void expect_same_sizes(const std::vector<std::string>& texts,
                                  bool desktop_font_too = true) {
        int differences = 0;
        for (const auto& [name, font] : *fonts_) {
            if (!desktop_font_too && &font != &fonts_->front().second) {
                continue;
            }
            ASSERT_TRUE(font.opened()) << name;
            for (int size = SMALLEST_SIZE; size <= LARGEST_SIZE; ++size) {
                const FontMetrics metrics(game_font_metrics(), size);
                TTF_Font* const ttf = font.at(size);
                ASSERT_EQ(metrics.height(), TTF_FontHeight(ttf)) << name << " at " << size;
                ASSERT_EQ(metrics.line_skip(), TTF_FontLineSkip(ttf)) << name << " at " << size;
                ASSERT_EQ(metrics.ascent(), TTF_FontAscent(ttf)) << name << " at " << size;
                for (const std::string& text : texts) {
                    Measured expected;
                    ASSERT_EQ(TTF_SizeUTF8(ttf, text.c_str(), &expected.w, &expected.h), 0);
                    const TextSize table = metrics.size(text);
                    const Measured actual{table.w, table.h};
                    if (actual != expected && ++differences <= 10) {
                        ADD_FAILURE() << name << " at " << size << " px: \"" << text
                                      << "\" measures " << actual << ", SDL_ttf " << expected;
                    }
                }
            }
        }
        EXPECT_EQ(differences, 0);
    }

    static std::vector<std::pair<const char*, SdlTtfSizes>>* fonts_;
};

std::vector<std::pair<const char*, SdlTtfSizes>>* FontMetricsTest::fonts_ = nullptr;

std::string utf8_of(std::u32string_view codes) {
    std::string text;
    for (const char32_t code : codes) {
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xE0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return text;
}

// The text a table glyph stands for: its character, or its ligature's run.
std::string text_of_glyph(const FontMetricsTable& table, std::size_t glyph) {
    if (glyph >= table.first_character) {
        return utf8_of(std::u32string(1, table.glyphs[glyph].code));
    }
    for (const LigatureUnits& ligature : table.ligatures) {
        if (ligature.glyph == glyph) {
            return utf8_of(ligature.characters);
        }
    }
    return {};
}

TEST_F(FontMetricsTest, EveryTextTheGameCanShowMeasuresAsInSdlTtf) {
    std::vector<std::string> texts = all_displayable_texts();
    for (const std::string& text : all_dialog_texts()) {
        texts.push_back(text);
    }
    for (const std::string& text : all_records_texts()) {
        texts.push_back(text);
    }
    expect_same_sizes(texts);
}

TEST_F(FontMetricsTest, TheQuestionsAndAnswersOfWholeGamesMeasureAsInSdlTtf) {
    seed_random_for_tests(11);
    std::vector<std::string> texts;
    LevelManager manager;
    for (int game = 0; game < 3; ++game) {
        for (int level = 0; level < TOTAL_LEVELS; ++level) {
            manager.start_level(level);
            for (const Trial& trial : manager.trials) {
                texts.push_back(trial.prompt);
                texts.insert(texts.end(), trial.options.begin(), trial.options.end());
                const std::vector<std::string> worked = worked_lines(trial);
                texts.insert(texts.end(), worked.begin(), worked.end());
            }
        }
    }
    expect_same_sizes(texts);
}

// Every glyph of the table alone, and every kerning pair, so that no entry is wrong unseen.
TEST_F(FontMetricsTest, EveryGlyphAndKerningPairMeasuresAsInSdlTtf) {
    const FontMetricsTable& table = game_font_metrics();
    std::vector<std::string> texts;
    for (std::size_t glyph = 1; glyph < table.glyphs.size(); ++glyph) {
        texts.push_back(text_of_glyph(table, glyph));
    }
    for (const KerningUnits& pair : table.kerning) {
        texts.push_back(text_of_glyph(table, pair.first) + text_of_glyph(table, pair.second));
    }
    ASSERT_GT(table.kerning.size(), 0U);
    expect_same_sizes(texts);
}

// What the game's texts do not show but a measure must still get right: ligatures inside words,
// kerning runs, spaces alone and at the ends, characters the font lacks and broken UTF-8. The
// desktop's whole font measures some of these otherwise than the browser's cut (a line break,
// quotation marks beside Hangul), so they are held to the browser's font alone.
TEST_F(FontMetricsTest, EdgeCasesMeasureAsInSdlTtf) {
    expect_same_sizes(
        {
            "office affluent fifty",
            "AVAWAY To. Yo, 7,000원",
            " ",
            "   ",
            "  남은 돈  ",
            "漢字 and ✓",
            "bad \xFF byte",
            "줄\n바꿈",
            "(괄호) [대괄호] \"따옴표\" '작은'",
        },
        false);
}

}  // namespace
}  // namespace salim
