// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/provisional_row.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace salim {
namespace {

using namespace std::chrono;
using testing_support::read_bytes;
using testing_support::TempDir;
using testing_support::write_bytes;

// Checks a row that is written for a session still in progress and can later be taken out of the
// log again. A test starts a session, moves a hand-set clock, writes the row and passes the
// returned ProvisionalRow to the retract call, then compares the file byte for byte. The cases
// vary what the file held before and what happened to it in between. The session has to stay open
// meanwhile, so that finish can still log it once.
constexpr std::string_view HEADER =
    "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,correct_actions,"
    "wrong_actions,hints_used,restarts,score\r\n";
constexpr std::string_view EARLIER_ROW =
    "torvek_68_salimsem,completed,2024-11-04T09:00:00,2024-11-04T09:10:00,600,ko,0,80,0,0,0,80\r\n";
constexpr std::string_view OTHER_ROW =
    "torvek_68_salimsem,stopped,2024-11-05T10:01:00,2024-11-05T10:02:00,60,ko,0,1,0,0,0,1\r\n";

LocalTime at(nanoseconds time_of_day) {
    return LocalTime{local_days{2024y / 11 / 5}} + time_of_day;
}

class ProvisionalRowTest : public ::testing::Test {
  protected:
    // The clock lambda keeps the fixture's address and reads `now` at each call, so assigning
    // `now` moves the time of a logger already made. The fallback gives an empty path, which
    // leaves the log folder as the one place for a row.
    SessionLogger make_logger() {
        return SessionLogger(
            "torvek_68_salimsem", dir(), [this] { return now; },
            [] { return std::filesystem::path(); });
    }
    std::filesystem::path dir() const { return temp.path() / "session_logs"; }
    std::filesystem::path file() const { return dir() / "torvek_68_salimsem_sessions.csv"; }

