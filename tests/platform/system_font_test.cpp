// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/system_font.h"

#include <string>

#include <gtest/gtest.h>

#include "common/utf8_path.h"
#include "platform/sdl_owners.h"

namespace salim {
namespace {

TEST(NormaliseFamilyName, LowersAsciiLettersAndDropsSpaces) {
    struct Case {
        std::string_view family, want;
    };
    const Case cases[] = {
        {"Noto Sans CJK KR", "notosanscjkkr"},
        {"Malgun Gothic", "malgungothic"},
        {"AppleGothic", "applegothic"},
        {"  Two  Spaces ", "twospaces"},
        {"맑은 고딕", "맑은고딕"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(normalise_family_name(c.family), c.want) << c.family;
    }
}

TEST(FindSystemFont, GivesNothingForAFamilyThatIsNotInstalled) {
    EXPECT_EQ(find_system_font("nosuchfamilyinstalledanywhere"), std::nullopt);
    EXPECT_EQ(find_system_font(""), std::nullopt);
}

TEST(FindSystemFont, FindsTheUprightRegularFaceOfAnInstalledFamily) {
    const std::optional<SystemFontFile> found = find_system_font("dejavusans");
    if (!found) {
        GTEST_SKIP() << "DejaVu Sans is not installed here";
    }
    ASSERT_TRUE(std::filesystem::exists(found->path)) << found->path;
    if (TTF_WasInit() == 0) {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    }
    const TtfFontPtr font(TTF_OpenFontIndex(utf8_of(found->path).c_str(), 20, found->index));
    ASSERT_NE(font, nullptr) << TTF_GetError();
    EXPECT_EQ(normalise_family_name(TTF_FontFaceFamilyName(font.get())), "dejavusans");
    const std::string style = TTF_FontFaceStyleName(font.get());
    EXPECT_EQ(style.find("Bold"), std::string::npos) << style;
    EXPECT_EQ(style.find("Oblique"), std::string::npos) << style;
    EXPECT_EQ(TTF_GetFontStyle(font.get()), TTF_STYLE_NORMAL);
}

}  // namespace
}  // namespace salim
