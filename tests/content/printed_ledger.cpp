// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "printed_ledger.h"

#include <utility>

namespace salim::testing_support {

namespace {

constexpr std::string_view WON_SIGN = "원";

bool all_digits(std::string_view text) {
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return !text.empty();
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

std::optional<PrintedLine> parse_line(std::string_view line) {
    const std::size_t gap = line.find("  ");
    if (gap == std::string_view::npos || gap == 0) {
        return std::nullopt;
    }
    const std::string_view name = line.substr(0, gap);
    if (name.front() == ' ' || name.back() == ' ') {
        return std::nullopt;
    }
    const std::optional<long long> amount = parse_money(line.substr(gap + 2));
    if (!amount) {
        return std::nullopt;
    }
    return PrintedLine{std::string(name), *amount};
}

}  // namespace

std::optional<long long> parse_money(std::string_view text) {
    if (text.size() <= WON_SIGN.size() || !text.ends_with(WON_SIGN)) {
        return std::nullopt;
    }
    text.remove_suffix(WON_SIGN.size());
    const bool negative = text.starts_with('-');
    if (negative) {
        text.remove_prefix(1);
    }
    const std::vector<std::string_view> groups = split(text, ',');
    long long value = 0;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const std::string_view group = groups[i];
        const bool shape_ok = i == 0 ? (!group.empty() && group.size() <= 3) : group.size() == 3;
        if (!shape_ok || !all_digits(group)) {
            return std::nullopt;
        }
        if (i == 0 && group.size() > 1 && group.front() == '0') {
            return std::nullopt;
        }
        if (i == 0 && group == "0" && groups.size() > 1) {
            return std::nullopt;
        }
        for (char c : group) {
            value = value * 10 + (c - '0');
        }
    }
    if (negative && value == 0) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<PrintedLedger> parse_prompt(std::string_view prompt) {
    const std::vector<std::string_view> lines = split(prompt, '\n');
    if (lines.size() < 2) {
        return std::nullopt;
    }
    PrintedLedger ledger;
    ledger.line_count = lines.size();
    const std::optional<PrintedLine> income = parse_line(lines.front());
    if (!income) {
        return std::nullopt;
    }
    ledger.income = *income;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        std::optional<PrintedLine> expense = parse_line(lines[i]);
        if (!expense) {
            return std::nullopt;
        }
        ledger.expenses.push_back(std::move(*expense));
    }
    ledger.question = std::string(lines.back());
    return ledger;
}

}  // namespace salim::testing_support
