// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/worked_answer.h"

#include <cstddef>
#include <initializer_list>

namespace salim {

namespace {

// Far beyond any ledger, and far enough inside a long long that no sum of the lines overflows.
constexpr long long MAX_INCOME = 1'000'000'000'000'000;

// The lines and what they arrive at, worked out together so that the two cannot disagree.
struct Worked {
    std::vector<std::string> lines;
    std::string result;
};

std::string joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) {
        text += part;
    }
    return text;
}

long long spent_of(const Trial& trial) {
    long long spent = 0;
    for (const LedgerRow& row : trial.rows) {
        spent += row.amount;
    }
    return spent;
}

// "쓴 돈: 23,000원 + 41,000원 + 18,000원 = 82,000원"; one line is its own sum and no line 0원.
std::string spent_line(const Trial& trial, long long spent) {
    std::string line(WORKED_SPENT);
    for (std::size_t i = 0; i < trial.rows.size(); ++i) {
        if (i > 0) {
            line += " + ";
        }
        line += _won(trial.rows[i].amount);
    }
    if (trial.rows.size() != 1) {
        if (!trial.rows.empty()) {
            line += " = ";
        }
        line += _won(spent);
    }
    return line;
}

// The lines that take the income from the spending under `label`. Taking away an income below 0
// would need brackets an older reader may stumble over, so it is added as the plus it is, after
// a line that says why.
void add_spent_minus_income(Worked& worked, std::string_view label, long long spent,
                            long long income) {
    const long long difference = spent - income;
    if (income < 0) {
        worked.lines.push_back(
            joined({WORKED_NEGATIVE_INCOME_BEFORE, _won(income), WORKED_NEGATIVE_INCOME_MIDDLE,
                    _won(-income), WORKED_NEGATIVE_INCOME_AFTER}));
        worked.lines.push_back(
            joined({label, _won(spent), " + ", _won(-income), " = ", _won(difference)}));
    } else {
        worked.lines.push_back(
            joined({label, _won(spent), " - ", _won(income), " = ", _won(difference)}));
    }
}

Worked work_left(const Trial& trial) {
    const long long spent = spent_of(trial);
    const long long left = trial.income - spent;
    return {{spent_line(trial, spent),
             joined({WORKED_LEFT, _won(trial.income), " - ", _won(spent), " = ", _won(left)})},
            _won(left)};
}

Worked work_spent(const Trial& trial) {
    const long long spent = spent_of(trial);
    return {{spent_line(trial, spent)}, _won(spent)};
}

Worked work_most(const Trial& trial) {
    if (trial.rows.empty()) {
        return {};
    }
    const LedgerRow* largest = &trial.rows.front();
    for (const LedgerRow& row : trial.rows) {
        if (row.amount > largest->amount) {
            largest = &row;
        }
    }
    for (const LedgerRow& row : trial.rows) {
        if (&row != largest && row.amount == largest->amount) {
            return {};
        }
    }
    Worked worked;
    worked.lines.push_back(joined({WORKED_MOST, largest->name, " ", _won(largest->amount)}));
    if (trial.rows.size() > 1) {
        worked.lines.push_back(
            joined({WORKED_OTHERS_BEFORE, _won(largest->amount), WORKED_OTHERS_AFTER}));
    }
    worked.result = largest->name;
    return worked;
}

Worked work_short(const Trial& trial) {
    const long long spent = spent_of(trial);
    Worked worked;
    worked.lines.push_back(spent_line(trial, spent));
    add_spent_minus_income(worked, WORKED_SHORT, spent, trial.income);
    worked.result = _won(spent - trial.income);
    return worked;
}

// The one line that, cut away, brings the spending within the income: the only line at least as
// large as the excess.
Worked work_cut(const Trial& trial) {
    const long long spent = spent_of(trial);
    const long long excess = spent - trial.income;
    if (excess <= 0) {
        return {};
    }
    const LedgerRow* cut = nullptr;
    for (const LedgerRow& row : trial.rows) {
        if (row.amount >= excess) {
            if (cut != nullptr) {
                return {};
            }
            cut = &row;
        }
    }
    if (cut == nullptr) {
        return {};
    }
    Worked worked;
    worked.lines.push_back(spent_line(trial, spent));
    add_spent_minus_income(worked, WORKED_EXCESS, spent, trial.income);
    worked.lines.push_back(
        joined({cut->amount > excess ? WORKED_LARGER_BEFORE : WORKED_EQUAL_BEFORE, cut->name, " ",
                _won(cut->amount), WORKED_ONLY_ONE}));
    worked.lines.push_back(joined({WORKED_CUT, cut->name}));
    worked.result = cut->name;
    return worked;
}

struct KindWork {
    std::string_view kind;
    Worked (*work)(const Trial&);
};
constexpr KindWork KIND_WORKS[] = {
    {"left", &work_left},   {"spent", &work_spent}, {"most", &work_most},
    {"short", &work_short}, {"cut", &work_cut},
};

Worked work(const Trial& trial) {
    if (trial.income_name.empty() || trial.income < -MAX_INCOME || trial.income > MAX_INCOME) {
        return {};
    }
    for (const KindWork& entry : KIND_WORKS) {
        if (entry.kind == trial.kind) {
            return entry.work(trial);
        }
    }
    return {};
}

}  // namespace

std::vector<std::string> worked_lines(const Trial& trial) {
    return work(trial).lines;
}

std::string worked_result(const Trial& trial) {
    return work(trial).result;
}

}  // namespace salim
