// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// POSIX only: the files that are not regular files, which a reader must refuse without waiting
// on them, and a guard that turns a hang into a failure.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <csignal>

namespace salim::testing_support {

// Ends the test program with SIGALRM when the scope takes longer than `seconds`: a read that
// waits on a FIFO then fails the test instead of holding the run until ctest's limit.
class HangGuard {
  public:
    explicit HangGuard(unsigned seconds = 20) { ::alarm(seconds); }
    ~HangGuard() { ::alarm(0); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};

// A file that is not a regular one, at a path of a test's folder.
struct SpecialFile {
    std::string kind;
    std::filesystem::path path;
};

// A FIFO and a link to /dev/zero (which never ends) made in `folder` under `name`; when run as
// root also a character device (/dev/null's numbers) made with mknod.
inline std::vector<SpecialFile> make_special_files(const std::filesystem::path& folder,
                                                   const std::string& name) {
    std::vector<SpecialFile> files;
    const std::filesystem::path fifo = folder / ("fifo_" + name);
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    files.push_back({"FIFO", fifo});
    const std::filesystem::path zero = folder / ("zero_" + name);
    std::filesystem::create_symlink("/dev/zero", zero);
    files.push_back({"link to /dev/zero", zero});
    if (::geteuid() == 0) {
        const std::filesystem::path device = folder / ("device_" + name);
        EXPECT_EQ(::mknod(device.c_str(), S_IFCHR | 0644, makedev(1, 3)), 0);
        files.push_back({"character device", device});
    }
    return files;
}

}  // namespace salim::testing_support
