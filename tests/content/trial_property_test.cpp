// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Builds many whole games and checks every trial against what its own prompt prints, so the
// checks rest on the text the player reads rather than on the builders' numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/constants.h"
#include "content/level_manager.h"
#include "content/levels.h"
#include "content/random.h"
#include "printed_ledger.h"

namespace salim {
namespace {

using testing_support::parse_money;
using testing_support::parse_prompt;
using testing_support::PrintedLedger;
using testing_support::PrintedLine;

struct KindByQuestion {
    const char* kind;
    const char* question;
};
constexpr KindByQuestion KIND_BY_QUESTION[] = {
    {"left", "남은 돈은 얼마일까요?"},
    {"spent", "쓴 돈은 모두 얼마일까요?"},
    {"most", "가장 많이 쓴 곳은 어디일까요?"},
    {"short", "돈이 얼마나 모자랄까요?"},
    {"cut", "수입 안에서 쓰려면 어느 것 하나를 줄여야 할까요?"},
};

// Counts of rare cases the generation rules allow. The run must meet a short income of 0 won or
// less and a cut income ending in 500 won, and should never need the money-option fill.
struct Sightings {
    int short_income_zero_or_below = 0;
    int cut_income_ending_in_500 = 0;
    int money_fill_values = 0;
};

std::string kind_of(const std::string& question) {
    for (const KindByQuestion& entry : KIND_BY_QUESTION) {
        if (question == entry.question) {
            return entry.kind;
        }
    }
    return {};
}

bool is_expense_name(const std::string& name) {
    return std::find(EXPENSES.begin(), EXPENSES.end(), name) != EXPENSES.end();
}

bool is_income_name(const std::string& name) {
    return std::find(INCOMES.begin(), INCOMES.end(), name) != INCOMES.end();
}

bool in_band(long long amount, long long low, long long high) {
    return amount % 1000 == 0 && amount >= low && amount <= high;
}

// Money options: the answer's value, and wrong values above 0 within three steps below or nine
// steps above it. Values beyond three steps come only from the fill after 40 tries; with
// answers of 10,000 won and more all six multipliers are allowed, so 40 tries missing three
// distinct values has a chance near 1e-18 and any sighting of one points to a broken draw.
std::string money_option_problem(const std::vector<std::string>& options, long long answer,
                                 Sightings& sightings) {
    for (const std::string& option : options) {
        const std::optional<long long> value = parse_money(option);
        if (!value) {
            return "option is not a money text: " + option;
        }
        if (*value == answer) {
            continue;
        }
        const long long offset = *value - answer;
        if (*value <= 0 || offset % 1000 != 0 || offset < -3000 || offset > 9000) {
            return "wrong option outside the generation rules: " + option;
        }
        if (offset > 3000) {
            ++sightings.money_fill_values;
        }
    }
    return {};
}

std::string name_option_problem(const std::vector<std::string>& options,
                                const std::vector<PrintedLine>& expenses) {
    for (const std::string& option : options) {
        const bool printed =
            std::any_of(expenses.begin(), expenses.end(),
                        [&](const PrintedLine& line) { return line.name == option; });
        if (!printed) {
            return "option is not a name of the printed ledger: " + option;
        }
    }
    return {};
}

// Everything wrong with one trial, or empty when it is sound; kind receives the kind read
// from its question line.
std::string trial_problem(const Trial& trial, const LevelConfig& config, std::string& kind,
                          Sightings& sightings) {
    const std::optional<PrintedLedger> printed = parse_prompt(trial.prompt);
    if (!printed) {
        return "a ledger line is not \"name  money\"";
    }
    const std::size_t items = static_cast<std::size_t>(config.items);
    if (printed->line_count != items + 2 || printed->expenses.size() != items) {
        return "wrong number of lines";
    }
    if (!is_income_name(printed->income.name)) {
        return "unknown income name";
    }

    long long spent = 0;
    std::set<std::string> names;
    std::set<long long> amounts;
    const PrintedLine* largest = &printed->expenses.front();
    for (const PrintedLine& line : printed->expenses) {
        if (!is_expense_name(line.name)) {
            return "unknown expense name " + line.name;
        }
        if (!in_band(line.amount, config.low, config.high)) {
            return "expense amount outside the band";
        }
        names.insert(line.name);
        amounts.insert(line.amount);
        spent += line.amount;
        if (line.amount > largest->amount) {
            largest = &line;
        }
    }
    if (names.size() != items || amounts.size() != items) {
        return "repeated name or amount in the ledger";
    }

    kind = kind_of(printed->question);
    if (kind.empty()) {
        return "unknown question line";
    }
    if (std::find(config.kinds.begin(), config.kinds.end(), kind) == config.kinds.end()) {
        return "kind " + kind + " does not belong to the level";
    }

    const std::vector<std::string>& options = trial.options;
    if (options.size() != static_cast<std::size_t>(OPTION_COUNT)) {
        return "not four options";
    }
    if (std::set<std::string>(options.begin(), options.end()).size() != options.size()) {
        return "repeated option";
    }
    if (std::count(options.begin(), options.end(), trial.answer) != 1) {
        return "answer not among the options exactly once";
    }
    if (trial.correct_index < 0 || trial.correct_index >= OPTION_COUNT ||
        options[static_cast<std::size_t>(trial.correct_index)] != trial.answer) {
        return "correct_index does not point at the answer";
    }

    const long long income = printed->income.amount;
    const std::optional<long long> answer_value = parse_money(trial.answer);
    if (kind == "left") {
        if (answer_value != income - spent ||
            !in_band(*answer_value, config.low, 2LL * config.high)) {
            return "left answer is not income minus spending within its range";
        }
        return money_option_problem(options, *answer_value, sightings);
    }
    if (kind == "spent") {
        if (answer_value != spent || !in_band(income - spent, config.low, 2LL * config.high)) {
            return "spent answer is not the sum of the lines or the income is off";
        }
        return money_option_problem(options, *answer_value, sightings);
    }
    if (kind == "short") {
        if (answer_value != spent - income || !in_band(*answer_value, config.low, config.high)) {
            return "short answer is not spending minus income within the band";
        }
        if (income <= 0) {
            ++sightings.short_income_zero_or_below;
        }
        return money_option_problem(options, *answer_value, sightings);
    }
    if (kind == "most") {
        if (trial.answer != largest->name || !in_band(income - spent, config.low, config.high)) {
            return "most answer is not the largest printed expense or the income is off";
        }
        return name_option_problem(options, printed->expenses);
    }
    // "cut": try every single cut and keep those that bring spending within the income.
    if (spent <= income) {
        return "cut ledger already fits the income";
    }
    std::vector<std::string> fitting_cuts;
    for (const PrintedLine& line : printed->expenses) {
        if (spent - line.amount <= income) {
            fitting_cuts.push_back(line.name);
        }
    }
    if (fitting_cuts != std::vector<std::string>{trial.answer}) {
        return "cut answer is not the only line whose removal fits the income";
    }
    if (((income % 1000) + 1000) % 1000 == 500) {
        ++sightings.cut_income_ending_in_500;
    }
    return name_option_problem(options, printed->expenses);
}

TEST(TrialProperty, EveryTrialOfManyGamesAgreesWithItsPrintedLedger) {
    seed_random_for_tests(20'240'611);
    constexpr int GAMES = 1250;  // 1250 games of 80 trials: 100,000 trials.
    LevelManager manager;
    Sightings sightings;
    std::array<std::map<std::string, int>, TOTAL_LEVELS> kinds_per_level;
    int trial_count = 0;

    for (int game = 0; game < GAMES; ++game) {
        for (int level = 0; level < TOTAL_LEVELS; ++level) {
            manager.start_level(level);
            const LevelConfig config = get_level_config(level);
            ASSERT_EQ(manager.trials.size(), static_cast<std::size_t>(TRIALS_PER_LEVEL));
            for (const Trial& trial : manager.trials) {
                std::string kind;
                const std::string problem = trial_problem(trial, config, kind, sightings);
                ASSERT_TRUE(problem.empty()) << problem << " (level " << level + 1 << ")\n"
                                             << trial.prompt << "\nanswer " << trial.answer;
                ++kinds_per_level[static_cast<std::size_t>(level)][kind];
                ++trial_count;
            }
        }
    }

    EXPECT_EQ(trial_count, GAMES * TOTAL_LEVELS * TRIALS_PER_LEVEL);
    for (int level = 0; level < TOTAL_LEVELS; ++level) {
        const auto& seen = kinds_per_level[static_cast<std::size_t>(level)];
        const std::vector<std::string> kinds = get_level_config(level).kinds;
        EXPECT_EQ(seen.size(), kinds.size()) << "level " << level + 1;
        // Kinds are drawn uniformly: each takes a fair share of the level's trials.
        const double fair =
            static_cast<double>(GAMES * TRIALS_PER_LEVEL) / static_cast<double>(kinds.size());
        for (const std::string& kind : kinds) {
            const auto found = seen.find(kind);
            const int count = found == seen.end() ? 0 : found->second;
            EXPECT_GT(count, fair * 0.8) << kind << " in level " << level + 1;
            EXPECT_LT(count, fair * 1.2) << kind << " in level " << level + 1;
        }
    }
    EXPECT_GT(sightings.short_income_zero_or_below, 0);
    EXPECT_GT(sightings.cut_income_ending_in_500, 0);
    EXPECT_EQ(sightings.money_fill_values, 0);
}

}  // namespace
}  // namespace salim
