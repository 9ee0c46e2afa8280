// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/levels.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <functional>
#include <utility>

#include "content/random.h"

namespace salim {

namespace {

constexpr int WON_UNIT = 1000;
// The largest amount a band may reach; it keeps every sum a builder forms well inside an int.
constexpr int MAX_AMOUNT = 10'000'000;
constexpr std::array<int, 6> MULTIPLIERS{-3, -2, -1, 1, 2, 3};
constexpr int MONEY_OPTION_TRIES = 40;
constexpr std::size_t WRONG_OPTION_COUNT = OPTION_COUNT - 1;

int floor_div(int value, int divisor) {
    const int quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// A copy of the band that the ledger draw can always satisfy. The level table never needs
// any of these corrections; they only keep a hand-made band from looping or overflowing.
LevelConfig playable(const LevelConfig& config, int min_items) {
    LevelConfig band = config;
    band.items = std::clamp(band.items, min_items, static_cast<int>(EXPENSES.size()));
    band.low = std::clamp(band.low, 0, MAX_AMOUNT);
    band.high = std::clamp(band.high, 0, MAX_AMOUNT);
    if (band.high < band.low) {
        std::swap(band.low, band.high);
    }
    // The amounts of a ledger must all differ, so the band needs at least as many multiples of
    // 1000 as there are lines, or the redraw of equal amounts would never end.
    const int first = band.low / WON_UNIT;
    const int last = band.high / WON_UNIT;
    if (last - first + 1 < band.items) {
        band.high = (first + band.items - 1) * WON_UNIT;
    }
    return band;
}

bool has_equal_amounts(const std::vector<int>& amounts) {
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        for (std::size_t j = i + 1; j < amounts.size(); ++j) {
            if (amounts[i] == amounts[j]) {
                return true;
            }
        }
    }
    return false;
}

int total_of(const std::vector<LedgerRow>& rows) {
    int total = 0;
    for (const LedgerRow& row : rows) {
        total += row.amount;
    }
    return total;
}

// The row with the largest amount; amounts of a ledger differ, so it is unique.
const LedgerRow& largest_row(const std::vector<LedgerRow>& rows) {
    return *std::max_element(rows.begin(), rows.end(), [](const LedgerRow& a, const LedgerRow& b) {
        return a.amount < b.amount;
    });
}

std::string draw_income_name() {
    return std::string(INCOMES[random_index(INCOMES.size())]);
}

// A trial of `kind` whose prompt is written from the ledger it keeps. The options are drawn by
// the caller beforehand, so that the ledger is whole when they are drawn from it.
Trial ledger_trial(std::string income_name, int income, std::vector<LedgerRow> rows,
                   std::string_view kind, std::string answer, std::vector<std::string> options) {
    std::string prompt = _ledger_text(income_name, income, rows);
    prompt += '\n';
    prompt += question_line(kind);
    Trial trial(std::move(prompt), std::move(answer), std::move(options));
    trial.income_name = std::move(income_name);
    trial.income = income;
    trial.rows = std::move(rows);
    return trial;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Four ledger names that include the answer, shuffled. With fill_from_spares a ledger of fewer
// than four lines is topped up with other expense names; the game's bands never need it.
std::vector<std::string> name_options(const std::vector<LedgerRow>& rows, const std::string& answer,
                                      bool fill_from_spares) {
    std::vector<std::string> chosen;
    chosen.reserve(rows.size());
    for (const LedgerRow& row : rows) {
        chosen.push_back(row.name);
    }
    random_shuffle(chosen);
    if (chosen.size() > static_cast<std::size_t>(OPTION_COUNT)) {
        chosen.resize(OPTION_COUNT);
    }
    if (!chosen.empty() && !contains(chosen, answer)) {
        chosen.front() = answer;
    }
    if (fill_from_spares && chosen.size() < static_cast<std::size_t>(OPTION_COUNT)) {
        std::vector<std::string> spare;
        for (std::string_view name : EXPENSES) {
            if (!contains(chosen, std::string(name))) {
                spare.emplace_back(name);
            }
        }
        random_shuffle(spare);
        while (chosen.size() < static_cast<std::size_t>(OPTION_COUNT) && !spare.empty()) {
            chosen.push_back(std::move(spare.back()));
            spare.pop_back();
        }
    }
    random_shuffle(chosen);
    return chosen;
}

}  // namespace

Trial::Trial(std::string prompt_text, std::string answer_text,
             std::vector<std::string> option_texts)
    : prompt(std::move(prompt_text)),
      answer(std::move(answer_text)),
      options(std::move(option_texts)) {
    const auto found = std::find(options.begin(), options.end(), answer);
    correct_index = found == options.end() ? -1 : static_cast<int>(found - options.begin());
}

std::string_view question_line(std::string_view kind) {
    for (const QuestionLine& entry : QUESTION_LINES) {
        if (entry.kind == kind) {
            return entry.line;
        }
    }
    return {};
}

std::string _won(long long amount) {
    // The magnitude is taken in unsigned arithmetic so that the most negative value has one.
    const unsigned long long magnitude = amount < 0 ? 0ULL - static_cast<unsigned long long>(amount)
                                                    : static_cast<unsigned long long>(amount);
    const std::string digits = std::to_string(magnitude);
    std::string text = amount < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    text += "원";
    return text;
}

int _amount(int low, int high) {
    // The bounds are kept where k * 1000 is still an int.
    const int first = std::max(floor_div(low, WON_UNIT), INT_MIN / WON_UNIT);
    const int last = std::min(floor_div(high, WON_UNIT), INT_MAX / WON_UNIT);
    return random_int(first, last) * WON_UNIT;
}

std::vector<LedgerRow> _ledger(const LevelConfig& config) {
    const LevelConfig band = playable(config, 0);
    std::vector<std::string> names(EXPENSES.begin(), EXPENSES.end());
    names = random_sample(names, static_cast<std::size_t>(band.items));

    std::vector<int> amounts(names.size());
    do {
        for (int& amount : amounts) {
            amount = _amount(band.low, band.high);
        }
    } while (has_equal_amounts(amounts));

    std::vector<LedgerRow> rows;
    rows.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        rows.push_back({std::move(names[i]), amounts[i]});
    }
    return rows;
}

std::string _ledger_text(std::string_view income_name, long long income,
                         const std::vector<LedgerRow>& rows) {
    std::string text(income_name);
    text += "  ";
    text += _won(income);
    for (const LedgerRow& row : rows) {
        text += '\n';
        text += row.name;
        text += "  ";
        text += _won(row.amount);
    }
    return text;
}

std::vector<std::string> _money_options(int answer, int step) {
    const long long unit = step == 0 ? WON_UNIT : step;
    std::vector<long long> wrong;
    const auto add = [&wrong](long long value) {
        if (std::find(wrong.begin(), wrong.end(), value) == wrong.end()) {
            wrong.push_back(value);
        }
    };
    for (int attempt = 0; attempt < MONEY_OPTION_TRIES; ++attempt) {
        if (wrong.size() >= WRONG_OPTION_COUNT) {
            break;
        }
        const long long candidate = answer + MULTIPLIERS[random_index(MULTIPLIERS.size())] * unit;
        if (candidate > 0 && candidate != answer) {
            add(candidate);
        }
    }
    // Amounts above the answer are always positive and new, so this fill ends.
    while (wrong.size() < WRONG_OPTION_COUNT) {
        add(answer + random_int(1, 9) * unit);
    }

    std::vector<std::string> options{_won(answer)};
    for (const long long value : wrong) {
        options.push_back(_won(value));
    }
    random_shuffle(options);
    return options;
}

Trial _left_trial(const LevelConfig& config) {
    const LevelConfig band = playable(config, 0);
    std::vector<LedgerRow> rows = _ledger(band);
    const int spent = total_of(rows);
    std::string income_name = draw_income_name();
    const int surplus = _amount(band.low, 2 * band.high);
    std::vector<std::string> options = _money_options(surplus, WON_UNIT);
    return ledger_trial(std::move(income_name), spent + surplus, std::move(rows), "left",
                        _won(surplus), std::move(options));
}

Trial _spent_trial(const LevelConfig& config) {
    const LevelConfig band = playable(config, 0);
    std::vector<LedgerRow> rows = _ledger(band);
    const int spent = total_of(rows);
    std::string income_name = draw_income_name();
    const int surplus = _amount(band.low, 2 * band.high);
    std::vector<std::string> options = _money_options(spent, WON_UNIT);
    return ledger_trial(std::move(income_name), spent + surplus, std::move(rows), "spent",
                        _won(spent), std::move(options));
}

Trial _most_trial(const LevelConfig& config) {
    // The question needs one expense line at least.
    const LevelConfig band = playable(config, 1);
    std::vector<LedgerRow> rows = _ledger(band);
    const int spent = total_of(rows);
    std::string income_name = draw_income_name();
    const int surplus = _amount(band.low, band.high);
    std::string answer = largest_row(rows).name;
    std::vector<std::string> options = name_options(rows, answer, true);
    return ledger_trial(std::move(income_name), spent + surplus, std::move(rows), "most",
                        std::move(answer), std::move(options));
}

Trial _short_trial(const LevelConfig& config) {
    const LevelConfig band = playable(config, 0);
    std::vector<LedgerRow> rows = _ledger(band);
    const int spent = total_of(rows);
    std::string income_name = draw_income_name();
    const int shortfall = _amount(band.low, band.high);
    std::vector<std::string> options = _money_options(shortfall, WON_UNIT);
    return ledger_trial(std::move(income_name), spent - shortfall, std::move(rows), "short",
                        _won(shortfall), std::move(options));
}

Trial _cut_trial(const LevelConfig& config) {
    // The income lies between the largest and second-largest amounts, so two lines are needed.
    const LevelConfig band = playable(config, 2);
    std::vector<LedgerRow> rows = _ledger(band);
    const int spent = total_of(rows);
    std::string income_name = draw_income_name();

    std::vector<int> amounts;
    amounts.reserve(rows.size());
    for (const LedgerRow& row : rows) {
        amounts.push_back(row.amount);
    }
    std::sort(amounts.begin(), amounts.end(), std::greater<>());
    const int largest = amounts[0];
    const int second = amounts[1];
    // Halving the positive gap leaves a remainder of at least 500 won after the largest is cut,
    // and integer division of a positive number is the floor.
    const int income = spent - largest + (largest - second) / 2;
    std::string answer = largest_row(rows).name;
    std::vector<std::string> options = name_options(rows, answer, false);
    return ledger_trial(std::move(income_name), income, std::move(rows), "cut", std::move(answer),
                        std::move(options));
}

TrialBuilder find_builder(std::string_view kind) {
    for (const BuilderEntry& entry : BUILDERS) {
        if (entry.kind == kind) {
            return entry.build;
        }
    }
    return nullptr;
}

}  // namespace salim
