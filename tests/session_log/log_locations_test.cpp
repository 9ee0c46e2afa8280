#include "session_log/log_locations.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace salim {
namespace {

#ifdef __linux__

TEST(DefaultLogDir, IsTheSessionLogsFolderBesideTheExecutable) {
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(default_log_dir().lexically_normal(),
              (executable.parent_path() / "session_logs").lexically_normal());
}

TEST(DefaultFallbackLogDir, IsTheSessionLogsFolderInThePerUserDataFolder) {
    const testing_support::TempDir temp;
    // The per-user data folder follows XDG_DATA_HOME; pointing it into the test's own folder
    // keeps the test from creating anything in the real home directory.
    std::optional<std::string> old;
    if (const char* value = std::getenv("XDG_DATA_HOME")) {
        old = value;
    }
    ::setenv("XDG_DATA_HOME", temp.path().c_str(), 1);
    const std::filesystem::path got = default_fallback_log_dir();
    if (old) {
        ::setenv("XDG_DATA_HOME", old->c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(got.lexically_normal(),
              (temp.path() / "salimsem" / "salimsem" / "session_logs").lexically_normal());
}

#endif

}  // namespace
}  // namespace salim
