// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/levels.h"

namespace salim {

// An amount in won as it is said in Korean, in Sino-Korean numerals spaced by groups of four
// digits, with no 일 before 십, 백, 천 and 만: 112,000 is "십일만 이천 원", 10,000 "만 원",
// 0 "영 원", and a negative amount begins with "마이너스".
std::string spoken_won(long long amount);

// `text` with every money text in it (as 150,000원 or -60,000원) replaced by its spoken form.
// A run of digits that is not grouped in threes or has no won sign after it is left as it is.
std::string speak_money(std::string_view text);

// What read-aloud says for a trial, one sentence to a line: each ledger line, the question line,
// then the four answers in button order, each with its ordinal, every money text as an amount.
// Both the desktop's speech engine and the browser's are given these lines.
std::vector<std::string> speech_lines(const Trial& trial);

}  // namespace salim
