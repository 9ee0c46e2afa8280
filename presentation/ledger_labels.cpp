// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "presentation/ledger_labels.h"

#include <algorithm>

#include "presentation/senior_helpers.h"

namespace salim {

std::vector<LedgerLabel> ledger_labels(std::string_view prompt, const LedgerLabelFonts& fonts,
                                       Rect rect, int line_gap, int spending_lines, int left,
                                       int gap) {
    const std::vector<std::string> lines = wrap_text(prompt, fonts.font, rect.w);
    if (spending_lines < 1 || lines.size() != static_cast<std::size_t>(spending_lines) + 2) {
        return {};
    }
    const int step = fonts.line_skip + line_gap;
    const int block = static_cast<int>(lines.size()) * step - line_gap;
    int y = rect.y + std::max(0, floor_half(rect.h - block));
    std::vector<LedgerLabel> labels;
    for (int i = 0; i <= spending_lines; ++i) {
        const std::string_view text = i == 0 ? INCOME_LABEL : SPENDING_LABEL;
        const std::string& line = lines[static_cast<std::size_t>(i)];
        const int line_left = rect.centerx() - floor_half(fonts.font.text_width(line));
        const int x = line_left - gap - fonts.label_font.text_width(text);
        if (x < left) {
            return {};
        }
        labels.push_back({text, {x, y + floor_half(fonts.line_skip - fonts.label_height)}});
        y += step;
    }
    return labels;
}

}  // namespace salim
