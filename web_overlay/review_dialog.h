// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "content/review_texts.h"
#include "web_overlay/overlay_capture.h"

namespace salim {

// The page's dialog for one reviewed wrong answer, in the payload's plain fields: the review's
// title and place, the question's level and number, the ledger, question, both answers and the
// worked lines as lines, and the buttons to the next answer (or back, after the last) and back.
OverlayModal _capture_review(const ReviewView& view);

}  // namespace salim
