// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The guide as the page shows it: every line of the desktop's guide but the one naming the
// installed file, in its sections, with the ways to play for keys and for touch.
#include "content/guide_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/language.h"

namespace salim {
namespace {

TEST(PageGuide, HoldsTheGuidesTitleSectionsAndNotesWithoutTheDesktopsFileName) {
    const PageGuide guide = page_guide(LICENSE_TEXT);
    EXPECT_EQ(guide.title, "살림셈표 안내");
    ASSERT_EQ(guide.sections.size(), 2U);
    EXPECT_EQ(guide.sections[0].heading, "연구 힌트");
    EXPECT_EQ(guide.sections[0].items,
              (std::vector<std::string>{
                  "가계를 꾸리는 힘은 셈만이 아니라 판단까지 함께 씁니다.",
                  "돈을 다루는 힘의 저하는 일상 기능이 흔들리는 이른 신호로 다뤄집니다.",
                  "뒤 단계에서는 예산 안에 들어가려면 무엇을 줄여야 할지 고르게 됩니다.",
              }));
    EXPECT_TRUE(guide.sections[0].key_items.empty());
    EXPECT_TRUE(guide.sections[0].touch_items.empty());
    EXPECT_EQ(guide.sections[1].heading, "조작 방법");
    ASSERT_EQ(guide.sections[1].items.size(), 4U);
    EXPECT_EQ(guide.sections[1].items.back(), "시간 제한이 없습니다.");
    EXPECT_EQ(guide.notes,
              (std::vector<std::string>{
                  "이 게임은 인지 훈련을 돕는 도구이며, 치매를 진단하거나 치료하지 않습니다.",
                  "특정 기관의 검사나 프로그램과는 관련이 없습니다.",
              }));
}

TEST(PageGuide, OnlyTheWaysToPlayNameKeysAndTheirTouchWordsNameNone) {
    const PageGuide guide = page_guide(LICENSE_TEXT);
    const GuideSection& how = guide.sections.at(1);
    ASSERT_FALSE(how.key_items.empty());
    ASSERT_FALSE(how.touch_items.empty());
    for (const std::string& line : how.touch_items) {
        EXPECT_EQ(line.find("키"), std::string::npos) << line;
    }
    for (const GuideSection& section : guide.sections) {
        for (const std::string& line : section.items) {
            EXPECT_EQ(line.find("키"), std::string::npos) << line;
        }
    }
    for (const std::string& line : guide.notes) {
        EXPECT_EQ(line.find("키"), std::string::npos) << line;
    }
}

TEST(PageGuide, ReadsGuidesOfOtherShapes) {
    struct Case {
        const char* name;
        const char* text;
        std::size_t sections;
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        {"empty", "", 0, {}},
        {"a title alone", "안내\n", 0, {}},
        {"no trailing newline", "안내\n\n제목\n- 하나\n\n알림\n파일", 1, {"알림"}},
        {"blank lines doubled", "안내\n\n\n제목\n- 하나\n- 둘\n\n\n알림\n파일\n", 1, {"알림"}},
    };
    for (const Case& c : cases) {
        const PageGuide guide = page_guide(c.text);
        EXPECT_EQ(guide.sections.size(), c.sections) << c.name;
        EXPECT_EQ(guide.notes, c.notes) << c.name;
    }
    EXPECT_EQ(page_guide("안내\n\n제목\n- 하나\n- 둘\n\n알림\n파일\n").sections.at(0).items,
              (std::vector<std::string>{"하나", "둘"}));
}

}  // namespace
}  // namespace salim
