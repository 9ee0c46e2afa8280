// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "presentation/senior_helpers.h"

#include <cstdint>
#include <exception>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/constants.h"
#include "platform/font.h"
#include "platform/platform_utils.h"
#include "presentation/rounded_rect.h"
#include "surface_probe.h"

namespace salim {
namespace {

using testing::difference_bounds;
using testing::make_surface;
using testing::same_pixels;

// Ten pixels per byte, so widths can be worked out by counting characters.
class ByteMeasure : public TextMeasure {
  public:
    // The count is of bytes, so a Hangul syllable, three bytes in UTF-8, measures 30 pixels. "가
    // 나다" is 3 + 1 + 6 = 10 bytes and so 100 pixels wide, which is the figure the Korean cases
    // below rest on.
    int text_width(std::string_view text) const override {
        return static_cast<int>(text.size()) * 10;
    }
};

TEST(WrapText, BreaksTextAsTheGreedyRulesSay) {
    struct Case {
        const char* name;
        std::string text;
        int max_width;
        std::vector<std::string> want;
    };
    // The limit is inclusive: "ab cd" is 50 pixels wide, so it stays whole at 50 and breaks at 49.
    // A newline separates lines rather than ending them, which is why a lone newline gives two
    // empty lines and an empty text gives one. Some literals are cut in two because a hexadecimal
    // escape would otherwise take a following b, c or d as a further digit.
    const Case cases[] = {
        {"empty text", "", 100, {""}},
        {"blank line between words", "a\n\nb", 100, {"a", "", "b"}},
        {"trailing newline", "ab cd\n", 100, {"ab cd", ""}},
        {"only a newline", "\n", 100, {"", ""}},
        {"white space only", "  \t ", 100, {""}},
        {"several spaces joined by one", "ab     cd", 100, {"ab cd"}},
        {"ends trimmed", "   ab cd   ", 100, {"ab cd"}},
        {"single too-wide word", "abcdefghijkl", 50, {"abcdefghijkl"}},
        {"too-wide word between short ones", "a abcdefghijkl b", 50, {"a", "abcdefghijkl", "b"}},
        {"exact fit stays on one line", "ab cd", 50, {"ab cd"}},
        {"one pixel short breaks", "ab cd", 49, {"ab", "cd"}},
        {"greedy filling", "aa bb cc dd ee", 50, {"aa bb", "cc dd", "ee"}},
        {"tab splits", "ab\tcd", 100, {"ab cd"}},
        {"tab splits when narrow", "ab\tcd", 30, {"ab", "cd"}},
        {"carriage return is white space", "ab\r\ncd\r", 100, {"ab", "cd"}},
        {"vertical tab and form feed", "a\vb\fc", 100, {"a b c"}},
        {"next line (U+0085) splits",
         "a\xC2\x85"
         "b",
         100,
         {"a b"}},
        {"ideographic space splits",
         "ab\xE3\x80\x80"
         "cd",
         100,
         {"ab cd"}},
        {"no-break and thin spaces split",
         "a\xC2\xA0"
         "b\xE2\x80\x89"
         "c\xE2\x80\xAF"
         "d",
         100,
         {"a b c d"}},
        {"line separator splits",
         "a\xE2\x80\xA8"
         "b\xE2\x81\x9F"
         "c\xE1\x9A\x80"
         "d",
         100,
         {"a b c d"}},
        {"Korean words", "가 나다", 100, {"가 나다"}},
        {"Korean words measured by bytes", "가 나다", 60, {"가", "나다"}},
    };
    const ByteMeasure measure;
    for (const Case& c : cases) {
        EXPECT_EQ(wrap_text(c.text, measure, c.max_width), c.want) << c.name;
    }
}

TEST(WrapText, TreatsInvalidUtf8AsWordBytes) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> want;
    };
    // An incomplete or stray byte sequence must neither split a word nor be dropped, so its bytes
    // come back just as they went in. In the last case the stray \xE2 stays on its word, while the
    // complete no-break space right after it still separates.
    const Case cases[] = {
        {"truncated ideographic space",
         "ab\xE3\x80"
         "cd",
         {"ab\xE3\x80"
          "cd"}},
        {"truncated space at the end", "ab\xE3", {"ab\xE3"}},
        {"lone lead byte at the end", "x \xC2", {"x \xC2"}},
        {"stray bytes as words", "\xFF \x80\x80 \xFE", {"\xFF \x80\x80 \xFE"}},
        {"stray byte before a real space",
         "a\xE2\xC2\xA0"
         "b",
         {"a\xE2 b"}},
    };
    const ByteMeasure measure;
    for (const Case& c : cases) {
        // The longest text here is six bytes, 60 pixels, so a limit of 1000 never forces a break
        // and the result depends on the splitting into words alone.
        EXPECT_EQ(wrap_text(c.text, measure, 1000), c.want) << c.name;
    }
}

