// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/speech_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "content/constants.h"
#include "content/levels.h"

namespace salim {
namespace {

TEST(SpokenWon, SaysAmountsInSinoKoreanNumeralsByGroupsOfFourDigits) {
    struct Case {
        long long amount;
        const char* spoken;
    };
    const Case cases[] = {
        {0, "영 원"},
        {1, "일 원"},
        {21, "이십일 원"},
        {1000, "천 원"},
        {10000, "만 원"},  // never 일만
        {11000, "만 천 원"},
        {12500, "만 이천오백 원"},
        {45000, "사만 오천 원"},
        {100000, "십만 원"},
        {112000, "십일만 이천 원"},
        {1000000, "백만 원"},
        {2003000, "이백만 삼천 원"},
        {10000000, "천만 원"},
        {19990000, "천구백구십구만 원"},
        {100000000, "일억 원"},  // 일 stays before 억
        {110000000, "일억 천만 원"},
        {100000001, "일억 일 원"},
        {-60000, "마이너스 육만 원"},
        {LLONG_MIN,
         "마이너스 구백이십이경 삼천삼백칠십이조 삼백육십팔억 오천사백칠십칠만 오천팔백팔 원"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spoken_won(c.amount), c.spoken) << c.amount;
    }
}

TEST(SpeakMoney, ReplacesEveryMoneyTextAndNothingElse) {
    struct Case {
        const char* text;
        const char* spoken;
    };
    const Case cases[] = {
        {"품삯  112,000원", "품삯  십일만 이천 원"},
        {"21,000원", "이만 천 원"},
        {"-60,000원", "마이너스 육만 원"},
        {"0원", "영 원"},
        {"12,500원과 2,000원", "만 이천오백 원과 이천 원"},
        {"보험료", "보험료"},
        {"", ""},
        // Not money texts: no won sign, digits not grouped in threes, a stray comma.
        {"문항 1 / 4", "문항 1 / 4"},
        {"1000원", "1000원"},
        {"12,00원", "12,00원"},
        {"1,000,원", "1,000,원"},
        {"3,000", "3,000"},
        // More digits than any amount can hold are read out as they stand.
        {"1,000,000,000,000,000,000원", "1,000,000,000,000,000,000원"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(speak_money(c.text), c.spoken) << c.text;
    }
}

TEST(SpeechLines, ReadTheLedgerTheQuestionAndTheFourAnswersForEveryKind) {
    struct Case {
        const char* kind;
        Trial trial;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"left",
         Trial("품삯  112,000원\n교통비  45,000원\n보험료  32,000원\n경조사비  16,000원\n"
               "남은 돈은 얼마일까요?",
               "19,000원", {"21,000원", "22,000원", "17,000원", "19,000원"}),
         {"품삯, 십일만 이천 원", "교통비, 사만 오천 원", "보험료, 삼만 이천 원",
          "경조사비, 만 육천 원", "남은 돈은 얼마일까요?", "첫째 답, 이만 천 원",
          "둘째 답, 이만 이천 원", "셋째 답, 만 칠천 원", "넷째 답, 만 구천 원"}},
        {"spent",
         Trial("연금  1,500,000원\n관리비  230,000원\n약값  41,000원\n쌀값  60,000원\n"
               "쓴 돈은 모두 얼마일까요?",
               "331,000원", {"331,000원", "341,000원", "321,000원", "311,000원"}),
         {"연금, 백오십만 원", "관리비, 이십삼만 원", "약값, 사만 천 원", "쌀값, 육만 원",
          "쓴 돈은 모두 얼마일까요?", "첫째 답, 삼십삼만 천 원", "둘째 답, 삼십사만 천 원",
          "셋째 답, 삼십이만 천 원", "넷째 답, 삼십일만 천 원"}},
        {"most",
         Trial("이자  90,000원\n장보기  52,000원\n병원비  18,000원\n난방비  7,000원\n"
               "가장 많이 쓴 곳은 어디일까요?",
               "장보기", {"난방비", "장보기", "병원비", "손주 용돈"}),
         {"이자, 구만 원", "장보기, 오만 이천 원", "병원비, 만 팔천 원", "난방비, 칠천 원",
          "가장 많이 쓴 곳은 어디일까요?", "첫째 답, 난방비", "둘째 답, 장보기", "셋째 답, 병원비",
          "넷째 답, 손주 용돈"}},
        {"short",
         Trial("자녀가 보내 준 돈  -20,000원\n전기 요금  30,000원\n수도 요금  10,000원\n"
               "돈이 얼마나 모자랄까요?",
               "60,000원", {"50,000원", "60,000원", "70,000원", "40,000원"}),
         {"자녀가 보내 준 돈, 마이너스 이만 원", "전기 요금, 삼만 원", "수도 요금, 만 원",
          "돈이 얼마나 모자랄까요?", "첫째 답, 오만 원", "둘째 답, 육만 원", "셋째 답, 칠만 원",
          "넷째 답, 사만 원"}},
        {"cut",
         Trial("품삯  102,500원\n휴대전화 요금  40,000원\n이발비  12,000원\n반찬값  61,000원\n"
               "수입 안에서 쓰려면 어느 것 하나를 줄여야 할까요?",
               "반찬값", {"이발비", "휴대전화 요금", "반찬값", "교통비"}),
         {"품삯, 십만 이천오백 원", "휴대전화 요금, 사만 원", "이발비, 만 이천 원",
          "반찬값, 육만 천 원", "수입 안에서 쓰려면 어느 것 하나를 줄여야 할까요?",
          "첫째 답, 이발비", "둘째 답, 휴대전화 요금", "셋째 답, 반찬값", "넷째 답, 교통비"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(speech_lines(c.trial), c.lines) << c.kind;
    }
}

bool has_ascii_digit(const std::string& text) {
    return text.find_first_of("0123456789") != std::string::npos;
}

TEST(SpeechLines, LeaveNoFigureToSpellOutInAnyTrialTheGameBuilds) {
    // Every level's kinds, many times over: whatever amounts they draw, read-aloud says words.
    for (int level = 0; level < TOTAL_LEVELS; ++level) {
        const LevelConfig config = get_level_config(level);
        for (const std::string& kind : config.kinds) {
            const TrialBuilder build = find_builder(kind);
            ASSERT_NE(build, nullptr) << kind;
            for (int draw = 0; draw < 20; ++draw) {
                const Trial trial = build(config);
                const std::vector<std::string> lines = speech_lines(trial);
                const auto prompt_lines = static_cast<std::size_t>(
                    std::count(trial.prompt.begin(), trial.prompt.end(), '\n') + 1);
                ASSERT_EQ(lines.size(), prompt_lines + trial.options.size()) << trial.prompt;
                for (const std::string& line : lines) {
                    EXPECT_FALSE(has_ascii_digit(line)) << line << " in\n" << trial.prompt;
                }
            }
        }
    }
}

}  // namespace
}  // namespace salim
