// The Windows side of the font chain: where installed fonts are looked for, finding Malgun
// Gothic's file there, and a user folder with a Hangul name on the way.
#include <windows.h>

#include <optional>
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "assets/fonts/embedded_font.h"
#include "common/utf8_path.h"
#include "platform/platform_utils.h"
#include "platform/system_font.h"
#include "tests/platform/temp_dir.h"

namespace salim {
namespace {

std::string_view embedded_bytes() {
    const std::span<const unsigned char> data = embedded_font_data();
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}

TEST(WindowsFonts, TheGameAsksForMalgunGothic) {
    EXPECT_TRUE(is_windows());
    EXPECT_EQ(get_platform(), "Windows");
    EXPECT_EQ(get_font_name(), "malgungothic");
    EXPECT_EQ(FONT_RELATIVE_PATH, "assets\\fonts\\malgun.ttf");
}

TEST(WindowsFonts, InstalledFontsAreLookedForInTheSystemsFolderThenTheUsersOwn) {
    wchar_t windows[MAX_PATH] = {};
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    ASSERT_GT(length, 0U);
    const std::vector<std::filesystem::path> folders = system_font_folders();
    ASSERT_EQ(folders.size(), 2U);
    EXPECT_EQ(folders[0].lexically_normal(),
              (std::filesystem::path(std::wstring(windows, length)) / L"Fonts").lexically_normal());
    EXPECT_EQ(folders[1].filename(), L"Fonts");
    EXPECT_EQ(folders[1].parent_path().filename(), L"Windows");
    // Under Wine the tests' user has a Hangul name, which the user's own font folder carries.
    if (const char* user = std::getenv("SALIM_WINE_USER")) {
        EXPECT_NE(utf8_of(folders[1]).find(user), std::string::npos) << utf8_of(folders[1]);
    }
}

TEST(WindowsFonts, MalgunGothicIsFoundByItsFileInTheFirstFolderThatHasIt) {
    const testing::TempDir temp;
    const std::filesystem::path system = temp.path() / u8"\uc2dc\uc2a4\ud15c \uae00\uaf34";
    const std::filesystem::path user = temp.path() / u8"\ud64d\uae38\ub3d9" / "Fonts";
    const std::filesystem::path bold_only = temp.path() / u8"\uad75\uc740 \uae00\uaf34";
    std::filesystem::create_directories(system);
    temp.write(std::filesystem::path(u8"\ud64d\uae38\ub3d9") / "Fonts" / "malgun.ttf",
               embedded_bytes());
    temp.write(std::filesystem::path(u8"\uad75\uc740 \uae00\uaf34") / "malgunbd.ttf",
               embedded_bytes());

    struct Case {
        const char* name;
        std::vector<std::filesystem::path> folders;
        std::string_view family;
        std::optional<std::filesystem::path> want;
    };
    const Case cases[] = {
        {"in the user's folder only", {system, user}, "malgungothic", user / "malgun.ttf"},
        {"the bold face is not the font", {bold_only}, "malgungothic", std::nullopt},
        {"another family", {system, user}, "notosanscjkkr", std::nullopt},
        {"no folders", {}, "malgungothic", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<SystemFontFile> found = find_system_font_in(c.folders, c.family);
        ASSERT_EQ(found.has_value(), c.want.has_value()) << c.name;
        if (c.want) {
            EXPECT_EQ(found->path, *c.want) << c.name;
            EXPECT_EQ(found->index, 0) << c.name;
        }
    }
}

TEST(WindowsFonts, TheFontFoundInAHangulFolderIsTheOneOpened) {
    const testing::TempDir temp;
    const std::filesystem::path fonts = temp.path() / u8"\ud64d\uae38\ub3d9 \uae00\uaf34";
    temp.write(std::filesystem::path(u8"\ud64d\uae38\ub3d9 \uae00\uaf34") / "malgun.ttf",
               embedded_bytes());
    std::vector<std::filesystem::path> opened;
    const FontSources sources{temp.path() / "empty", std::string(get_font_name()),
                              [&](std::string_view family) {
                                  auto found = find_system_font_in({fonts}, family);
                                  if (found) {
                                      opened.push_back(found->path);
                                  }
                                  return found;
                              }};
    // Were the file not opened through its Hangul path, the chain would go on to the built-in
    // font, and the broken copy below shows which it took.
    const Font font = load_ui_font_from(24, sources);
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_GT(font.size("\xEC\x82\xB4\xEB\xA6\xBC").w, 0);

    temp.write(std::filesystem::path(u8"\ud64d\uae38\ub3d9 \uae00\uaf34") / "malgun.ttf",
               "not a font");
    const Font fallback = load_ui_font_from(24, sources);
    EXPECT_EQ(opened.size(), 2U);
    EXPECT_GT(fallback.size("\xEC\x82\xB4\xEB\xA6\xBC").w, 0);
}

TEST(WindowsFonts, TheTestsRunInAUserFolderWithAHangulName) {
    const char* user = std::getenv("SALIM_WINE_USER");
    if (user == nullptr) {
        GTEST_SKIP() << "not under scripts/wine_run.sh";
    }
    // The temporary folders of every other test lie in this user's folder, so their files all
    // have Hangul in their paths.
    EXPECT_NE(utf8_of(std::filesystem::temp_directory_path()).find(user), std::string::npos)
        << utf8_of(std::filesystem::temp_directory_path());
}

}  // namespace
}  // namespace salim
