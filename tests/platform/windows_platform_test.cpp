// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows side of the platform: the set-up before the media layer starts, where installed
// fonts are looked for, finding Malgun Gothic's file there, and a user folder with a Hangul name
// on the way.
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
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

// The Hangul name of the test prefix's user (scripts/wine_run.sh), read in wide characters since
// the narrow environment cannot hold it; nothing outside that prefix.
std::wstring wine_user() {
    wchar_t name[256] = {};
    const DWORD length = GetEnvironmentVariableW(L"SALIM_WINE_USER", name, 256);
    return length > 0 && length < 256 ? std::wstring(name, length) : std::wstring();
}

std::string_view embedded_bytes() {
    const std::span<const unsigned char> data = embedded_font_data();
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}

TEST(WindowsSetup, TouchesNoEnvironmentVariable) {
    unsetenv("SDL_AUDIODRIVER");
    setup_media_environment();
    EXPECT_EQ(std::getenv("SDL_AUDIODRIVER"), nullptr);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setup_media_environment();
    EXPECT_STREQ(std::getenv("SDL_AUDIODRIVER"), "dummy");
}

TEST(WindowsSetup, DeclaresTheProcessDpiAware) {
    using IsDpiAwareFn = BOOL(WINAPI*)();
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    ASSERT_NE(user32, nullptr);
    const auto is_aware = reinterpret_cast<IsDpiAwareFn>(
        reinterpret_cast<void*>(GetProcAddress(user32, "IsProcessDPIAware")));
    if (is_aware == nullptr) {
        GTEST_SKIP() << "this Windows cannot tell whether a process is DPI-aware";
    }
    setup_media_environment();
    EXPECT_NE(is_aware(), FALSE);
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
    if (const std::wstring user = wine_user(); !user.empty()) {
        EXPECT_NE(folders[1].native().find(L"\\" + user + L"\\"), std::wstring::npos)
            << utf8_of(folders[1]);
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

std::string file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WindowsFonts, MalgunGothicFoundInAHangulFolderIsTheFontThatIsOpened) {
    // The browser's cut of the font stands in for Malgun Gothic: it lacks syllables that the
    // built-in font has, so the font that comes back shows which of the two was opened.
    const std::string stand_in = file_bytes(path_from_utf8(SALIM_WEB_FONT_PATH));
    ASSERT_FALSE(stand_in.empty()) << SALIM_WEB_FONT_PATH;
    constexpr char32_t NOT_IN_STAND_IN = U'\uBDC1';  // 뷁
    const testing::TempDir temp;
    const std::filesystem::path relative =
        std::filesystem::path(u8"\ud64d\uae38\ub3d9 \uae00\uaf34");
    temp.write(relative / "malgun.ttf", stand_in);
    int asked = 0;
    const FontSources sources{temp.path() / "empty", std::string(get_font_name()),
                              [&](std::string_view family) {
                                  ++asked;
                                  return find_system_font_in({temp.path() / relative}, family);
                              }};
    {
        const Font font = load_ui_font_from(24, sources);
        EXPECT_EQ(asked, 1);
        EXPECT_NE(TTF_GlyphIsProvided32(font.raw(), U'\uD55C'), 0);
        EXPECT_EQ(TTF_GlyphIsProvided32(font.raw(), NOT_IN_STAND_IN), 0)
            << "the built-in font was opened instead of the one found";
    }

    // Where the found file cannot be opened, the built-in font is next. (The file can be written
    // again only once the font above has let go of it: Windows keeps an open file.)
    temp.write(relative / "malgun.ttf", "not a font");
    const Font fallback = load_ui_font_from(24, sources);
    EXPECT_NE(TTF_GlyphIsProvided32(fallback.raw(), NOT_IN_STAND_IN), 0);
}

TEST(WindowsFonts, TheTestsRunInAUserFolderWithAHangulName) {
    const std::wstring user = wine_user();
    if (user.empty()) {
        GTEST_SKIP() << "not under scripts/wine_run.sh";
    }
    // The temporary folders of every other test lie in this user's folder, so their files all
    // have Hangul in their paths.
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    EXPECT_NE(temp.native().find(L"\\" + user + L"\\"), std::wstring::npos) << utf8_of(temp);
    EXPECT_GT(user.size(), 0U);
    for (const wchar_t c : user) {
        EXPECT_GE(c, 0xAC00) << "the test user's name is not all Hangul";
        EXPECT_LE(c, 0xD7A3) << "the test user's name is not all Hangul";
    }
}

}  // namespace
}  // namespace salim
