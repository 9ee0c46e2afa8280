// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "session_log/log_file_append.h"
#include "session_log/shared_session_logger.h"
#include "temp_dir.h"

namespace salim {
namespace {

using namespace std::chrono;
using testing_support::read_bytes;
using testing_support::TempDir;

// Runs `work` in a forked child and in this process at the same moment; `work` is told whether
// it runs in the child. True when both report success.
bool run_in_two_processes(const std::function<bool(bool in_child)>& work) {
    int go[2];
    if (::pipe(go) != 0) {
        return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        ::close(go[1]);
        char signal = 0;
        // Both sides start together: the child waits for the parent's go-ahead.
        const bool released = ::read(go[0], &signal, 1) == 1;
        ::_exit(released && work(true) ? 0 : 1);
    }
    ::close(go[0]);
    const bool released = ::write(go[1], "g", 1) == 1;
    ::close(go[1]);
    const bool parent_ok = released && work(false);
    int status = 0;
    if (::waitpid(child, &status, 0) != child) {
        return false;
    }
    return parent_ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The file cut into its lines; every line, the last included, must end in CR LF, and a line
// holding a lone CR or LF would show a torn or mixed row.
std::vector<std::string> crlf_lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", from);
        if (end == std::string::npos) {
            ADD_FAILURE() << "the file does not end in CR LF";
            break;
        }
        lines.push_back(bytes.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

TEST(ConcurrentAppend, TwoGameProcessesWritingAtOnceLeaveWholeRowsAndOneHeader) {
    const TempDir temp;
    constexpr int SESSIONS_EACH = 1000;
    const std::filesystem::path dir = temp.path() / "session_logs";
    const LocalTime ten = LocalTime{local_days{2024y / 11 / 5}} + 10h;

    const bool ok = run_in_two_processes([&](bool in_child) {
        LocalTime now = ten;
        SessionLogger logger(
            "shared", dir, [&now] { return now; }, LogDirProvider{});
        for (int i = 0; i < SESSIONS_EACH; ++i) {
            now = ten;
            logger.start();
            logger.set_metric("score", i);
            now = ten + 1s;
            logger.finish(in_child ? "stopped" : "completed");
        }
        return true;
    });
    ASSERT_TRUE(ok);

    const std::vector<std::string> lines = crlf_lines(read_bytes(dir / "shared_sessions.csv"));
    ASSERT_EQ(lines.size(), 1u + 2u * SESSIONS_EACH);
    EXPECT_EQ(lines[0],
              "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,"
              "correct_actions,wrong_actions,hints_used,restarts,score");
    // Each process's rows come whole and in its own order, whatever the interleaving.
    int next_completed = 0;
    int next_stopped = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        ASSERT_EQ(line.find_first_of("\r\n"), std::string::npos) << "line " << i;
        const std::string tail = ",2024-11-05T10:00:00,2024-11-05T10:00:01,1,ko,0,0,0,0,0,";
        if (line == "shared,completed" + tail + std::to_string(next_completed)) {
            ++next_completed;
        } else if (line == "shared,stopped" + tail + std::to_string(next_stopped)) {
            ++next_stopped;
        } else {
            FAIL() << "line " << i << " is not a whole row in its place: " << line;
        }
    }
    EXPECT_EQ(next_completed, SESSIONS_EACH);
    EXPECT_EQ(next_stopped, SESSIONS_EACH);
}

TEST(ConcurrentAppend, TwoProcessesCreatingTheSameFileWriteOneHeaderAtItsTop) {
    const TempDir temp;
    constexpr int FILES = 200;
    const auto file_for = [&](int k) {
        return temp.path() / ("race_" + std::to_string(k) + ".csv");
    };

    const bool ok = run_in_two_processes([&](bool in_child) {
        bool all_written = true;
        for (int k = 0; k < FILES; ++k) {
            all_written =
                append_log_row(file_for(k), "header\r\n", in_child ? "child\r\n" : "parent\r\n") &&
                all_written;
        }
        return all_written;
    });
    ASSERT_TRUE(ok);

    for (int k = 0; k < FILES; ++k) {
        const std::string bytes = read_bytes(file_for(k));
        EXPECT_TRUE(bytes == "header\r\nchild\r\nparent\r\n" ||
                    bytes == "header\r\nparent\r\nchild\r\n")
            << "file " << k << ": " << bytes;
    }
    // Only the log files remain: no scratch file was left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()),
                            std::filesystem::directory_iterator()),
              FILES);
}

}  // namespace
}  // namespace salim
