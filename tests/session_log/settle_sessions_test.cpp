// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/settle_sessions.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "session_log/open_row_file.h"
#include "session_log/reader/session_log_reader.h"
#include "session_log/shared_session_logger.h"
#include "temp_dir.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace salim {
namespace {

using namespace std::chrono;
using testing_support::read_bytes;
using testing_support::TempDir;
using testing_support::write_bytes;

// Checks how settle_unended_sessions turns what a killed game left behind into rows of the session
// log, and how replace_log_row swaps one row in place. The fixture owns a temporary folder and a
// clock, now, which play() moves forward while it records answers. While a session runs, its
// logger holds an open-row file; tests end the session, kill it or put files in place by hand, and
// then settle as the next start of the game would. They compare the counts returned with the rows
// in the log and the open files left in the folder.
constexpr std::string_view GAME = "torvek_68_salimsem";
constexpr std::string_view HEADER =
    "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,correct_actions,"
    "wrong_actions,hints_used,restarts,score\r\n";

class SettleSessionsTest : public ::testing::Test {
  protected:
    SessionLogger make_logger(const std::filesystem::path& fallback = {}) {
        // The clock goes through this, so the logger sees later changes to now and must not
        // outlive the fixture. The fallback path is copied, because its function may run after
        // make_logger has returned and the argument is gone.
        SessionLogger logger(
            std::string(GAME), dir(), [this] { return now; }, [fallback] { return fallback; });
        logger.keep_open_row = true;
        return logger;
    }
    // The fixture does not create this folder. A test that writes files there before a logger has
    // run must create it first, and open_files() throws if it is not there.
    std::filesystem::path dir() const { return temp.path() / "session_logs"; }
    std::filesystem::path log() const { return dir() / "torvek_68_salimsem_sessions.csv"; }

    std::vector<SessionRecord> sessions() const {
        return read_session_log(read_bytes(log())).sessions;
    }
    // The open-row files in the log folder.
    int open_files() const {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir())) {
            count += is_open_row_file_name(entry.path().filename(), GAME) ? 1 : 0;
        }
        return count;
    }
    // Plays `answers` answers, each 30 s after the one before, leaving the session open.
    void play(SessionLogger& logger, int answers) {
        logger.start();
        for (int index = 0; index < answers; ++index) {
            // The clock moves before the answer, so the last of n answers comes 30n s after the
            // start. Right and wrong alternate, starting with right: three answers give 2 right
            // and 1 wrong.
            now += 30s;
            logger.record_answer({.level = 1,
                                  .question = index + 1,
                                  .kind = "left",
                                  .correct = index % 2 == 0,
                                  .chosen_option = 1,
                                  .correct_option = index % 2 == 0 ? 1 : 2,
                                  .answer_ms = 20000});
            logger.increment(index % 2 == 0 ? "correct_actions" : "wrong_actions");
        }
    }

    TempDir temp;
    LocalTime now = LocalTime{local_days{2027y / 1 / 3}} + 10h;
};

TEST_F(SettleSessionsTest, AFinishedSessionLeavesOneRowAndNoOpenFile) {
    SessionLogger logger = make_logger();
    play(logger, 2);
    EXPECT_EQ(open_files(), 1);
    logger.finish("stopped");
    EXPECT_EQ(open_files(), 0);
    EXPECT_EQ(settle_unended_sessions(dir(), {}, GAME).rows_added, 0);
    ASSERT_EQ(sessions().size(), 1U);
    EXPECT_EQ(sessions()[0].answers(), 2);
}

TEST_F(SettleSessionsTest, ASessionStillPlayedIsLeftToItsProgram) {
    SessionLogger logger = make_logger();
    play(logger, 2);
    EXPECT_EQ(settle_unended_sessions(dir(), {}, GAME).rows_added, 0);
    EXPECT_EQ(open_files(), 1);
    // No row has been written yet; one added here would be a second row for the session that
    // finish() ends below.
    EXPECT_FALSE(std::filesystem::exists(log()));
    now += 10s;
    logger.finish("completed");
    ASSERT_EQ(sessions().size(), 1U);
    EXPECT_EQ(sessions()[0].status, "completed");
}

