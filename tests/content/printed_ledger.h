// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace salim::testing_support {

// One printed line of a ledger: the name before the two spaces and the amount after them.
struct PrintedLine {
    std::string name;
    long long amount = 0;
};

// A prompt read back from its text alone, so that checks do not trust the builder's numbers.
struct PrintedLedger {
    PrintedLine income;
    std::vector<PrintedLine> expenses;
    std::string question;
    std::size_t line_count = 0;
};

// The amount of a money text such as 1,000원 or -74,000원; absent unless the text has exactly
// that shape (groups of three after the first, no leading zero, no "-0").
std::optional<long long> parse_money(std::string_view text);

// The ledger of a prompt: an income line, expense lines and a last line that is the question.
// Absent when a ledger line is not "name  money".
std::optional<PrintedLedger> parse_prompt(std::string_view prompt);

}  // namespace salim::testing_support
