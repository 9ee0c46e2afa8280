// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "content/constants.h"

namespace salim {

// One expense line of a ledger: a name from EXPENSES and an amount in won.
struct LedgerRow {
    std::string name;
    int amount = 0;

    friend bool operator==(const LedgerRow&, const LedgerRow&) = default;
};

// One question: the ledger and question line, the right option's text, the options in button
// order, and the position of the right option.
struct Trial {
    // Builds a trial and finds correct_index, the position of the first option equal to the
    // answer; it is -1 when no option equals the answer, which no builder of the game produces.
    Trial(std::string prompt_text, std::string answer_text, std::vector<std::string> option_texts);

    std::string prompt;
    std::string answer;
    std::vector<std::string> options;
    int correct_index = -1;
    // The question kind (a kind of QUESTION_LINES), set by whoever chose the builder; empty for
    // a trial made by hand.
    std::string kind;
    // The ledger the prompt was written from, kept so that a review can show and explain it
    // without reading the prompt back; empty for a trial made by hand.
    std::string income_name;
    long long income = 0;  // may be 0 or negative for a "short" trial
    std::vector<LedgerRow> rows;

    friend bool operator==(const Trial&, const Trial&) = default;
};

// The expense names a ledger draws from.
inline constexpr std::array<std::string_view, 16> EXPENSES{
    "장보기", "전기 요금", "수도 요금", "가스 요금", "관리비", "휴대전화 요금", "병원비", "약값",
    "교통비", "경조사비",  "손주 용돈", "이발비",    "난방비", "보험료",        "쌀값",   "반찬값",
};

// The income names; every trial shows one of them on its first line.
inline constexpr std::array<std::string_view, 4> INCOMES{"연금", "자녀가 보내 준 돈", "품삯",
                                                         "이자"};

// The question line of each kind, the last line of its prompt.
struct QuestionLine {
    std::string_view kind;
    std::string_view line;
};
inline constexpr std::array<QuestionLine, 5> QUESTION_LINES{{
    {"left", "남은 돈은 얼마일까요?"},
    {"spent", "쓴 돈은 모두 얼마일까요?"},
    {"most", "가장 많이 쓴 곳은 어디일까요?"},
    {"short", "돈이 얼마나 모자랄까요?"},
    {"cut", "수입 안에서 쓰려면 어느 것 하나를 줄여야 할까요?"},
}};

// The question line of a kind; empty for a kind the game does not know.
std::string_view question_line(std::string_view kind);

// The money text of an amount: digits grouped in threes by commas, a leading minus sign for a
// negative amount, and the won sign after it, as in 150,000원 or -60,000원.
std::string _won(long long amount);

// A uniform draw among the multiples of 1000 from floor(low / 1000) * 1000 to
// floor(high / 1000) * 1000.
int _amount(int low, int high);

// A ledger of config.items lines with different names and different amounts, in random order.
// A band the draw could never satisfy is widened first rather than looping forever: the number
// of lines is held to the 16 names, amounts to the range from 0 to 10,000,000 won, and a range
// with fewer multiples of 1000 than lines is extended upward until it has enough.
std::vector<LedgerRow> _ledger(const LevelConfig& config);

// The income line and one line per expense, each as name, two spaces and money text, joined by
// newlines with none after the last.
std::string _ledger_text(std::string_view income_name, long long income,
                         const std::vector<LedgerRow>& rows);

// The money text of the answer and of three different wrong amounts near it, shuffled. Wrong
// amounts are first drawn within three steps of the answer and must be above 0; only if 40
// tries find fewer than three are amounts one to nine steps above the answer added. A step of
// 0 is taken as 1000, since it could never give a wrong amount.
std::vector<std::string> _money_options(int answer, int step);

// The builders, one per question kind; each draws a new ledger for the level's band.
Trial _left_trial(const LevelConfig& config);
Trial _spent_trial(const LevelConfig& config);
Trial _most_trial(const LevelConfig& config);
Trial _short_trial(const LevelConfig& config);
Trial _cut_trial(const LevelConfig& config);

using TrialBuilder = Trial (*)(const LevelConfig&);

struct BuilderEntry {
    std::string_view kind;
    TrialBuilder build;
};

// The builder of each question kind, in the order of the kinds.
inline constexpr std::array<BuilderEntry, 5> BUILDERS{{
    {"left", &_left_trial},
    {"spent", &_spent_trial},
    {"most", &_most_trial},
    {"short", &_short_trial},
    {"cut", &_cut_trial},
}};

// The builder of a kind, or nullptr for a kind the game does not know.
TrialBuilder find_builder(std::string_view kind);

}  // namespace salim