    TempDir temp;
    LocalTime now = at(10h);
};

TEST_F(ProvisionalRowTest, NothingIsWrittenWithoutAnOpenSession) {
    const SessionLogger logger = make_logger();
    // start was not called, so there is no session to describe: the result is empty and no log
    // file appears.
    EXPECT_FALSE(write_provisional_row(logger, "stopped"));
    EXPECT_FALSE(std::filesystem::exists(file()));
}

// What the log held before the provisional row, and what was done to the file between writing
// and taking back the row.
struct RetractCase {
    // Also becomes the last part of the test's name, where GoogleTest does not accept spaces or
    // punctuation.
    const char* name;
    std::optional<std::string> before;  // nothing: no file yet
    std::function<void(const std::filesystem::path&)> meanwhile;
    // False where the row can no longer be found, because the file was rewritten or removed.
    bool retracted;
    // The file after the row was taken back; nothing: no file.
    std::optional<std::string> after_retract;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter; without
// it the output would show the struct's raw bytes.
void PrintTo(const RetractCase& c, std::ostream* os) {
    *os << c.name;
}

class Retract : public ProvisionalRowTest, public ::testing::WithParamInterface<RetractCase> {};

TEST_P(Retract, TakesBackExactlyTheProvisionalRow) {
    const RetractCase& c = GetParam();
    // An empty string counts as set here, so that case begins with an existing file of no bytes,
    // which gets no header.
    if (c.before) {
        std::filesystem::create_directories(dir());
        write_bytes(file(), *c.before);
    }
    SessionLogger logger = make_logger();
    logger.start("ko");
    logger.increment("correct_actions");
    logger.set_metric("score", 1);
    // Five minutes after the start, hence the 300 seconds in the row below.
    now = at(10h + 5min);
    const std::optional<ProvisionalRow> row = write_provisional_row(logger, "stopped");
    ASSERT_TRUE(row);
    const std::string provisional =
        "torvek_68_salimsem,stopped,2024-11-05T10:00:00,2024-11-05T10:05:00,300,ko,0,1,0,0,0,1\r\n";
    EXPECT_EQ(read_bytes(file()),
              c.before ? *c.before + provisional : std::string(HEADER) + provisional);
    EXPECT_TRUE(logger.active) << "the session goes on";

    if (c.meanwhile) {
        c.meanwhile(file());
    }
    EXPECT_EQ(retract_provisional_row(*row), c.retracted);
    if (c.after_retract) {
        EXPECT_EQ(read_bytes(file()), *c.after_retract);
    } else {
        EXPECT_FALSE(std::filesystem::exists(file()));
    }
}

const std::string WITH_EARLIER = std::string(HEADER) + std::string(EARLIER_ROW);

// If the row made the file, taking it back removes the file too, unless another row has come after
// it: then the header stays for that row. A file that was there before stays, even when it ends up
// empty. When the row is gone, nothing is changed.
INSTANTIATE_TEST_SUITE_P(
    Cases, Retract,
    ::testing::Values(
        RetractCase{"TheRowMadeTheFile", std::nullopt, nullptr, true, std::nullopt},
        RetractCase{"AfterEarlierRows", WITH_EARLIER, nullptr, true, WITH_EARLIER},
        RetractCase{"AnEmptyFileStaysEmpty", std::string(), nullptr, true, std::string()},
        RetractCase{"ARowAppendedSinceIsKept", WITH_EARLIER,
                    [](const std::filesystem::path& f) {
                        write_bytes(f, read_bytes(f) + std::string(OTHER_ROW));
                    },
                    true, WITH_EARLIER + std::string(OTHER_ROW)},
        RetractCase{"AMadeFileWithARowSinceKeepsThatRow", std::nullopt,
                    [](const std::filesystem::path& f) {
                        write_bytes(f, read_bytes(f) + std::string(OTHER_ROW));
                    },
                    true, std::string(HEADER) + std::string(OTHER_ROW)},
        RetractCase{"ARewrittenFileIsLeftAlone", WITH_EARLIER,
                    [](const std::filesystem::path& f) { write_bytes(f, WITH_EARLIER); }, false,
                    WITH_EARLIER},
        RetractCase{"AGoneFileStaysGone", WITH_EARLIER,
                    [](const std::filesystem::path& f) { std::filesystem::remove(f); }, false,
                    std::nullopt}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(ProvisionalRowTest, ASessionThatGoesOnAfterTheRowIsTakenBackIsLoggedOnce) {
    SessionLogger logger = make_logger();
    logger.start("ko");
    logger.increment("correct_actions");
    now = at(10h + 1min);
    const std::optional<ProvisionalRow> row = write_provisional_row(logger, "stopped");
    ASSERT_TRUE(row);
    // Has to happen before finish, or the log would hold two rows for the one session.
    ASSERT_TRUE(retract_provisional_row(*row));
    logger.increment("wrong_actions");
    now = at(10h + 9min);
    // The row covers the whole session: 10:00 to 10:09 is 540 seconds, with the answers from
    // before and after the provisional row. The score was not set, so it is 0.
    logger.finish("completed");
    EXPECT_EQ(read_bytes(file()), std::string(HEADER) +
                                      "torvek_68_salimsem,completed,2024-11-05T10:00:00,"
                                      "2024-11-05T10:09:00,540,ko,0,1,1,0,0,0\r\n");
    // Writing the provisional row did not count as finishing a session.
    EXPECT_EQ(logger.sessions_finished, 1);
}

TEST_F(ProvisionalRowTest, ARowThatWentElsewhereIsNotProvisional) {
    // The log folder cannot be made (a file stands in its way) and there is no fallback, so the
    // row cannot go where it could be found again.
    std::filesystem::create_directories(temp.path());
    // With a plain file at the folder's path, neither the folder nor a log file inside it can be
    // created.
    write_bytes(dir(), "not a folder");
    SessionLogger logger = make_logger();
    logger.start("ko");
    EXPECT_FALSE(write_provisional_row(logger, "stopped"));
    EXPECT_TRUE(logger.active);
}

}  // namespace
}  // namespace salim
