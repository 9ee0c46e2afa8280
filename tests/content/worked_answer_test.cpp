// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/worked_answer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/constants.h"
#include "content/levels.h"
#include "content/random.h"
#include "printed_ledger.h"

namespace salim {
namespace {

using testing_support::parse_money;

Trial ledger_trial(std::string kind, std::string income_name, long long income,
                   std::vector<LedgerRow> rows) {
    Trial trial("", "", {});
    trial.kind = std::move(kind);
    trial.income_name = std::move(income_name);
    trial.income = income;
    trial.rows = std::move(rows);
    return trial;
}

TEST(WorkedAnswer, ShowsTheWorkingOfEachKind) {
    struct Case {
        const char* label;
        Trial trial;
        std::vector<std::string> lines;
        std::string result;
    };
    const std::vector<LedgerRow> three{{"약값", 23000}, {"장보기", 41000}, {"교통비", 18000}};
    const Case cases[] = {
        {"left",
         ledger_trial("left", "연금", 152000, three),
         {"쓴 돈: 23,000원 + 41,000원 + 18,000원 = 82,000원",
          "남은 돈: 152,000원 - 82,000원 = 70,000원"},
         "70,000원"},
        {"spent",
         ledger_trial("spent", "품삯", 130000, three),
         {"쓴 돈: 23,000원 + 41,000원 + 18,000원 = 82,000원"},
         "82,000원"},
        {"spent of one line, its own sum",
         ledger_trial("spent", "이자", 30000, {{"쌀값", 23000}}),
         {"쓴 돈: 23,000원"},
         "23,000원"},
        {"spent of no line", ledger_trial("spent", "이자", 30000, {}), {"쓴 돈: 0원"}, "0원"},
        {"most",
         ledger_trial("most", "연금", 120000, three),
         {"가장 많이 쓴 곳: 장보기 41,000원", "나머지는 모두 41,000원보다 적습니다."},
         "장보기"},
        {"most, the largest first",
         ledger_trial("most", "연금", 300000,
                      {{"관리비", 95000}, {"약값", 23000}, {"난방비", 94000}, {"쌀값", 1000}}),
         {"가장 많이 쓴 곳: 관리비 95,000원", "나머지는 모두 95,000원보다 적습니다."},
         "관리비"},
        {"most, the largest last",
         ledger_trial("most", "연금", 300000,
                      {{"약값", 23000},
                       {"난방비", 94000},
                       {"쌀값", 1000},
                       {"이발비", 12000},
                       {"휴대전화 요금", 150000}}),
         {"가장 많이 쓴 곳: 휴대전화 요금 150,000원", "나머지는 모두 150,000원보다 적습니다."},
         "휴대전화 요금"},
        {"most of one line",
         ledger_trial("most", "품삯", 50000, {{"약값", 23000}}),
         {"가장 많이 쓴 곳: 약값 23,000원"},
         "약값"},
        {"most with a tie for the largest, no single answer",
         ledger_trial("most", "연금", 120000, {{"약값", 41000}, {"쌀값", 9000}, {"장보기", 41000}}),
         {},
         ""},
        {"most of no line", ledger_trial("most", "연금", 120000, {}), {}, ""},
        {"short",
         ledger_trial("short", "연금", 70000, three),
         {"쓴 돈: 23,000원 + 41,000원 + 18,000원 = 82,000원",
          "모자란 돈: 82,000원 - 70,000원 = 12,000원"},
         "12,000원"},
        {"short with an income of 0",
         ledger_trial("short", "이자", 0, {{"쌀값", 10000}, {"약값", 11000}, {"장보기", 25000}}),
         {"쓴 돈: 10,000원 + 11,000원 + 25,000원 = 46,000원",
          "모자란 돈: 46,000원 - 0원 = 46,000원"},
         "46,000원"},
        {"short with an income below 0",
         ledger_trial("short", "품삯", -74000,
                      {{"쌀값", 10000}, {"약값", 11000}, {"장보기", 25000}}),
         {"쓴 돈: 10,000원 + 11,000원 + 25,000원 = 46,000원",
          "수입이 -74,000원이므로 쓴 돈에 74,000원을 더합니다.",
          "모자란 돈: 46,000원 + 74,000원 = 120,000원"},
         "120,000원"},
        {"cut",
         ledger_trial("cut", "연금", 141500,
                      {{"장보기", 41000},
                       {"보험료", 90000},
                       {"약값", 23000},
                       {"교통비", 18000},
                       {"쌀값", 35000}}),
         {"쓴 돈: 41,000원 + 90,000원 + 23,000원 + 18,000원 + 35,000원 = 207,000원",
          "수입보다 더 쓴 돈: 207,000원 - 141,500원 = 65,500원",
          "그보다 큰 것은 보험료 90,000원 하나뿐입니다.", "줄일 곳: 보험료"},
         "보험료"},
        {"cut with an excess of 7,500 won",
         ledger_trial("cut", "이자", 7500, {{"수도 요금", 5000}, {"전기 요금", 10000}}),
         {"쓴 돈: 5,000원 + 10,000원 = 15,000원", "수입보다 더 쓴 돈: 15,000원 - 7,500원 = 7,500원",
          "그보다 큰 것은 전기 요금 10,000원 하나뿐입니다.", "줄일 곳: 전기 요금"},
         "전기 요금"},
        {"cut of a line exactly the excess",
         ledger_trial("cut", "연금", 30000, {{"약값", 10000}, {"관리비", 30000}, {"쌀값", 20000}}),
         {"쓴 돈: 10,000원 + 30,000원 + 20,000원 = 60,000원",
          "수입보다 더 쓴 돈: 60,000원 - 30,000원 = 30,000원",
          "그만큼 쓴 것은 관리비 30,000원 하나뿐입니다.", "줄일 곳: 관리비"},
         "관리비"},
        {"cut where two lines cover the excess",
         ledger_trial("cut", "연금", 50000, {{"약값", 10000}, {"관리비", 30000}, {"쌀값", 20000}}),
         {},
         ""},
        {"cut where no line covers the excess",
         ledger_trial("cut", "연금", 10000, {{"약값", 10000}, {"관리비", 30000}, {"쌀값", 20000}}),
         {},
         ""},
        {"cut of a ledger within its income",
         ledger_trial("cut", "연금", 60000, {{"약값", 10000}, {"관리비", 30000}, {"쌀값", 20000}}),
         {},
         ""},
        {"no ledger, as a trial made by hand", ledger_trial("left", "", 152000, three), {}, ""},
        {"a kind the game does not know", ledger_trial("save", "연금", 152000, three), {}, ""},
        {"no kind", ledger_trial("", "연금", 152000, three), {}, ""},
        {"an income no ledger has",
         ledger_trial("short", "연금", -9'000'000'000'000'000'000, three),
         {},
         ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(worked_lines(c.trial), c.lines) << c.label;
        EXPECT_EQ(worked_result(c.trial), c.result) << c.label;
    }
}

TEST(WorkedAnswer, ComesFromTheLedgerNotFromTheAnswerText) {
    Trial trial = ledger_trial("left", "연금", 152000, {{"약값", 23000}, {"장보기", 41000}});
    trial.answer = "1원";
    EXPECT_EQ(worked_result(trial), "88,000원");
}

// Whether a worked line "label: a + b - c = d" adds up; a line with no " = " holds nothing to
// check.
bool equation_holds(std::string_view line) {
    const std::size_t equals = line.find(" = ");
    if (equals == std::string_view::npos) {
        return true;
    }
    const std::size_t label_end = line.find(": ");
    if (label_end == std::string_view::npos || label_end > equals) {
        return false;
    }
    const std::optional<long long> total = parse_money(line.substr(equals + 3));
    std::string_view terms = line.substr(label_end + 2, equals - label_end - 2);
    long long sum = 0;
    long long sign = 1;
    while (true) {
        const std::size_t plus = terms.find(" + ");
        const std::size_t minus = terms.find(" - ");
        const std::size_t next = std::min(plus, minus);
        const std::optional<long long> term = parse_money(terms.substr(0, next));
        if (!term) {
            return false;
        }
        sum += sign * *term;
        if (next == std::string_view::npos) {
            break;
        }
        sign = next == plus ? 1 : -1;
        terms.remove_prefix(next + 3);
    }
    return total == sum;
}

TEST(WorkedAnswer, ArrivesAtTheAnswerOfEveryGeneratedTrial) {
    seed_random_for_tests(20'260'301);
    constexpr int TRIALS = 1'000'000;
    const int per_band = TRIALS / (TOTAL_LEVELS * static_cast<int>(BUILDERS.size())) + 1;
    for (int level = 0; level < TOTAL_LEVELS; ++level) {
        const LevelConfig config = get_level_config(level);
        // Every builder on every band, not only the kinds the level table gives it: a review
        // must be able to explain whatever a builder makes.
        for (const BuilderEntry& entry : BUILDERS) {
            for (int i = 0; i < per_band; ++i) {
                Trial trial = entry.build(config);
                trial.kind = std::string(entry.kind);
                const std::vector<std::string> lines = worked_lines(trial);
                ASSERT_FALSE(lines.empty()) << trial.prompt;
                ASSERT_EQ(worked_result(trial), trial.answer) << trial.prompt;
                for (const std::string& line : lines) {
                    ASSERT_TRUE(equation_holds(line)) << line << "\n" << trial.prompt;
                }
                if (entry.kind == "most" || entry.kind == "cut") {
                    ASSERT_TRUE(std::any_of(
                        trial.rows.begin(), trial.rows.end(),
                        [&trial](const LedgerRow& row) { return row.name == trial.answer; }))
                        << trial.prompt;
                } else {
                    ASSERT_TRUE(lines.back().ends_with(" " + trial.answer)) << lines.back() << "\n"
                                                                            << trial.prompt;
                }
            }
        }
    }
}

}  // namespace
}  // namespace salim
