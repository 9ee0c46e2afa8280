// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/speech_text.h"

#include <array>
#include <cstdint>

namespace salim {

namespace {

constexpr std::array<std::string_view, 10> DIGITS{"",   "일", "이", "삼", "사",
                                                  "오", "육", "칠", "팔", "구"};
// The units of one group of four digits, from the thousands down.
constexpr std::array<std::string_view, 4> PLACES{"천", "백", "십", ""};
// The names of the groups of four digits, from the lowest up; the largest amount that fits in
// 64 bits has five groups.
constexpr std::array<std::string_view, 5> GROUPS{"", "만", "억", "조", "경"};

// A group of up to four digits (1 to 9999) in words, "일" said only in the ones place.
std::string group_words(unsigned group) {
    std::string words;
    unsigned divisor = 1000;
    for (const std::string_view place : PLACES) {
        const unsigned digit = (group / divisor) % 10;
        if (digit != 0) {
            if (digit != 1 || place.empty()) {
                words += DIGITS[digit];
            }
            words += place;
        }
        divisor /= 10;
    }
    return words;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string spoken_won(long long amount) {
    // The magnitude is taken in unsigned arithmetic so that the most negative value has one.
    std::uint64_t magnitude =
        amount < 0 ? 0ULL - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    if (magnitude == 0) {
        return "영 원";
    }
    std::array<unsigned, GROUPS.size()> groups{};
    for (unsigned& group : groups) {
        group = static_cast<unsigned>(magnitude % 10000);
        magnitude /= 10000;
    }
    std::string words;
    for (std::size_t i = groups.size(); i-- > 0;) {
        if (groups[i] == 0) {
            continue;
        }
        if (!words.empty()) {
            words += ' ';
        }
        // 10,000 is said "만", not "일만"; the higher groups keep their "일" (일억).
        words += groups[i] == 1 && i == 1 ? std::string() : group_words(groups[i]);
        words += GROUPS[i];
    }
    return (amount < 0 ? "마이너스 " : "") + words + " 원";
}

std::string speak_money(std::string_view text) {
    constexpr std::string_view WON = "원";
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!is_digit(text[i]) || (i > 0 && is_digit(text[i - 1]))) {
            out += text[i];
            ++i;
            continue;
        }
        // A money text: one to three digits, then groups of a comma and three digits, then 원.
        std::size_t end = i;
        while (end < text.size() && end - i < 3 && is_digit(text[end])) {
            ++end;
        }
        while (end + 3 < text.size() && text[end] == ',' && is_digit(text[end + 1]) &&
               is_digit(text[end + 2]) && is_digit(text[end + 3])) {
            end += 4;
        }
        const bool money = text.substr(end, WON.size()) == WON;
        // At most 18 digits, so that the amount fits; no game amount comes near it.
        const std::size_t digits = end - i - (end - i) / 4;
        if (!money || digits > 18) {
            // The whole run of digits and commas is no amount; none of it starts one either.
            while (end < text.size() && (is_digit(text[end]) || text[end] == ',')) {
                ++end;
            }
            out.append(text.substr(i, end - i));
            i = end;
            continue;
        }
        long long amount = 0;
        for (std::size_t k = i; k < end; ++k) {
            if (is_digit(text[k])) {
                amount = amount * 10 + (text[k] - '0');
            }
        }
        const bool negative = !out.empty() && out.back() == '-';
        if (negative) {
            out.pop_back();
        }
        out += spoken_won(negative ? -amount : amount);
        i = end + WON.size();
    }
    return out;
}

std::vector<std::string> speech_lines(const Trial& trial) {
    constexpr std::array<std::string_view, 4> ORDINALS{"첫째", "둘째", "셋째", "넷째"};
    std::vector<std::string> lines;
    std::string_view prompt = trial.prompt;
    while (!prompt.empty()) {
        const std::size_t end = prompt.find('\n');
        std::string line = speak_money(prompt.substr(0, end));
        // A ledger line's name and amount are set apart by two spaces; said, a short pause.
        if (const std::size_t gap = line.find("  "); gap != std::string::npos) {
            line.replace(gap, 2, ", ");
        }
        if (!line.empty()) {
            lines.push_back(std::move(line));
        }
        prompt = end == std::string_view::npos ? std::string_view() : prompt.substr(end + 1);
    }
    for (std::size_t i = 0; i < trial.options.size(); ++i) {
        const std::string ordinal =
            i < ORDINALS.size() ? std::string(ORDINALS[i]) : std::to_string(i + 1) + "번";
        lines.push_back(ordinal + " 답, " + speak_money(trial.options[i]));
    }
    return lines;
}

}  // namespace salim
