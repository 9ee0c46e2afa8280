// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/file_bytes.h"

#include <string>

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace salim {
namespace {

using testing_support::read_bytes;
using testing_support::TempDir;
using testing_support::write_bytes;

// Bytes that a text mode, a stream's locale or a C string would change or cut: line ends of
// both kinds, a NUL, a byte that is not UTF-8, Hangul, and more than one read's chunk.
std::string awkward_bytes() {
    std::string bytes = "name,folder\r\n김영희,\r\nlone\nfeed";
    bytes += '\0';
    bytes += "\xff\x1a end";
    bytes += std::string(40000, 'x');
    bytes += "\r\n";
    return bytes;
}

TEST(FileBytes, ReadsEveryByteOfTheFileAsItIs) {
    TempDir temp;
    for (const std::string& bytes : {std::string(), std::string("a"), awkward_bytes()}) {
        write_bytes(temp.path() / "log.csv", bytes);
        const FileBytes file = read_file_bytes(temp.path() / "log.csv");
        EXPECT_TRUE(file.ok());
        EXPECT_EQ(file.bytes, bytes) << bytes.size() << " bytes";
    }
}

TEST(FileBytes, WritesEveryByteAndReplacesWhatTheFileHeld) {
    TempDir temp;
    const auto path = temp.path() / "players.csv";
    write_bytes(path, std::string(70000, 'o'));
    ASSERT_TRUE(write_file_bytes(path, awkward_bytes()));
    EXPECT_EQ(read_bytes(path), awkward_bytes());
    ASSERT_TRUE(write_file_bytes(path, ""));
    EXPECT_EQ(read_bytes(path), "");
}

TEST(FileBytes, SaysWhenTheFileCannotBeOpenedOrRead) {
    TempDir temp;
    const FileBytes missing = read_file_bytes(temp.path() / "none.csv");
    EXPECT_EQ(missing.outcome, FileBytes::Outcome::cannot_open);
    EXPECT_TRUE(missing.bytes.empty());
    EXPECT_FALSE(write_file_bytes(temp.path() / "no folder" / "log.csv", "row\r\n"));
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "no folder"));
#ifndef _WIN32
    // A folder opens on Linux but gives no bytes.
    const FileBytes folder = read_file_bytes(temp.path());
    EXPECT_FALSE(folder.ok());
    EXPECT_TRUE(folder.bytes.empty());
#endif
}

TEST(FileBytes, ReadsAFileUpToTheLimitAndRefusesOneByteMore) {
    TempDir temp;
    const auto path = temp.path() / "log.csv";
    struct Case {
        std::size_t size;
        std::uintmax_t limit;
        bool read;
    };
    // Around a small limit, and more than a read's chunk past it, so that both the size looked
    // at before reading and the count while reading are held to it.
    for (const Case& c : {Case{1000, 1000, true}, Case{1001, 1000, false}, Case{0, 0, true},
                          Case{1, 0, false}, Case{40000, 20000, false}}) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes, limit " + std::to_string(c.limit));
        write_bytes(path, std::string(c.size, 'r'));
        const FileBytes file = read_file_bytes(path, c.limit);
        EXPECT_EQ(file.ok(), c.read);
        EXPECT_EQ(file.bytes.size(), c.read ? c.size : 0);
        if (!c.read) {
            EXPECT_EQ(file.outcome, FileBytes::Outcome::too_large);
            EXPECT_NE(file.error.find("larger than"), std::string::npos) << file.error;
        }
    }
}

TEST(FileBytes, RefusesAFilePastAGibibyteBeforeReadingIt) {
    TempDir temp;
    const auto path = temp.path() / "huge.csv";
    write_bytes(path, "");
    // Sparse: nothing of it is on the disk, nor would be read.
    std::error_code error;
    std::filesystem::resize_file(path, MAX_FILE_BYTES + 1, error);
    if (error) {
        GTEST_SKIP() << "cannot make a sparse file here: " << error.message();
    }
    const FileBytes file = read_file_bytes(path);
    EXPECT_EQ(file.outcome, FileBytes::Outcome::too_large);
    EXPECT_EQ(file.error,
              "larger than 1 GiB, not a log of the game / 1 GiB보다 커서 게임의 기록이 "
              "아닙니다");
    EXPECT_TRUE(file.bytes.empty());
}

TEST(FileBytes, NamesWhyAFileCannotBeRead) {
    TempDir temp;
    const FileBytes missing = read_file_bytes(temp.path() / "none.csv");
    EXPECT_EQ(missing.outcome, FileBytes::Outcome::cannot_open);
    EXPECT_FALSE(missing.error.empty());
    const FileBytes folder = read_file_bytes(temp.path());
    EXPECT_EQ(folder.outcome, FileBytes::Outcome::not_a_file);
    EXPECT_EQ(folder.error, "a folder, not a file / 파일이 아니라 폴더입니다");
}

#ifdef _WIN32
// The counterpart of the FIFO and device cases that only POSIX runs (special_files_test.cpp):
// Windows' NUL device is refused by its file type, without being read.
TEST(FileBytes, RefusesTheNulDevice) {
    const FileBytes device = read_file_bytes(L"NUL");
    EXPECT_EQ(device.outcome, FileBytes::Outcome::not_a_file) << device.error;
    EXPECT_TRUE(device.bytes.empty());
}
#endif

}  // namespace
}  // namespace salim