// Over many jumbled texts, every line fits unless it is a single word, no line has white space
// at its ends or doubled inside, and the words come back in their order.
TEST(WrapText, KeepsEveryWordInOrderAndLinesWithinTheLimit) {
    // None of the pieces begins with \x80, so the cut-off "\xE3\x80" can't be completed by the
    // piece after it into an ideographic space that the check did not expect.
    const std::string pieces[] = {"a",  "bb",           "가",   " ",        "  ",     "\t",
                                  "\n", "\xE3\x80\x80", "\xFF", "\xE3\x80", "ccccccc"};
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    // Both bounds are included, so a round may draw no pieces at all and wrap an empty text.
    std::uniform_int_distribution<int> length(0, 30);
    const ByteMeasure measure;
    for (int round = 0; round < 300; ++round) {
        std::string text;
        for (int n = length(rng); n > 0; --n) {
            text += pieces[pick(rng)];
        }
        // The limits run from 20 to 80 pixels. The seven-byte piece "ccccccc" needs 70, so it is
        // too wide on its own in five of the seven limits and fits in the other two.
        const int max_width = 20 + 10 * (round % 7);
        const std::vector<std::string> lines = wrap_text(text, measure, max_width);
        ASSERT_FALSE(lines.empty());

        std::string joined_input;
        std::string joined_output;
        for (char ch : text) {
            // The one-byte separators become plain spaces here. The ideographic space takes three
            // bytes, which a loop over single bytes can't recognise, so it is left for the lambda
            // below.
            joined_input += (ch == ' ' || ch == '\t' || ch == '\n') ? ' ' : ch;
        }
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find("  "), std::string::npos) << text;
            if (!line.empty()) {
                EXPECT_NE(line.front(), ' ') << text;
                EXPECT_NE(line.back(), ' ') << text;
            }
            // A line without a space is a single word, which may overrun the limit because words
            // are not cut. With a space in it, the line could have been broken earlier and so has
            // to fit.
            if (line.find(' ') != std::string::npos) {
                EXPECT_LE(measure.text_width(line), max_width) << text;
            }
            // The added space stands for the line break, so the last word of one line does not
            // merge with the first of the next. Empty lines add surplus spaces, which the
            // splitting below passes over.
            joined_output += line + ' ';
        }
        // Compare the word sequences, with the ideographic space counted as a separator.
        const auto words = [](std::string s) {
            for (std::size_t at = s.find("\xE3\x80\x80"); at != std::string::npos;
                 at = s.find("\xE3\x80\x80")) {
                s.replace(at, 3, " ");
            }
            std::vector<std::string> out;
            std::size_t i = 0;
            while (i < s.size()) {
                const std::size_t end = s.find(' ', i);
                const std::size_t stop = end == std::string::npos ? s.size() : end;
                // Two separators side by side leave an empty stretch between them, which is no
                // word. Without this check the spacing would count in the comparison, though
                // wrapping is free to change it.
                if (stop > i) {
                    out.push_back(s.substr(i, stop - i));
                }
                i = stop + 1;
            }
            return out;
        };
        EXPECT_EQ(words(joined_output), words(joined_input)) << text;
    }
}

// The drawing helpers need a real font; the tests skip when none can be opened.
class DrawingHelpers : public ::testing::Test {
  protected:
    void SetUp() override {
        try {
            // Opening the font may throw, and a skip in SetUp keeps the test's body from running.
            // That is why the tests below can use font_ without a check for null.
            font_ = std::make_unique<Font>(load_ui_font(30));
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no font: " << e.what();
        }
    }

    std::unique_ptr<Font> font_;
    static constexpr Color kBackground{249, 248, 252};
};

TEST_F(DrawingHelpers, EmptyButtonLabelDrawsThePanelAlone) {
    const Rect rect{20, 20, 300, 90};
    SurfacePtr button = make_surface(400, 200, kBackground);
    SurfacePtr panel = make_surface(400, 200, kBackground);
    draw_button(button.get(), rect, "", *font_, COLORS.WHITE, COLORS.PANEL_BORDER, COLORS.BLACK);
    // The rectangle, the colours and the last two numbers have to be those draw_button uses for
    // its own panel, or the outline itself would show up as a difference.
    draw_panel(panel.get(), rect, COLORS.WHITE, COLORS.PANEL_BORDER, 18, 3);
    EXPECT_TRUE(same_pixels(button.get(), panel.get()));
}

