// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/rect.h"
#include "common/text_measure.h"

namespace salim {

// The small words 수입 and 지출 beside the ledger's lines on the desktop's board, so that income
// and spending are told apart by more than their order.
inline constexpr std::string_view INCOME_LABEL = "수입";
inline constexpr std::string_view SPENDING_LABEL = "지출";

struct LedgerLabel {
    std::string_view text;
    // Where the label's top-left corner goes.
    Point at;
};

// How the question is drawn (as draw_wrapped_text draws it: centred lines `line_gap` apart, the
// block centred in `rect`) and how the labels are.
struct LedgerLabelFonts {
    const TextMeasure& font;
    int line_skip = 0;
    const TextMeasure& label_font;
    int label_height = 0;
};

// The labels of a question whose first line is the income, the next `spending_lines` the
// spending and the last the question. Each label is centred on its line's height and ends `gap`
// pixels left of it. None when a line of the ledger wraps (its lines are then not one to a row)
// or a label would not fit between `left` and its line.
std::vector<LedgerLabel> ledger_labels(std::string_view prompt, const LedgerLabelFonts& fonts,
                                       Rect rect, int line_gap, int spending_lines, int left,
                                       int gap = 16);

}  // namespace salim
