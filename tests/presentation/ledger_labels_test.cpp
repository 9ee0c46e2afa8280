// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "presentation/ledger_labels.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace salim {
namespace {

// Ten pixels a byte, so that widths are easy to follow.
class TenPerByte : public TextMeasure {
  public:
    int text_width(std::string_view text) const override {
        return static_cast<int>(text.size()) * 10;
    }
};

const TenPerByte MEASURE;
const LedgerLabelFonts FONTS{MEASURE, 40, MEASURE, 20};

TEST(LedgerLabels, TheIncomeLineIsLabelledIncomeAndEachSpendingLineSpending) {
    // Four lines of 20, 10, 10 and 30 bytes in a rect 1000 wide centred at x 600, 8 apart:
    // the block of 4 * 48 - 8 = 184 pixels is centred in the 400 of the rect.
    const std::string prompt = std::string(20, 'a') + "\n" + std::string(10, 'b') + "\n" +
                               std::string(10, 'c') + "\n" + std::string(30, 'q');
    const Rect rect{100, 100, 1000, 400};
    const std::vector<LedgerLabel> labels = ledger_labels(prompt, FONTS, rect, 8, 2, 0);
    ASSERT_EQ(labels.size(), 3U);
    const int top = 100 + (400 - 184) / 2;
    const struct {
        std::string_view text;
        int line_width;
    } want[] = {{INCOME_LABEL, 200}, {SPENDING_LABEL, 100}, {SPENDING_LABEL, 100}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(labels[i].text, want[i].text) << i;
        const int line_left = 600 - want[i].line_width / 2;
        // Ends 16 pixels before its line, centred on the line's height.
        EXPECT_EQ(labels[i].at.x + MEASURE.text_width(labels[i].text) + 16, line_left) << i;
        EXPECT_EQ(labels[i].at.y, top + static_cast<int>(i) * 48 + 10) << i;
    }
}

TEST(LedgerLabels, NoLabelsWhenTheLinesAreNotOneToARowOrALabelWouldNotFit) {
    const std::string prompt = "income\nspent\nquestion";
    const struct {
        const char* what;
        std::string prompt;
        Rect rect;
        int spending_lines;
        int left;
    } cases[] = {
        {"a line wraps", "income is long enough to wrap\nspent\nquestion", {0, 0, 120, 400}, 1, 0},
        {"more lines than the ledger says", prompt, {0, 0, 1000, 400}, 2, 0},
        {"no spending lines", "income\nquestion", {0, 0, 1000, 400}, 0, 0},
        {"a label would cross the left edge", prompt, {0, 0, 1000, 400}, 1, 440},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(ledger_labels(c.prompt, FONTS, c.rect, 8, c.spending_lines, c.left).empty())
            << c.what;
    }
    EXPECT_EQ(ledger_labels(prompt, FONTS, {0, 0, 1000, 400}, 8, 1, 0).size(), 2U);
}

}  // namespace
}  // namespace salim
