// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/log_locations.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "temp_dir.h"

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

}  // namespace
}  // namespace salim
