// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/all_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/language.h"
#include "content/level_manager.h"
#include "content/random.h"
#include "content/worked_answer.h"

namespace salim {
namespace {

// The Unicode code points of a UTF-8 text.
std::vector<char32_t> code_points(const std::string& text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0xFFU >> (length + 1));
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3FU);
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

std::set<char32_t> covered_points() {
    std::set<char32_t> covered;
    for (const std::string& text : all_displayable_texts()) {
        for (char32_t point : code_points(text)) {
            covered.insert(point);
        }
    }
    return covered;
}

TEST(DisplayableTexts, IncludeEveryFixedTextOfTheGame) {
    const std::vector<std::string> texts = all_displayable_texts();
    const auto holds = [&texts](std::string_view text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    EXPECT_TRUE(holds(GAME_TITLE));
    EXPECT_TRUE(holds(GAME_SUBTITLE));
    EXPECT_TRUE(holds("살림셈표 안내"));
    for (const Translation& entry : TRANSLATIONS) {
        EXPECT_TRUE(holds(entry.text)) << entry.key;
    }
    for (const QuestionLine& entry : QUESTION_LINES) {
        EXPECT_TRUE(holds(entry.line)) << entry.kind;
    }
}

TEST(DisplayableTexts, CoverEveryCharacterOfGeneratedScreens) {
    seed_random_for_tests(77);
    const std::set<char32_t> covered = covered_points();
    const LanguageManager language;
    std::vector<std::string> shown;
    LevelManager manager;
    for (int game = 0; game < 10; ++game) {
        for (int level = 0; level < TOTAL_LEVELS; ++level) {
            manager.start_level(level);
            for (const Trial& trial : manager.trials) {
                shown.push_back(trial.prompt);
                shown.insert(shown.end(), trial.options.begin(), trial.options.end());
                const std::vector<std::string> worked = worked_lines(trial);
                shown.insert(shown.end(), worked.begin(), worked.end());
            }
        }
    }
    // The worked lines that generated games seldom or never show: an income below 0, and a cut
    // line exactly as large as the excess.
    Trial below_zero("", "", {});
    below_zero.kind = "short";
    below_zero.income_name = "품삯";
    below_zero.income = -74000;
    below_zero.rows = {{"쌀값", 10000}, {"약값", 11000}};
    Trial exact_cut = below_zero;
    exact_cut.kind = "cut";
    exact_cut.income = 10000;
    for (const Trial& trial : {below_zero, exact_cut}) {
        const std::vector<std::string> worked = worked_lines(trial);
        ASSERT_FALSE(worked.empty()) << trial.kind;
        shown.insert(shown.end(), worked.begin(), worked.end());
    }
    const LevelInfo info{20, 3, 4, 2};
    shown.push_back(language.get_text("level") + " " + std::to_string(info.level));
    shown.push_back(language.get_text("question") + " " + std::to_string(info.question) + " / " +
                    std::to_string(info.total_questions));
    shown.push_back(language.get_text("score") + " " + std::to_string(info.score));
    shown.push_back("이번 단계 점수 3 / 4");
    shown.push_back("전체 점수 57 / 80");

    for (const std::string& text : shown) {
        for (char32_t point : code_points(text)) {
            if (point == U'\n') {
                continue;
            }
            ASSERT_TRUE(covered.count(point) == 1)
                << "U+" << std::hex << static_cast<unsigned>(point) << " in " << text;
        }
    }
}

}  // namespace
}  // namespace salim
