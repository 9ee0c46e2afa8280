// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/platform_utils.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/temp_dir.h"

namespace salim {
namespace {

// Checks how the program tells its platform apart, readies the audio environment and finds its
// files. Fixed identifiers go through lookup tables, while the Linux block asks the running build
// itself and so is compiled there alone. The audio test changes the process-wide environment, so
// it notes the old value first and puts it back at the end. The font path tests build small
// folders and look at which file name comes back.
TEST(PlatformName, FollowsThePrefixOfTheIdentifier) {
    struct Case {
        std::string_view identifier, name, font_name;
    };
    // "darwin" contains "win" yet must give macOS, so the match has to be at the start of the
    // identifier. "linux2" shows that a longer identifier still matches, and "freebsd" that an
    // unknown one is its own name with the Noto font.
    const Case cases[] = {
        {"win32", "Windows", "malgungothic"},          {"darwin", "macOS", "applegothic"},
        {"linux", "Linux", "notosanscjkkr"},           {"linux2", "Linux", "notosanscjkkr"},
        {"emscripten", "emscripten", "notosanscjkkr"}, {"freebsd", "freebsd", "notosanscjkkr"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform_name_for(c.identifier), c.name) << c.identifier;
        EXPECT_EQ(system_font_name_for(c.identifier), c.font_name) << c.identifier;
    }
}

#if defined(__linux__)
TEST(Platform, ThisBuildRunsOnTheLinuxDesktop) {
    EXPECT_EQ(get_platform(), "Linux");
    EXPECT_TRUE(is_linux());
    EXPECT_FALSE(is_windows());
    EXPECT_FALSE(is_macos());
    EXPECT_FALSE(IS_WEB_PLATFORM);
    EXPECT_EQ(get_font_name(), "notosanscjkkr");
    // Linux has no one place to ask for it, so a double click is taken to last half a second.
    EXPECT_EQ(double_click_time_ms(), 500U);
}

TEST(SetupMediaEnvironment, ChoosesPulseAudioOnlyWhenNoDriverIsSet) {
    const char* const before = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because the pointer from getenv may no longer hold once setenv or
    // unsetenv has run.
    const std::optional<std::string> saved =
        before != nullptr ? std::optional<std::string>(before) : std::nullopt;

    struct Case {
        std::optional<std::string> value, want;
    };
    const Case cases[] = {
        {std::nullopt, "pulseaudio"},
        {"alsa", "alsa"},
        {"", ""},
    };
    for (const Case& c : cases) {
        if (c.value) {
            // The last argument makes setenv replace a value left by the case before or inherited
            // from the shell.
            setenv("SDL_AUDIODRIVER", c.value->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
        setup_media_environment();
        const char* const after = std::getenv("SDL_AUDIODRIVER");
        // Stops here on null, since building a std::string from a null pointer is undefined.
        ASSERT_NE(after, nullptr) << c.value.value_or("(unset)");
        EXPECT_EQ(std::string(after), *c.want) << c.value.value_or("(unset)");
    }

    // A variable that was unset at the start is removed again, not left behind with the value of
    // the last case.
    if (saved) {
        setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

#endif

// The chosen file must be absent: the full path has to come back all the same, so callers test for
// existence themselves.
TEST(ResourcePath, JoinsTheBaseDirectoryWithoutTestingExistence) {
    const std::filesystem::path got = get_resource_path("session_logs/none.csv");
    EXPECT_EQ(got, resource_base_dir() / "session_logs/none.csv");
    EXPECT_FALSE(std::filesystem::exists(got));
}

TEST(FontRelativePath, IsTheFontsFolderFileJoinedWithThePlatformSeparator) {
    EXPECT_EQ(std::filesystem::path(FONT_RELATIVE_PATH),
              (std::filesystem::path("assets") / "fonts" / "malgun.ttf"));
}

// The order is malgun in the fonts folder, malgun at the top, then the variable font at the top.
// The variable font inside the fonts folder is no candidate, so that case finds nothing.
TEST(FontPath, TheFirstExistingCandidateWins) {
    struct Case {
        const char* name;
        std::vector<std::string> files;
        std::optional<std::string> want;
    };
    const std::string fonts_folder_malgun(FONT_RELATIVE_PATH);
    const Case cases[] = {
        {"no font at all", {}, std::nullopt},
        {"only the variable font at the top", {"NotoSansKR-VF.ttf"}, "NotoSansKR-VF.ttf"},
        {"the variable font only in the fonts folder",
         {"assets/fonts/NotoSansKR-VF.ttf"},
         std::nullopt},
        {"only malgun at the top", {"malgun.ttf"}, "malgun.ttf"},
        {"malgun at the top before the variable font",
         {"NotoSansKR-VF.ttf", "malgun.ttf"},
         "malgun.ttf"},
        {"the fonts folder before everything",
         {"NotoSansKR-VF.ttf", "malgun.ttf", fonts_folder_malgun},
         fonts_folder_malgun},
        {"the fonts folder before the variable font",
         {"NotoSansKR-VF.ttf", fonts_folder_malgun},
         fonts_folder_malgun},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so files of an earlier case can't win in a later one.
        const testing::TempDir base;
        for (const std::string& file : c.files) {
            base.write(file, "x");
        }
        const std::optional<std::filesystem::path> got = get_font_path_in(base.path());
        if (c.want) {
            EXPECT_EQ(got, base.path() / *c.want) << c.name;
        } else {
            EXPECT_EQ(got, std::nullopt) << c.name;
        }
    }
}

// One folder changes between calls, and each answer must follow it. A remembered result would fail
// at the second call, and a remembered malgun path would fail after the removal.
TEST(FontPath, IsLookedUpAnewOnEveryCall) {
    const testing::TempDir base;
    EXPECT_EQ(get_font_path_in(base.path()), std::nullopt);
    base.write("NotoSansKR-VF.ttf", "x");
    EXPECT_EQ(get_font_path_in(base.path()), base.path() / "NotoSansKR-VF.ttf");
    base.write("malgun.ttf", "x");
    EXPECT_EQ(get_font_path_in(base.path()), base.path() / "malgun.ttf");
    std::filesystem::remove(base.path() / "malgun.ttf");
    EXPECT_EQ(get_font_path_in(base.path()), base.path() / "NotoSansKR-VF.ttf");
}

}  // namespace
}  // namespace salim