#ifndef _WIN32
// The game killed as a power cut or an out-of-memory kill ends it: nothing runs after its last
// answer. The child plays and kills itself; the parent is the next start.
TEST_F(SettleSessionsTest, AKilledGameGetsOneStoppedRowAtTheNextStart) {
    // The child gets a copy of the fixture: the folder is shared, but its changes to now do not
    // reach the parent, so the 90 s checked below must come from the files.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must not get back into the test runner. SIGKILL also leaves no chance for
    // destructors, so TempDir does not remove the folder that the parent still needs.
    if (child == 0) {
        SessionLogger logger = make_logger();
        play(logger, 3);
        ::raise(SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    // Waiting first makes sure the child is gone and its file locks with it; the next line rejects
    // a child that reached _exit(3).
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_FALSE(std::filesystem::exists(log()));
    EXPECT_EQ(open_files(), 1);

    EXPECT_EQ(settle_unended_sessions(dir(), {}, GAME).rows_added, 1);
    const std::vector<SessionRecord> rows = sessions();
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].status, "stopped");
    EXPECT_EQ(rows[0].correct_actions, 2);
    EXPECT_EQ(rows[0].wrong_actions, 1);
    // The last answer came 90 s after the start.
    EXPECT_EQ(rows[0].ended_at, rows[0].started_at + 90s);
    EXPECT_EQ(open_files(), 0);
    // A second start finds nothing more to do.
    EXPECT_EQ(settle_unended_sessions(dir(), {}, GAME).rows_added, 0);
    EXPECT_EQ(sessions().size(), 1U);
}
#endif

TEST_F(SettleSessionsTest, AnOpenFileWithoutItsLockIsBroughtInOnce) {
    // What a killed program leaves: the open file, let go, and its answers.
    {
        SessionLogger logger = make_logger();
        play(logger, 2);
        // The open row's path and text are taken while the session runs, since finish() removes
        // the file. Deleting the log and writing the text back then leaves an open row that no
        // logger holds.
        const std::filesystem::path open = logger.open_row_path();
        const std::string text = read_bytes(open);
        logger.finish("stopped");
        std::filesystem::remove(log());
        write_bytes(open, text);
    }
    EXPECT_EQ(settle_unended_sessions(dir(), {}, GAME).rows_added, 1);
    ASSERT_EQ(sessions().size(), 1U);
    EXPECT_EQ(sessions()[0].answers(), 2);
    EXPECT_EQ(open_files(), 0);
}

TEST_F(SettleSessionsTest, ARowThatCountsTooFewIsReplacedInPlace) {
    const std::string earlier =
        "torvek_68_salimsem,completed,2027-01-02T09:00:00,2027-01-02T09:10:00,600,ko,0,80,0,0,0,"
        "80\r\n";
    // This row counts 1 answer, while the answers file has 2 for the same start, one right and one
    // wrong. The rows before and after it have no lines in that file and must come through byte
    // for byte.
    const std::string behind =
        "torvek_68_salimsem,stopped,2027-01-03T10:00:00,2027-01-03T10:00:30,30,ko,0,1,0,0,0,1\r\n";
    const std::string later =
        "torvek_68_salimsem,stopped,2027-01-03T11:00:00,2027-01-03T11:00:30,30,ko,0,0,0,0,0,0\r\n";
    std::filesystem::create_directories(dir());
    write_bytes(log(), std::string(HEADER) + earlier + behind + later);
    write_bytes(dir() / "torvek_68_salimsem_answers.csv",
                "game,session_started_at,level,question,kind,correct,chosen_option,"
                "correct_option,answer_ms\r\n"
                "torvek_68_salimsem,2027-01-03T10:00:00,1,1,left,1,2,2,7000\r\n"
                "torvek_68_salimsem,2027-01-03T10:00:00,1,2,spent,0,1,3,5000\r\n");
    const SettleOutcome outcome = settle_unended_sessions(dir(), {}, GAME);
    EXPECT_EQ(outcome.rows_replaced, 1);
    EXPECT_EQ(read_bytes(log()),
              std::string(HEADER) + earlier +
                  "torvek_68_salimsem,stopped,2027-01-03T10:00:00,2027-01-03T10:00:30,30,ko,0,1,"
                  "1,0,0,1\r\n" +
                  later);
    // The browser's view of its storage only grows: there the row stays as it is.
    write_bytes(log(), std::string(HEADER) + earlier + behind + later);
    // With false as the last argument, a row that counts too few is left alone and the log keeps
    // its bytes.
    EXPECT_EQ(settle_unended_sessions(dir(), {}, GAME, false).rows_replaced, 0);
    EXPECT_EQ(read_bytes(log()), std::string(HEADER) + earlier + behind + later);
}

