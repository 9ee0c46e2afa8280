// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The session log on Windows: rows appended at once by many writers into a new file in a folder
// with a Hangul name. Windows cannot fork, so the writers are threads, which open and create the
// file through the same calls as separate game processes would.
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "session_log/log_file_append.h"
#include "temp_dir.h"

namespace salim {
namespace {

using testing_support::read_bytes;
using testing_support::TempDir;

constexpr std::string_view HEADER = "game,status\r\n";

TEST(WindowsAppendLogRow, ManyWritersAtOnceGiveOneHeaderFirstAndEveryRowWhole) {
    constexpr int WRITERS = 8;
    constexpr int ROWS_EACH = 40;
    for (int round = 0; round < 5; ++round) {
        const TempDir temp;
        const std::filesystem::path folder = temp.path() / u8"\uae30\ub85d \ud3f4\ub354";
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / u8"\uc0b4\ub9bc\uc148\ud45c.csv";
        std::vector<std::thread> writers;
        std::vector<int> failures(WRITERS, 0);
        for (int w = 0; w < WRITERS; ++w) {
            writers.emplace_back([&, w] {
                for (int r = 0; r < ROWS_EACH; ++r) {
                    const std::string row =
                        "\xEC\x82\xB4\xEB\xA6\xBC," + std::to_string(w * 1000 + r) + "\r\n";
                    failures[static_cast<std::size_t>(w)] +=
                        append_log_row(file, HEADER, row) ? 0 : 1;
                }
            });
        }
        for (std::thread& writer : writers) {
            writer.join();
        }
        for (int w = 0; w < WRITERS; ++w) {
            EXPECT_EQ(failures[static_cast<std::size_t>(w)], 0) << "writer " << w;
        }
        const std::string bytes = read_bytes(file);
        ASSERT_TRUE(bytes.starts_with(HEADER)) << bytes.substr(0, 40);
        // Every line after the header is one whole row, and each row is there once.
        std::vector<int> seen(WRITERS * 1000, 0);
        std::size_t start = HEADER.size();
        int rows = 0;
        while (start < bytes.size()) {
            const std::size_t end = bytes.find("\r\n", start);
            ASSERT_NE(end, std::string::npos) << "a row without its line end";
            const std::string line = bytes.substr(start, end - start);
            ASSERT_TRUE(line.starts_with("\xEC\x82\xB4\xEB\xA6\xBC,")) << "torn row: " << line;
            const int id = std::stoi(line.substr(7));
            ++seen[static_cast<std::size_t>(id)];
            ++rows;
            start = end + 2;
        }
        EXPECT_EQ(rows, WRITERS * ROWS_EACH);
        for (int w = 0; w < WRITERS; ++w) {
            for (int r = 0; r < ROWS_EACH; ++r) {
                EXPECT_EQ(seen[static_cast<std::size_t>(w * 1000 + r)], 1) << w << "/" << r;
            }
        }
    }
}

}  // namespace
}  // namespace salim
