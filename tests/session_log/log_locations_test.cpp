// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/log_locations.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "temp_dir.h"

#if defined(_WIN32)
#include <windows.h>

#include <shlobj.h>

#include "common/utf8_path.h"
#endif

// This file is built twice, against the log locations of each form the game can be built in;
// the build says which form to expect.
#ifndef EXPECT_LOG_IN_USER_DIR
#error "EXPECT_LOG_IN_USER_DIR must be 0 or 1"
#endif

namespace salim {
namespace {

#ifdef __linux__

constexpr bool WANT_USER_DIR = EXPECT_LOG_IN_USER_DIR != 0;

// Points the per-user data folder (XDG_DATA_HOME) into the test's own folder for the life of the
// fixture, so that nothing is created in the real home directory.
class LogLocations : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* value = std::getenv("XDG_DATA_HOME")) {
            saved_ = value;
        }
        ::setenv("XDG_DATA_HOME", temp_.path().c_str(), 1);
    }
    void TearDown() override {
        if (saved_) {
            ::setenv("XDG_DATA_HOME", saved_->c_str(), 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
    }

    std::filesystem::path user_folder() const {
        return (temp_.path() / "salimsem" / "salimsem" / "session_logs").lexically_normal();
    }
    static std::filesystem::path executable_folder() {
        return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "session_logs")
            .lexically_normal();
    }

    testing_support::TempDir temp_;
    std::optional<std::string> saved_;
};

TEST_F(LogLocations, TheBuildFixesWhereTheLogIsKept) {
    EXPECT_EQ(LOG_HOME, WANT_USER_DIR ? LogHome::user_data_folder : LogHome::beside_executable);
}

TEST_F(LogLocations, UserLogDirIsTheSessionLogsFolderInThePerUserDataFolder) {
    EXPECT_EQ(user_log_dir().lexically_normal(), user_folder());
}

TEST_F(LogLocations, RowsGoFirstToTheFolderOfTheBuildsForm) {
    const std::filesystem::path want = WANT_USER_DIR ? user_folder() : executable_folder();
    EXPECT_EQ(default_log_dir().lexically_normal(), want);
}

TEST_F(LogLocations, OnlyALogBesideTheExecutableFallsBackToThePerUserFolder) {
    const std::filesystem::path fallback = default_fallback_log_dir();
    if (WANT_USER_DIR) {
        // An installed game has no second place: never beside its executable.
        EXPECT_TRUE(fallback.empty()) << fallback;
    } else {
        EXPECT_EQ(fallback.lexically_normal(), user_folder());
    }
}

#endif

#if defined(_WIN32)

constexpr bool WANT_USER_DIR = EXPECT_LOG_IN_USER_DIR != 0;

std::filesystem::path known_folder(const KNOWNFOLDERID& id) {
    PWSTR text = nullptr;
    EXPECT_TRUE(SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &text)));
    std::filesystem::path folder = text != nullptr ? text : L"";
    CoTaskMemFree(text);
    return folder.lexically_normal();
}

// The Hangul name of the test prefix's user (scripts/wine_run.sh), read in wide characters since
// the narrow environment cannot hold it; nothing outside that prefix.
std::wstring wine_user() {
    wchar_t name[256] = {};
    const DWORD length = GetEnvironmentVariableW(L"SALIM_WINE_USER", name, 256);
    return length > 0 && length < 256 ? std::wstring(name, length) : std::wstring();
}

std::filesystem::path this_executables_folder() {
    wchar_t name[MAX_PATH * 4] = {};
    const DWORD length = GetModuleFileNameW(nullptr, name, MAX_PATH * 4);
    return std::filesystem::path(std::wstring(name, length)).parent_path();
}

// On Windows the per-user folder is the user's roaming application data, which the tests cannot
// move; under Wine the test prefix's user has a Hangul name, so this folder has one too.
TEST(WindowsLogLocations, UserLogDirIsInTheRoamingApplicationDataOfTheUser) {
    const std::filesystem::path want =
        known_folder(FOLDERID_RoamingAppData) / "salimsem" / "salimsem" / "session_logs";
    EXPECT_EQ(user_log_dir().lexically_normal(), want);
    if (const std::wstring user = wine_user(); !user.empty()) {
        EXPECT_NE(user_log_dir().native().find(L"\\" + user + L"\\"), std::wstring::npos)
            << utf8_of(user_log_dir()) << " lies outside the folder of the user "
            << utf8_of(std::filesystem::path(user));
    }
}

TEST(WindowsLogLocations, AnInstalledBuildOrCopyNeverKeepsItsLogBesideTheExecutable) {
    const std::filesystem::path here = this_executables_folder();
    const std::filesystem::path beside = here / "session_logs";
    // The tests run from the build folder, with no installer's marker beside them.
    const std::filesystem::path want_first = WANT_USER_DIR ? user_log_dir() : beside;
    EXPECT_EQ(default_log_dir().lexically_normal(), want_first.lexically_normal());
    if (WANT_USER_DIR) {
        EXPECT_TRUE(default_fallback_log_dir().empty());
    } else {
        EXPECT_EQ(default_fallback_log_dir(), user_log_dir());
    }
}

TEST(WindowsLogLocations, TheInstallersMarkerOrProgramFilesMakeACopyAnInstalledOne) {
    testing_support::TempDir temp;
    const std::filesystem::path portable =
        temp.path() / L"\uc0b4\ub9bc\uc148\ud45c \ubcf5\uc0ac\ubcf8";
    const std::filesystem::path installed = temp.path() / L"\uc124\uce58\ub41c \uacf3";
    std::filesystem::create_directories(portable);
    std::filesystem::create_directories(installed);
    std::ofstream(installed / INSTALLED_MARKER_FILE) << "installed\r\n";
    const std::filesystem::path program_files = known_folder(FOLDERID_ProgramFiles);
    const std::filesystem::path program_files_x86 = known_folder(FOLDERID_ProgramFilesX86);
    std::wstring upper_case = program_files.native();
    CharUpperBuffW(upper_case.data(), static_cast<DWORD>(upper_case.size()));

    const LogHome own = WANT_USER_DIR ? LogHome::user_data_folder : LogHome::beside_executable;
    struct Case {
        std::filesystem::path folder;
        LogHome want;
    };
    const Case cases[] = {
        {portable, own},
        {installed, LogHome::user_data_folder},
        {program_files / L"salimsem", LogHome::user_data_folder},
        {program_files / L"\uc0b4\ub9bc\uc148\ud45c" / L"bin", LogHome::user_data_folder},
        {program_files_x86 / L"salimsem", LogHome::user_data_folder},
        {std::filesystem::path(upper_case) / L"salimsem", LogHome::user_data_folder},
        // Only whole folder names count: a folder whose name merely begins the same is not it.
        {program_files.parent_path() / (program_files.filename().native() + L" Games") / L"x", own},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(log_home_for(c.folder), c.want) << utf8_of(c.folder);
    }
}

#endif

}  // namespace
}  // namespace salim
