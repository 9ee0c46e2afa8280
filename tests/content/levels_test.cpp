// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/levels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/random.h"
#include "printed_ledger.h"

namespace salim {
namespace {

using testing_support::parse_money;
using testing_support::parse_prompt;

TEST(MoneyText, GroupsDigitsInThreesAndAddsTheWonSign) {
    struct Case {
        long long amount;
        const char* text;
    };
    const Case cases[] = {
        {0, "0원"},
        {999, "999원"},
        {1000, "1,000원"},
        {60000, "60,000원"},
        {150000, "150,000원"},
        {1000000, "1,000,000원"},
        {-60000, "-60,000원"},
        {-74000, "-74,000원"},
        {-500, "-500원"},
        {7500, "7,500원"},
        {-9223372036854775807LL - 1, "-9,223,372,036,854,775,808원"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(_won(c.amount), c.text) << c.amount;
    }
}

TEST(NameLists, HoldTheGameNamesInOrder) {
    const std::vector<std::string> expenses{"장보기", "전기 요금",     "수도 요금", "가스 요금",
                                            "관리비", "휴대전화 요금", "병원비",    "약값",
                                            "교통비", "경조사비",      "손주 용돈", "이발비",
                                            "난방비", "보험료",        "쌀값",      "반찬값"};
    EXPECT_EQ(std::vector<std::string>(EXPENSES.begin(), EXPENSES.end()), expenses);
    const std::vector<std::string> incomes{"연금", "자녀가 보내 준 돈", "품삯", "이자"};
    EXPECT_EQ(std::vector<std::string>(INCOMES.begin(), INCOMES.end()), incomes);
}

TEST(LedgerText, BuildsTheExampleLeftPrompt) {
    const std::vector<LedgerRow> rows{{"약값", 23000}, {"장보기", 41000}, {"교통비", 18000}};
    const std::string prompt =
        _ledger_text("연금", 152000, rows) + "\n" + std::string(question_line("left"));
    EXPECT_EQ(prompt,
              "연금  152,000원\n"
              "약값  23,000원\n"
              "장보기  41,000원\n"
              "교통비  18,000원\n"
              "남은 돈은 얼마일까요?");
}

TEST(LedgerText, PrintsANegativeIncomeWithAMinusSignAndNoTrailingNewline) {
    const std::vector<LedgerRow> rows{{"쌀값", 10000}, {"약값", 11000}};
    EXPECT_EQ(_ledger_text("품삯", -74000, rows),
              "품삯  -74,000원\n쌀값  10,000원\n약값  11,000원");
    EXPECT_EQ(_ledger_text("이자", 0, {}), "이자  0원");
}

TEST(QuestionLines, NameEveryKindAndNothingElse) {
    EXPECT_EQ(question_line("cut"), "수입 안에서 쓰려면 어느 것 하나를 줄여야 할까요?");
    EXPECT_EQ(question_line("most"), "가장 많이 쓴 곳은 어디일까요?");
    EXPECT_TRUE(question_line("Left").empty());
    EXPECT_TRUE(question_line("").empty());
}

TEST(TrialRecord, CorrectIndexIsTheFirstOptionEqualToTheAnswer) {
    struct Case {
        std::vector<std::string> options;
        int want;
    };
    const Case cases[] = {
        {{"a", "b", "c", "d"}, 0},
        {{"b", "c", "d", "a"}, 3},
        {{"b", "a", "a", "d"}, 1},
        {{"b", "c", "d", "e"}, -1},
        {{}, -1},
    };
    for (const Case& c : cases) {
        const Trial trial("prompt", "a", c.options);
        EXPECT_EQ(trial.correct_index, c.want);
        EXPECT_EQ(trial.options, c.options);
        EXPECT_EQ(trial.answer, "a");
    }
}

TEST(AmountDraw, GivesMultiplesOfAThousandAcrossTheWholeRange) {
    seed_random_for_tests(3);
    struct Case {
        int low, high, want_min, want_max;
    };
    const Case cases[] = {
        {10000, 13000, 10000, 13000},
        {10500, 12999, 10000, 12000},
        {-1500, 500, -2000, 0},
        {5000, 5000, 5000, 5000},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            const int amount = _amount(c.low, c.high);
            ASSERT_EQ(amount % 1000, 0) << amount;
            seen.insert(amount);
        }
        EXPECT_EQ(*seen.begin(), c.want_min) << c.low << ".." << c.high;
        EXPECT_EQ(*seen.rbegin(), c.want_max) << c.low << ".." << c.high;
        EXPECT_EQ(seen.size(), static_cast<std::size_t>((c.want_max - c.want_min) / 1000 + 1));
    }
}

void expect_valid_ledger(const std::vector<LedgerRow>& rows, std::size_t lines) {
    ASSERT_EQ(rows.size(), lines);
    std::set<std::string> names;
    std::set<int> amounts;
    for (const LedgerRow& row : rows) {
        EXPECT_NE(std::find(EXPENSES.begin(), EXPENSES.end(), row.name), EXPENSES.end());
        EXPECT_EQ(row.amount % 1000, 0);
        names.insert(row.name);
        amounts.insert(row.amount);
    }
    EXPECT_EQ(names.size(), lines);
    EXPECT_EQ(amounts.size(), lines);
}

TEST(LedgerDraw, BandsTooNarrowOrTooLongAreWidenedInsteadOfLoopingForever) {
    seed_random_for_tests(5);
    struct Case {
        LevelConfig config;
        std::size_t lines;
    };
    const Case cases[] = {
        {{{"left"}, 3, 10000, 11000}, 3},   {{{"left"}, 5, 10000, 10000}, 5},
        {{{"left"}, 20, 10000, 60000}, 16}, {{{"left"}, -2, 10000, 60000}, 0},
        {{{"left"}, 4, 90000, 10000}, 4},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 50; ++i) {
            expect_valid_ledger(_ledger(c.config), c.lines);
        }
    }
}

TEST(MoneyOptions, NeverOfferZeroOrLessForASmallAnswer) {
    for (std::uint64_t seed : {1ULL, 2ULL, 3ULL, 42ULL, 2024ULL}) {
        seed_random_for_tests(seed);
        for (int i = 0; i < 500; ++i) {
            const std::vector<std::string> options = _money_options(2000, 1000);
            ASSERT_EQ(options.size(), 4u);
            EXPECT_EQ(std::count(options.begin(), options.end(), "2,000원"), 1);
            std::set<long long> values;
            for (const std::string& option : options) {
                const std::optional<long long> value = parse_money(option);
                ASSERT_TRUE(value.has_value()) << option;
                EXPECT_GT(*value, 0) << option;
                // Wrong values lie within three steps below or nine above.
                EXPECT_GE(*value, 1000) << option;
                EXPECT_LE(*value, 11000) << option;
                values.insert(*value);
            }
            EXPECT_EQ(values.size(), 4u);
        }
    }
}

TEST(MoneyOptions, AZeroStepStillGivesFourDistinctAmounts) {
    seed_random_for_tests(8);
    const std::vector<std::string> options = _money_options(5000, 0);
    const std::set<std::string> distinct(options.begin(), options.end());
    EXPECT_EQ(distinct.size(), 4u);
    EXPECT_EQ(std::count(options.begin(), options.end(), "5,000원"), 1);
}

TEST(MoneyOptions, ShuffleTheAnswerIntoEveryPosition) {
    seed_random_for_tests(9);
    std::set<std::size_t> positions;
    for (int i = 0; i < 200; ++i) {
        const std::vector<std::string> options = _money_options(50000, 1000);
        positions.insert(static_cast<std::size_t>(
            std::find(options.begin(), options.end(), "50,000원") - options.begin()));
    }
    EXPECT_EQ(positions, (std::set<std::size_t>{0, 1, 2, 3}));
}

TEST(Builders, AreLookedUpByKindInTableOrder) {
    const char* kinds[] = {"left", "spent", "most", "short", "cut"};
    ASSERT_EQ(BUILDERS.size(), std::size(kinds));
    for (std::size_t i = 0; i < BUILDERS.size(); ++i) {
        EXPECT_EQ(BUILDERS[i].kind, kinds[i]);
        EXPECT_EQ(find_builder(kinds[i]), BUILDERS[i].build);
    }
    EXPECT_EQ(find_builder("save"), nullptr);
}

TEST(Builders, MostTopsAShortLedgerUpWithSpareNames) {
    seed_random_for_tests(12);
    const LevelConfig config{{"most"}, 2, 10000, 60000};
    for (int i = 0; i < 100; ++i) {
        const Trial trial = _most_trial(config);
        const auto ledger = parse_prompt(trial.prompt);
        ASSERT_TRUE(ledger.has_value()) << trial.prompt;
        ASSERT_EQ(ledger->expenses.size(), 2u);
        ASSERT_EQ(trial.options.size(), 4u);
        const std::set<std::string> distinct(trial.options.begin(), trial.options.end());
        EXPECT_EQ(distinct.size(), 4u);
        for (const auto& expense : ledger->expenses) {
            EXPECT_EQ(std::count(trial.options.begin(), trial.options.end(), expense.name), 1);
        }
        ASSERT_GE(trial.correct_index, 0);
        EXPECT_EQ(trial.options[static_cast<std::size_t>(trial.correct_index)], trial.answer);
    }
}

// A review shows the ledger kept in the trial, so it must be exactly the one the prompt prints,
// for the level table's bands and for hand-made bands that the builders widen first.
TEST(Builders, KeepTheLedgerTheirPromptIsWrittenFrom) {
    seed_random_for_tests(15);
    std::vector<LevelConfig> bands;
    for (int level = 0; level < TOTAL_LEVELS; ++level) {
        bands.push_back(get_level_config(level));
    }
    bands.push_back({{"left"}, 0, 0, 0});
    bands.push_back({{"left"}, 3, 0, 2000});
    bands.push_back({{"left"}, 20, 90000, 10000});
    for (const LevelConfig& band : bands) {
        for (const BuilderEntry& entry : BUILDERS) {
            for (int i = 0; i < 200; ++i) {
                const Trial trial = entry.build(band);
                ASSERT_FALSE(trial.income_name.empty());
                EXPECT_NE(std::find(INCOMES.begin(), INCOMES.end(), trial.income_name),
                          INCOMES.end());
                ASSERT_EQ(trial.prompt, _ledger_text(trial.income_name, trial.income, trial.rows) +
                                            "\n" + std::string(question_line(entry.kind)))
                    << entry.kind;
            }
        }
    }
}

TEST(Builders, NeverBuildALedgerTooShortForTheirQuestion) {
    seed_random_for_tests(14);
    const LevelConfig empty_band{{"cut"}, 0, 10000, 10000};
    const Trial cut = _cut_trial(empty_band);
    const auto cut_ledger = parse_prompt(cut.prompt);
    ASSERT_TRUE(cut_ledger.has_value());
    EXPECT_EQ(cut_ledger->expenses.size(), 2u);
    EXPECT_EQ(cut.options.size(), 2u);
    EXPECT_GE(cut.correct_index, 0);

    const Trial most = _most_trial(empty_band);
    const auto most_ledger = parse_prompt(most.prompt);
    ASSERT_TRUE(most_ledger.has_value());
    EXPECT_EQ(most_ledger->expenses.size(), 1u);
    EXPECT_EQ(most.answer, most_ledger->expenses.front().name);
}

}  // namespace
}  // namespace salim
