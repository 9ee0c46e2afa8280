// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "content/levels.h"

namespace salim {

// The fixed words of the worked lines, in the order the lines use them. The lines are these
// words, money texts, expense names and the signs " + ", " - " and " = ".
inline constexpr std::string_view WORKED_SPENT = "쓴 돈: ";
inline constexpr std::string_view WORKED_LEFT = "남은 돈: ";
inline constexpr std::string_view WORKED_MOST = "가장 많이 쓴 곳: ";
inline constexpr std::string_view WORKED_OTHERS_BEFORE = "나머지는 모두 ";
inline constexpr std::string_view WORKED_OTHERS_AFTER = "보다 적습니다.";
inline constexpr std::string_view WORKED_NEGATIVE_INCOME_BEFORE = "수입이 ";
inline constexpr std::string_view WORKED_NEGATIVE_INCOME_MIDDLE = "이므로 쓴 돈에 ";
inline constexpr std::string_view WORKED_NEGATIVE_INCOME_AFTER = "을 더합니다.";
inline constexpr std::string_view WORKED_SHORT = "모자란 돈: ";
inline constexpr std::string_view WORKED_EXCESS = "수입보다 더 쓴 돈: ";
inline constexpr std::string_view WORKED_LARGER_BEFORE = "그보다 큰 것은 ";
inline constexpr std::string_view WORKED_EQUAL_BEFORE = "그만큼 쓴 것은 ";
inline constexpr std::string_view WORKED_ONLY_ONE = " 하나뿐입니다.";
inline constexpr std::string_view WORKED_CUT = "줄일 곳: ";
inline constexpr std::array<std::string_view, 17> WORKED_WORDS{
    WORKED_SPENT,
    WORKED_LEFT,
    WORKED_MOST,
    WORKED_OTHERS_BEFORE,
    WORKED_OTHERS_AFTER,
    WORKED_NEGATIVE_INCOME_BEFORE,
    WORKED_NEGATIVE_INCOME_MIDDLE,
    WORKED_NEGATIVE_INCOME_AFTER,
    WORKED_SHORT,
    WORKED_EXCESS,
    WORKED_LARGER_BEFORE,
    WORKED_EQUAL_BEFORE,
    WORKED_ONLY_ONE,
    WORKED_CUT,
    " + ",
    " - ",
    " = ",
};

// The lines that show, in plain Korean and in won, why the right answer of `trial` is right,
// worked out from the trial's own ledger (income and rows) and kind:
//   left   쓴 돈: 23,000원 + 41,000원 + 18,000원 = 82,000원
//          남은 돈: 152,000원 - 82,000원 = 70,000원
//   spent  쓴 돈: 23,000원 + 41,000원 + 18,000원 = 82,000원
//   most   가장 많이 쓴 곳: 장보기 41,000원
//          나머지는 모두 41,000원보다 적습니다.            (left out for a ledger of one line)
//   short  쓴 돈: ..., then 모자란 돈: 82,000원 - 70,000원 = 12,000원; an income below 0 is
//          added instead of taken away, with a line that says so:
//          수입이 -74,000원이므로 쓴 돈에 74,000원을 더합니다.
//          모자란 돈: 46,000원 + 74,000원 = 120,000원
//   cut    쓴 돈: ..., 수입보다 더 쓴 돈: 345,000원 - 260,000원 = 85,000원,
//          그보다 큰 것은 보험료 90,000원 하나뿐입니다. (그만큼 쓴 것은 ... for an equal one)
//          줄일 곳: 보험료
// Empty for a trial without a ledger (no income name, as a trial made by hand), of a kind the
// game does not know, with an income of a size no ledger has (beyond 10^15 won either way), or
// whose ledger has no single right answer (no lines or a tie for most; no excess, or not
// exactly one line that covers it, for cut).
std::vector<std::string> worked_lines(const Trial& trial);

// What the worked lines arrive at: the money text for left, spent and short, the expense name
// for most and cut; empty where worked_lines is empty. Always equal to trial.answer for a trial
// the builders made.
std::string worked_result(const Trial& trial);

}  // namespace salim
