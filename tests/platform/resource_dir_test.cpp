// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/resource_dir.h"

#include <string>

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#endif

// This file is built twice: against the resource folder of a build from source, and against one
// whose build names an installed data folder (EXPECT_DATA_DIR, the same text as SALIM_DATA_DIR).

namespace salim {
namespace {

#if defined(__linux__)
#if defined(EXPECT_DATA_DIR)
TEST(ResourceBaseDir, IsTheDataFolderThatTheBuildNames) {
    const std::string want = EXPECT_DATA_DIR;
    const std::u8string got = resource_base_dir().u8string();
    EXPECT_EQ(std::string(got.begin(), got.end()), want);
    // Nowhere beside the program: an installed game's executable shares its folder.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_NE(resource_base_dir(), program.parent_path());
}
#else
TEST(ResourceBaseDir, IsTheFolderOfTheRunningProgram) {
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_TRUE(std::filesystem::equivalent(resource_base_dir(), program.parent_path()));
    EXPECT_TRUE(resource_base_dir().is_absolute());
}
#endif
#elif defined(_WIN32)
// Windows has no shared data folder: the game finds its resources beside itself, installed or not.
TEST(ResourceBaseDir, IsTheFolderOfTheRunningProgramOnWindows) {
    wchar_t name[MAX_PATH * 4] = {};
    const DWORD length = GetModuleFileNameW(nullptr, name, MAX_PATH * 4);
    ASSERT_GT(length, 0U);
    const std::filesystem::path program(std::wstring(name, length));
#if defined(EXPECT_DATA_DIR)
    // A data folder named by the build is taken as it is, in UTF-8.
    const std::u8string got = resource_base_dir().u8string();
    EXPECT_EQ(std::string(got.begin(), got.end()), EXPECT_DATA_DIR);
#else
    // Compared by name: the C++ library cannot open a folder to compare it as a file.
    EXPECT_EQ((resource_base_dir() / "").lexically_normal(),
              (program.parent_path() / "").lexically_normal());
    EXPECT_TRUE(resource_base_dir().is_absolute());
#endif
}
#endif

}  // namespace
}  // namespace salim