TEST_F(DrawingHelpers, ShortButtonLabelIsCentredOnTheButton) {
    const Rect rect{40, 40, 400, 50};
    SurfacePtr s = make_surface(500, 200, kBackground);
    SurfacePtr panel = make_surface(500, 200, kBackground);
    draw_button(s.get(), rect, "12,000원", *font_, COLORS.WHITE, COLORS.PANEL_BORDER, COLORS.BLACK);
    draw_panel(panel.get(), rect, COLORS.WHITE, COLORS.PANEL_BORDER, 18, 3);
    // Comparing with the bare panel cancels the fill and the border, so the bounds that remain are
    // those of the label's ink alone.
    const Rect ink = difference_bounds(s.get(), panel.get());
    ASSERT_GT(ink.w, 0);
    // The glyphs sit inside the button and their box is centred across it.
    EXPECT_NEAR(ink.x + ink.w / 2.0, rect.x + rect.w / 2.0, 3.0);
    EXPECT_GE(ink.y, rect.y);
    EXPECT_LE(ink.bottom(), rect.bottom());
}

TEST_F(DrawingHelpers, LongButtonLabelKeepsOnlyTheLinesTheHeightHolds) {
    const int skip = font_->line_skip();
    // Each word is wider than the button's inner width, so each stands on a line of its own.
    const std::string w1 = "가나다라마바";
    const std::string w2 = "사아자차카타";
    const std::string w3 = "파하가나다라";
    struct Case {
        const char* name;
        int height;
        std::string shown;
    };
    // The heights are built from the font's line skip, so the cases hold at whatever size the font
    // gives. Twelve pixels come off the height before lines are counted: 12 + 2 * skip holds two
    // lines, and one pixel less than 12 + skip holds none in full, yet the first line is still
    // drawn.
    const Case cases[] = {
        {"room for two line skips", 12 + 2 * skip, w1 + " " + w2},
        {"lower than one line skip", 12 + skip - 1, w1},
        {"far too low", 10, w1},
    };
    for (const Case& c : cases) {
        const Rect rect{100, 150, 100, c.height};
        SurfacePtr full = make_surface(300, 400, kBackground);
        SurfacePtr kept = make_surface(300, 400, kBackground);
        draw_button(full.get(), rect, w1 + " " + w2 + " " + w3, *font_, COLORS.WHITE,
                    COLORS.PANEL_BORDER, COLORS.BLACK);
        // Drawing just the words that should remain gives the expected picture. Equal pixels show
        // that the dropped lines leave no trace and also that the kept ones are placed as if the
        // others had never been there.
        draw_button(kept.get(), rect, c.shown, *font_, COLORS.WHITE, COLORS.PANEL_BORDER,
                    COLORS.BLACK);
        EXPECT_TRUE(same_pixels(full.get(), kept.get())) << c.name;
    }
}

TEST_F(DrawingHelpers, WrappedTextTallerThanItsRectangleStartsAtTheTop) {
    // Three lines centred on a rectangle 20 pixels high would begin above its top at y = 200. The
    // surface goes on to y = 600, leaving room below for the overrun to be measured.
    const Rect rect{50, 200, 300, 20};
    SurfacePtr s = make_surface(400, 600, kBackground);
    SurfacePtr blank = make_surface(400, 600, kBackground);
    draw_wrapped_text(s.get(), "하나\n둘\n셋", *font_, COLORS.BLACK, rect);
    const Rect ink = difference_bounds(s.get(), blank.get());
    ASSERT_GT(ink.h, 0);
    EXPECT_GE(ink.y, rect.y);
    // Three lines need more than two line steps of height, so the block runs past the bottom.
    EXPECT_GT(ink.bottom(), rect.y + 2 * (font_->line_skip() + 8));
}

