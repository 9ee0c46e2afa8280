// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web_overlay/review_dialog.h"

#include <string>
#include <vector>

namespace salim {

OverlayModal _capture_review(const ReviewView& view) {
    std::vector<std::string> lines = review_ledger_lines(view);
    lines.push_back(view.question_line);
    lines.push_back(std::string(REVIEW_CHOSEN) + ": " + view.chosen);
    lines.push_back(std::string(REVIEW_CORRECT) + ": " + view.correct);
    lines.insert(lines.end(), view.worked.begin(), view.worked.end());
    const bool last = view.index >= view.count;
    return {std::string(REVIEW_KICKER),
            std::string(REVIEW_TITLE) + " " + review_position(view.index, view.count),
            review_heading(view.level, view.question),
            lines,
            last ? "review-close" : "review-next",
            std::string(last ? REVIEW_BACK : REVIEW_NEXT),
            last ? "" : "review-close",
            last ? "" : std::string(REVIEW_BACK)};
}

}  // namespace salim
