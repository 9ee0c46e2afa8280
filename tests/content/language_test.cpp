// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace salim {
namespace {

std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return lines;
}

TEST(LanguageManager, GivesTheTableTextOfAKey) {
    const LanguageManager language;
    struct Case {
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"wrong", "살림셈표를 한 번 더 살펴보세요."},
        {"correct", "맞았습니다."},
        {"level", "단계"},
        {"press_i", "I: 게임 안내"},
        {"controls", "수입과 지출을 보고 남은 돈을 헤아려 보세요."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(language.get_text(c.key), c.text) << c.key;
    }
}

TEST(LanguageManager, GivesBackAKeyTheTableLacks) {
    const LanguageManager language;
    for (const char* key : {"", "Wrong", "wrong ", "missing_key", "단계"}) {
        EXPECT_EQ(language.get_text(key), key);
    }
}

TEST(LanguageManager, SpeaksKoreanAndHandsOutTheFixedTexts) {
    const LanguageManager language;
    EXPECT_EQ(language.current_language, "ko");
    EXPECT_EQ(language.get_current_language(), "ko");
    EXPECT_EQ(language.get_title(), "살림셈표");
    EXPECT_EQ(language.get_subtitle(), "수입과 지출을 보고 남은 돈을 헤아려 보세요.");
    EXPECT_EQ(language.get_text("controls"), language.get_subtitle());
    EXPECT_EQ(language.get_license_text(), LICENSE_TEXT);
}

TEST(Translations, HoldTheKeysInTableOrder) {
    const std::vector<std::string> keys{"press_space", "controls", "level",         "question",
                                        "score",       "complete", "all_complete",  "next_level",
                                        "menu",        "press_i",  "license_title", "press_esc",
                                        "pick_answer", "correct",  "wrong"};
    ASSERT_EQ(TRANSLATIONS.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(TRANSLATIONS[i].key, keys[i]);
        EXPECT_FALSE(TRANSLATIONS[i].text.empty()) << keys[i];
    }
}

TEST(GuideText, SplitsIntoSixteenLinesWithBlankLinesTwoSevenAndThirteen) {
    ASSERT_TRUE(LICENSE_TEXT.ends_with('\n'));
    const std::vector<std::string> lines = lines_of(LICENSE_TEXT);
    ASSERT_EQ(lines.size(), 16u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool blank = i == 1 || i == 6 || i == 12;
        EXPECT_EQ(lines[i].empty(), blank) << "line " << i + 1;
    }
    EXPECT_EQ(lines.front(), "살림셈표 안내");
    EXPECT_EQ(lines.back(),
              "자세한 참고 연구는 함께 들어 있는 RESEARCH_BASIS.html 에 적어 두었습니다.");
}

}  // namespace
}  // namespace salim
