// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/log_file_append.h"

#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

#include "temp_dir.h"

namespace salim {
namespace {

using testing_support::read_bytes;
using testing_support::TempDir;
using testing_support::write_bytes;

// Exercises append_log_row on real files in a TempDir: what it writes when the log is absent,
// empty or filled, that the bytes go in unchanged, and that it returns false for an unusable path
// or a write cut short. The tests also list the directory, so a leftover file is noticed. Outside
// Windows, a forked child makes one append under a file size limit, then the parent inspects the
// result and appends again.
constexpr std::string_view HEADER = "first,second\r\n";
constexpr std::string_view ROW = "1,2\r\n";

// directory_iterator promises no order, so the names are sorted before they are compared with a
// literal list.
std::vector<std::string> names_in(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AppendLogRow, WritesTheHeaderOnlyIntoAFileItCreates) {
    struct Case {
        const char* name;
        // nullopt means that no file is made beforehand, while an empty view makes an empty file.
        // The two differ in outcome: an existing empty file gets the row without a header.
        std::optional<std::string_view> before;
        std::string_view after;
    };
    const Case cases[] = {
        {"no file", std::nullopt, "first,second\r\n1,2\r\n"},
        {"empty file", "", "1,2\r\n"},
        {"file with rows", "first,second\r\n0,0\r\n", "first,second\r\n0,0\r\n1,2\r\n"},
        // What is there is never repaired or rewritten, only added to.
        {"file without a final line end", "x", "x1,2\r\n"},
    };
    for (const Case& c : cases) {
        const TempDir temp;
        const std::filesystem::path file = temp.path() / "log.csv";
        if (c.before) {
            write_bytes(file, *c.before);
        }
        EXPECT_TRUE(append_log_row(file, HEADER, ROW)) << c.name;
        EXPECT_EQ(read_bytes(file), c.after) << c.name;
        // The scratch file used while creating the log must be gone again.
        EXPECT_EQ(names_in(temp.path()), std::vector<std::string>{"log.csv"}) << c.name;
    }
}

TEST(AppendLogRow, KeepsLineEndsAndUtf8BytesAsGiven) {
    const TempDir temp;
    const std::filesystem::path file = temp.path() / "log.csv";
    ASSERT_TRUE(append_log_row(file, "h\r\n", "살림\r\n"));
    // The file exists by now, so the header passed here is not written again, and the bare LF must
    // not turn into CR LF.
    ASSERT_TRUE(append_log_row(file, "h\r\n", "lf only\n"));
    EXPECT_EQ(read_bytes(file), "h\r\n\xEC\x82\xB4\xEB\xA6\xBC\r\nlf only\n");
}

TEST(AppendLogRow, ReportsFailureWhenThePathCannotHoldAFile) {
    const TempDir temp;
    std::filesystem::create_directories(temp.path() / "a_directory");
    write_bytes(temp.path() / "a_file", "keep");
    struct Case {
        const char* name;
        std::filesystem::path file;
    };
    const Case cases[] = {
        {"path is a directory", temp.path() / "a_directory"},
        {"directory is missing", temp.path() / "missing" / "log.csv"},
        {"parent is a file", temp.path() / "a_file" / "log.csv"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(append_log_row(c.file, HEADER, ROW)) << c.name;
    }
    // A failed call must leave no trace: the file in the parent's place keeps its content, and the
    // missing directory is not created.
    EXPECT_EQ(read_bytes(temp.path() / "a_file"), "keep");
    EXPECT_TRUE(std::filesystem::is_empty(temp.path() / "a_directory"));
    EXPECT_EQ(names_in(temp.path()), (std::vector<std::string>{"a_directory", "a_file"}));
}

#ifndef _WIN32
TEST(AppendLogRow, ARowThatDoesNotFitIsAFailureAndLeavesNothingForTheNextRowToJoin) {
    // A child process may grow the file by five bytes only, as on a disk that fills up in the
    // middle of the row (or of the new file's header and row).
    constexpr std::size_t ROOM = 5;
    // These 14 bytes exceed the room: after five of them an existing log would end in 3,444, and a
    // new one would hold only the first five bytes of its header.
    constexpr std::string_view LONG_ROW = "3,4444444444\r\n";
    struct Case {
        const char* name;
        std::optional<std::string_view> before;
        std::string_view after_next_row;
    };
    const Case cases[] = {
        {"file with rows", "first,second\r\n0,0\r\n", "first,second\r\n0,0\r\n1,2\r\n"},
        {"no file", std::nullopt, "first,second\r\n1,2\r\n"},
    };
    constexpr int KEPT = 0;
    constexpr int FAILED = 1;
    for (const Case& c : cases) {
        const TempDir temp;
        const std::filesystem::path file = temp.path() / "log.csv";
        if (c.before) {
            write_bytes(file, *c.before);
        }
        // RLIMIT_FSIZE caps the total size of a file, not its growth, so the present size is
        // added: 19 bytes of rows give a limit of 24.
        const std::size_t size_before = c.before ? c.before->size() : 0;
        // The limit holds for a whole process, and a lowered hard limit cannot be raised again
        // without privilege, so a child takes it on and the parent can still write freely.
        const pid_t child = fork();
        ASSERT_NE(child, -1) << c.name;
        if (child == 0) {
            // Passing the limit raises SIGXFSZ, which ends the process by default. Once it is
            // ignored, the write fails with an error that append_log_row can report.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{size_before + ROOM, size_before + ROOM};
            setrlimit(RLIMIT_FSIZE, &limit);
            // The exit status carries the result to the parent. _exit skips destructors and the
            // flushing of stdio buffers inherited from the parent.
            _exit(append_log_row(file, HEADER, LONG_ROW) ? KEPT : FAILED);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child) << c.name;
        // A child ended by a signal has no exit status to read.
        ASSERT_TRUE(WIFEXITED(status)) << c.name;
        const int reported = WEXITSTATUS(status);
        EXPECT_EQ(reported, FAILED) << c.name << ": a row cut short counted as kept";
        if (c.before) {
            EXPECT_EQ(read_bytes(file), *c.before) << c.name;
        } else {
            // Neither a partial log nor a scratch file may stay; a partial log would make the next
            // append leave out the header.
            EXPECT_EQ(names_in(temp.path()), std::vector<std::string>{}) << c.name;
        }
        // The next row, with room for it, is a row of its own.
        EXPECT_TRUE(append_log_row(file, HEADER, ROW)) << c.name;
        EXPECT_EQ(read_bytes(file), c.after_next_row) << c.name;
    }
}
#endif

}  // namespace
}  // namespace salim