TEST_F(SettleSessionsTest, TheFallbackFoldersRowsCount) {
    const std::filesystem::path fallback = temp.path() / "fallback";
    std::filesystem::create_directories(fallback);
    std::filesystem::create_directories(dir());
    // The answers went beside the log, and the final row, when the log's folder failed, into
    // the fallback folder.
    write_bytes(dir() / "torvek_68_salimsem_answers.csv",
                "torvek_68_salimsem,2027-01-03T10:00:00,1,1,left,1,2,2,7000\r\n");
    write_bytes(fallback / "torvek_68_salimsem_sessions.csv",
                std::string(HEADER) +
                    "torvek_68_salimsem,stopped,2027-01-03T10:00:00,2027-01-03T10:00:30,30,ko,0,"
                    "1,0,0,0,1\r\n");
    // A row with the same start in the fallback folder settles the session, so no second one is
    // added beside the answers.
    EXPECT_EQ(settle_unended_sessions(dir(), fallback, GAME).rows_added, 0);
    EXPECT_FALSE(std::filesystem::exists(log()));
    // Without it, the session gets its row beside its answers.
    std::filesystem::remove(fallback / "torvek_68_salimsem_sessions.csv");
    // An answers file is enough to make a row; no open-row file exists here.
    EXPECT_EQ(settle_unended_sessions(dir(), fallback, GAME).rows_added, 1);
    EXPECT_EQ(sessions().size(), 1U);
}

TEST_F(SettleSessionsTest, AnUnreadableLogIsLeftWithItsOpenFiles) {
    std::filesystem::create_directories(log());  // a folder where the log should be
    {
        SessionLogger logger = make_logger();
        play(logger, 1);
        logger.open_row_path();
        // Ended as a killed program ends: the file let go, not removed.
        logger.start();
    }
    EXPECT_EQ(open_files(), 1);
    EXPECT_EQ(settle_unended_sessions(dir(), {}, GAME).rows_added, 0);
    // Keeping the open file lets a later start add the row once the log can be read.
    EXPECT_EQ(open_files(), 1);
}

struct ReplaceCase {
    const char* name;
    std::string before;
    std::string old_row;
    bool replaced;
    std::string after;
};

class ReplaceLogRow : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceLogRow, ReplacesOnlyAWholeLine) {
    const ReplaceCase& c = GetParam();
    TempDir temp;
    const std::filesystem::path file = temp.path() / "log.csv";
    write_bytes(file, c.before);
    // A refused replacement must leave the file as it was, so before and after are equal in those
    // cases.
    EXPECT_EQ(replace_log_row(file, c.old_row, "new\r\n"), c.replaced);
    EXPECT_EQ(read_bytes(file), c.after);
}

// Of two equal rows the last one is replaced. A match must begin at the start of the file or just
// after a line end: xrow ends in the same bytes as row and is left alone. The names become test
// names, where GoogleTest takes letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ReplaceLogRow,
                         ::testing::Values(ReplaceCase{"the_last_of_two", "h\r\nrow\r\nrow\r\n",
                                                       "row\r\n", true, "h\r\nrow\r\nnew\r\n"},
                                           ReplaceCase{"the_first_line", "row\r\nx\r\n", "row\r\n",
                                                       true, "new\r\nx\r\n"},
                                           // The end of a longer line is not the row.
                                           ReplaceCase{"inside_a_line", "h\r\nxrow\r\n", "row\r\n",
                                                       false, "h\r\nxrow\r\n"},
                                           ReplaceCase{"missing", "h\r\n", "row\r\n", false,
                                                       "h\r\n"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace salim