TEST_F(DrawingHelpers, WrappedTextAlignsLeftOrCentres) {
    const Rect rect{50, 50, 300, 200};
    SurfacePtr left = make_surface(400, 300, kBackground);
    SurfacePtr centred = make_surface(400, 300, kBackground);
    SurfacePtr blank = make_surface(400, 300, kBackground);
    draw_wrapped_text(left.get(), "왼쪽", *font_, COLORS.BLACK, rect, 8, "left");
    draw_wrapped_text(centred.get(), "왼쪽", *font_, COLORS.BLACK, rect, 8, "anything else");
    const Rect left_ink = difference_bounds(left.get(), blank.get());
    const Rect centred_ink = difference_bounds(centred.get(), blank.get());
    ASSERT_GT(left_ink.w, 0);
    ASSERT_GT(centred_ink.w, 0);
    EXPECT_GE(left_ink.x, rect.x);
    // The ink may begin a few pixels inside the rectangle, as glyphs carry some blank space at
    // their left side.
    EXPECT_LT(left_ink.x, rect.x + 8);
    EXPECT_NEAR(centred_ink.x + centred_ink.w / 2.0, rect.x + rect.w / 2.0, 3.0);
    // One line is centred vertically either way.
    EXPECT_EQ(left_ink.y, centred_ink.y);
    // The ink of the glyphs need not lie in the middle of the font's line box, so half the font's
    // height is allowed as the difference.
    EXPECT_NEAR(left_ink.y + left_ink.h / 2.0, rect.y + rect.h / 2.0, font_->height() / 2.0);
}

// A text put down on a panel's backdrop as a copy blended once must leave the very pixels that
// blending it there leaves: lines that overlap one another (a negative gap), a text that runs over
// the panel's border, on panels of several fills, in the window surface's format.
TEST_F(DrawingHelpers, TextOnAPanelBackdropLeavesThePixelsOfTheBlendedText) {
    struct Case {
        const char* what;
        Rect panel;
        Rect text_area;
        Color fill;
        Color ink;
        int line_gap;
        const char* text;
    };
    const Case cases[] = {
        {"one line inside",
         {20, 20, 500, 160},
         {40, 40, 460, 120},
         COLORS.WHITE,
         COLORS.BLACK,
         8,
         "가계부 셈"},
        {"lines that overlap",
         {20, 20, 500, 260},
         {40, 40, 460, 220},
         COLORS.WHITE,
         COLORS.BLACK,
         -20,
         "첫째 줄 글씨\n둘째 줄 글씨\n셋째 줄"},
        {"text over the border",
         {20, 20, 200, 60},
         {0, 0, 400, 100},
         COLORS.WHITE,
         COLORS.BLACK,
         8,
         "테두리를 넘는 긴 글씨"},
        {"a coloured panel",
         {20, 20, 500, 160},
         {40, 40, 460, 120},
         Color{226, 244, 231},
         COLORS.SUCCESS,
         8,
         "맞은 답 12,500원"},
    };
    for (const Case& c : cases) {
        // The first drawing (on `scratch`) makes the copies; the second takes them from the cache.
        SurfacePtr scratch(SDL_CreateRGBSurfaceWithFormat(0, 560, 320, 32, SDL_PIXELFORMAT_RGB888));
        // This format has no alpha channel: the fourth byte of a pixel is unused.
        SurfacePtr copied(SDL_CreateRGBSurfaceWithFormat(0, 560, 320, 32, SDL_PIXELFORMAT_RGB888));
        SurfacePtr blended(SDL_CreateRGBSurfaceWithFormat(0, 560, 320, 32, SDL_PIXELFORMAT_RGB888));
        ASSERT_NE(scratch, nullptr);
        ASSERT_NE(copied, nullptr);
        ASSERT_NE(blended, nullptr);
        for (SDL_Surface* s : {scratch.get(), copied.get(), blended.get()}) {
            SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 249, 248, 252));
            draw_panel(s, c.panel, c.fill, COLORS.PANEL_BORDER, 18, 3);
        }
        for (SDL_Surface* s : {scratch.get(), copied.get()}) {
            // The backdrop describes the panel drawn above, so its rectangle, fill and two numbers
            // must be the same ones. It is built anew for each surface because the drawing takes
            // it by a pointer that allows changes.
            Backdrop over = panel_backdrop(c.panel, c.fill, 18, 3);
            draw_wrapped_text(s, c.text, *font_, c.ink, c.text_area, c.line_gap, "center", &over);
        }
        draw_wrapped_text(blended.get(), c.text, *font_, c.ink, c.text_area, c.line_gap);
        // The bounds are worked out from red, green and blue, so the unused byte of the format
        // does not count, as it would in a comparison of raw memory. An empty rectangle means that
        // no pixel differs.
        EXPECT_EQ(difference_bounds(copied.get(), blended.get()), Rect{}) << c.what;
    }
}

}  // namespace
}  // namespace salim
