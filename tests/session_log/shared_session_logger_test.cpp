// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/shared_session_logger.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "temp_dir.h"

namespace salim {
namespace {

using namespace std::chrono;
using testing_support::read_bytes;
using testing_support::TempDir;
using testing_support::write_bytes;

// Drives SessionLogger from construction through start, counter changes and finish, then checks
// the bytes of the CSV file it leaves behind. The fixture's make_logger ties a logger to the
// members `now` and `fallback_dir`, so a test steers time and the second folder by assigning those
// members between calls. play runs a whole session, while lines_of, fields_of and last_row cut the
// result into rows and columns. The tests cover normal rows, the header rule, calls out of order,
// quoting, and failures of folders, fallback and clock, after which the session must still end up
// closed.
constexpr std::string_view GAME_KEY = "torvek_68_salimsem";
constexpr std::string_view FILE_NAME = "torvek_68_salimsem_sessions.csv";
// Twelve columns, and their order is what the tests rely on when they index a row: 2 and 3 are the
// times, 4 the duration, 5 the language, and the six counters follow.
constexpr std::string_view HEADER =
    "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,correct_actions,"
    "wrong_actions,hints_used,restarts,score\r\n";

// The offset may pass midnight: 24h + 1s gives 00:00:01 on 6 November.
LocalTime on_nov_5(nanoseconds time_of_day) {
    return LocalTime{local_days{2024y / 11 / 5}} + time_of_day;
}

// The rows of a log file without their CR LF ends.
std::vector<std::string> lines_of(const std::string& bytes) {
    // Empty input gives no rows, and a closing CR LF adds no empty row after it, so a log with the
    // header and one session counts as 2.
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", from);
        if (end == std::string::npos) {
            // A last row that lacks its CR LF is still returned, so a cut-off write shows up in
            // the comparison instead of vanishing.
            lines.push_back(bytes.substr(from));
            break;
        }
        lines.push_back(bytes.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

// The fields of a row in which no field is quoted.
std::vector<std::string> fields_of(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = line.find(',', from);
        // For the last field `comma` is npos, and npos - from is a count far past the end, which
        // substr cuts down to the rest of the line. The push therefore comes before the npos
        // check; "a," gives "a" and an empty field.
        fields.push_back(line.substr(from, comma - from));
        if (comma == std::string::npos) {
            return fields;
        }
        from = comma + 1;
    }
}

// Every logger here reads a clock the test sets by hand and writes under the test's own
// temporary folder, with a fallback folder of its own whose requests are counted.
class SessionLoggerTest : public ::testing::Test {
  protected:
    SessionLogger make_logger(std::filesystem::path dir, std::string key = std::string(GAME_KEY)) {
        // Both lambdas capture `this`, so the logger sees later changes to `now` and
        // `fallback_dir` but must not outlive the fixture.
        return SessionLogger(
            std::move(key), std::move(dir), [this] { return now; },
            [this] {
                // Counting the calls lets a test prove that the fallback was not even asked for,
                // which the absence of a file there would not show.
                ++fallback_requests;
                return fallback_dir;
            });
    }
    SessionLogger make_logger() { return make_logger(primary_dir()); }

    // Two levels below the temporary folder, so that a test can put an obstacle at either level
    // and can see whether the parent was created too.
    std::filesystem::path primary_dir() const { return temp.path() / "game" / "session_logs"; }
    std::filesystem::path primary_file() const { return primary_dir() / FILE_NAME; }
    std::filesystem::path fallback_file() const { return fallback_dir / FILE_NAME; }

    // Plays one session the way the engine does: one count per answer and the running total
    // of right answers as the score after each.
    void play(SessionLogger& logger, LocalTime start, LocalTime end, int right, int wrong,
              std::string_view status) {
        // The clock is set before start and moved on before finish, because those two calls take
        // the start and end times from it.
        now = start;
        logger.start("ko");
        int total = 0;
        for (int i = 0; i < right + wrong; ++i) {
            // All right answers come first: with 71 right and 9 wrong the score climbs to 71 and
            // is then set to 71 nine more times.
            if (i < right) {
                logger.increment("correct_actions");
                ++total;
            } else {
                logger.increment("wrong_actions");
            }
            // With no answers at all the loop does not run, and the score in the row is the 0 that
            // start put there.
            logger.set_metric("score", total);
        }
        now = end;
        logger.finish(status);
    }

    // The last row written to `file`, split into its fields.
    static std::vector<std::string> last_row(const std::filesystem::path& file) {
        const std::vector<std::string> lines = lines_of(read_bytes(file));
        // An empty file gives an empty vector, so callers check the size before they index the
        // result.
        return lines.empty() ? std::vector<std::string>{} : fields_of(lines.back());
    }

    // Must stay above `fallback_dir`: members are initialised in the order of declaration, and
    // that one's initialiser calls temp.path().
    TempDir temp;
    LocalTime now = on_nov_5(10h);
    std::filesystem::path fallback_dir = temp.path() / "user_data" / "session_logs";
    int fallback_requests = 0;
};

TEST_F(SessionLoggerTest, WritesOneCompletedAndOneStoppedGameExactlyAsTheLogFormatShows) {
    SessionLogger logger = make_logger();
    // From 09:12:40.3 to 09:27:15.4 is 875.1 seconds, written as 875; the second game's 2 minutes
    // 42 seconds give 162.
    play(logger, on_nov_5(9h + 12min + 40s + 300ms), on_nov_5(9h + 27min + 15s + 400ms), 71, 9,
         "completed");
    play(logger, on_nov_5(15h + 3min + 9s), on_nov_5(15h + 5min + 51s), 6, 4, "stopped");

    const std::string want = std::string(HEADER) +
                             "torvek_68_salimsem,completed,2024-11-05T09:12:40,"
                             "2024-11-05T09:27:15,875,ko,0,71,9,0,0,71\r\n"
                             "torvek_68_salimsem,stopped,2024-11-05T15:03:09,"
                             "2024-11-05T15:05:51,162,ko,0,6,4,0,0,6\r\n";
    EXPECT_EQ(read_bytes(primary_file()), want);
    EXPECT_EQ(logger.log_file_path(), primary_file());
    EXPECT_EQ(fallback_requests, 0);
}

TEST_F(SessionLoggerTest, CutsTimesToWholeSecondsAndTruncatesTheDuration) {
    struct Case {
        LocalTime start;
        LocalTime end;
        std::string_view want_started;
        std::string_view want_ended;
        std::string_view want_duration;
    };
    // The duration comes from the uncut times and is then cut towards zero. In the first case 1.2
    // s gives 1 although the written times lie 2 s apart; in the third -2.5 s gives -2, where
    // rounding down would give -3; in the fourth -1.2 s gives -1 although the written times differ
    // by 2.
    const Case cases[] = {
        {on_nov_5(10h + 900ms), on_nov_5(10h + 2s + 100ms), "2024-11-05T10:00:00",
         "2024-11-05T10:00:02", "1"},
        {on_nov_5(10h), on_nov_5(10h + 59s + 990ms), "2024-11-05T10:00:00", "2024-11-05T10:00:59",
         "59"},
        // A clock set back during the session.
        {on_nov_5(10h + 5s), on_nov_5(10h + 2s + 500ms), "2024-11-05T10:00:05",
         "2024-11-05T10:00:02", "-2"},
        {on_nov_5(10h + 2s + 100ms), on_nov_5(10h + 900ms), "2024-11-05T10:00:02",
         "2024-11-05T10:00:00", "-1"},
        {on_nov_5(23h + 59min + 59s + 999ms), on_nov_5(24h + 1s), "2024-11-05T23:59:59",
         "2024-11-06T00:00:01", "1"},
    };
    for (const Case& c : cases) {
        // Each round appends to the same file through a new logger, so the last row is the one
        // this round wrote.
        SessionLogger logger = make_logger();
        play(logger, c.start, c.end, 0, 0, "stopped");
        const std::vector<std::string> row = last_row(primary_file());
        // Stops the test on a short row, since the indexing below would otherwise read past the
        // end of the vector.
        ASSERT_EQ(row.size(), 12u);
        EXPECT_EQ(row[2], c.want_started);
        EXPECT_EQ(row[3], c.want_ended);
        EXPECT_EQ(row[4], c.want_duration) << c.want_started << " -> " << c.want_ended;
    }
}

TEST_F(SessionLoggerTest, ConstructionTouchesNoFileAndStartCreatesTheLogDirectory) {
    SessionLogger logger = make_logger();
    EXPECT_EQ(logger.game_key, GAME_KEY);
    EXPECT_EQ(logger.log_dir, primary_dir());
    EXPECT_FALSE(logger.active);
    EXPECT_FALSE(logger.started_at.has_value());
    EXPECT_TRUE(logger.metrics.empty());
    EXPECT_TRUE(logger.metadata.empty());
    // Looks at the parent folder, so that a constructor creating just part of the path would be
    // noticed as well.
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "game"));

    now = on_nov_5(10h + 900ms);
    logger.start();
    EXPECT_TRUE(std::filesystem::is_directory(primary_dir()));
    // The folder is made at start, but the file has to wait for finish: an open session leaves no
    // trace in the log.
    EXPECT_FALSE(std::filesystem::exists(primary_file()));
    EXPECT_TRUE(logger.active);
    // The fraction of a second is kept in memory; it is dropped when the row is written, and the
    // duration depends on it.
    EXPECT_EQ(logger.started_at, on_nov_5(10h + 900ms));
    // Copied into a vector so that the comparison covers the order of the entries too, which is
    // the order of the last six columns.
    const std::vector<MetricTable::Entry> counters(logger.metrics.begin(), logger.metrics.end());
    const std::vector<MetricTable::Entry> want{{"levels_cleared", 0}, {"correct_actions", 0},
                                               {"wrong_actions", 0},  {"hints_used", 0},
                                               {"restarts", 0},       {"score", 0}};
    EXPECT_EQ(counters, want);
    // start() without an argument stores "ko" as the language.
    EXPECT_EQ(logger.metadata,
              (std::map<std::string, std::string, std::less<>>{{"language", "ko"}}));
}

TEST_F(SessionLoggerTest, WritesTheHeaderAgainAfterTheFileWasDeleted) {
    SessionLogger logger = make_logger();
    play(logger, on_nov_5(10h), on_nov_5(10h + 10s), 1, 0, "completed");
    // The same logger goes on after the file is gone, so it has to look at the disk for every row
    // and may not remember that it has already written a header.
    std::filesystem::remove(primary_file());
    play(logger, on_nov_5(11h), on_nov_5(11h + 20s), 0, 1, "stopped");
    EXPECT_EQ(read_bytes(primary_file()),
              std::string(HEADER) +
                  "torvek_68_salimsem,stopped,2024-11-05T11:00:00,2024-11-05T11:00:20,20,ko,0,0,1,"
                  "0,0,0\r\n");
}

TEST_F(SessionLoggerTest, AddsNoHeaderToAnExistingEmptyFile) {
    std::filesystem::create_directories(primary_dir());
    // The header depends on whether the file exists, not on its size: zero bytes still count as an
    // existing log, and the row becomes its first line.
    write_bytes(primary_file(), "");
    SessionLogger logger = make_logger();
    play(logger, on_nov_5(10h), on_nov_5(10h + 3s), 2, 1, "stopped");
    EXPECT_EQ(read_bytes(primary_file()),
              "torvek_68_salimsem,stopped,2024-11-05T10:00:00,2024-11-05T10:00:03,3,ko,0,2,1,0,0,"
              "2\r\n");
}

TEST_F(SessionLoggerTest, FinishWritesNothingWithoutAnOpenSession) {
    SessionLogger logger = make_logger();
    logger.finish("stopped");
    // A finish without a start must not create the folder either.
    EXPECT_FALSE(std::filesystem::exists(primary_dir()));

    play(logger, on_nov_5(10h), on_nov_5(10h + 1s), 0, 0, "completed");
    const std::string after_one = read_bytes(primary_file());
    // The first finish closed the session, so a second one must not add the same game twice.
    logger.finish("stopped");
    EXPECT_EQ(read_bytes(primary_file()), after_one);
    EXPECT_EQ(lines_of(after_one).size(), 2u);

    // An open flag without a start time is not a session either.
    logger.active = true;
    // The finish inside play cleared started_at, so setting the flag by hand leaves a state with
    // no start time to compute a duration from.
    logger.finish("stopped");
    EXPECT_EQ(read_bytes(primary_file()), after_one);
    EXPECT_EQ(fallback_requests, 0);
}

TEST_F(SessionLoggerTest, CountersChangeOnlyWhileASessionIsOpen) {
    SessionLogger logger = make_logger();
    logger.increment("correct_actions", 5);
    logger.set_metric("score", 9);
    // Checks for an empty table rather than a value of 0: a call outside a session must not even
    // create the entry.
    EXPECT_TRUE(logger.metrics.empty());

    play(logger, on_nov_5(10h), on_nov_5(10h + 1s), 1, 0, "completed");
    EXPECT_TRUE(logger.metrics.empty());
    EXPECT_TRUE(logger.metadata.empty());
    EXPECT_FALSE(logger.active);
    EXPECT_FALSE(logger.started_at.has_value());
    logger.increment("correct_actions", 5);
    logger.set_metric("score", 9);
    EXPECT_TRUE(logger.metrics.empty());

    logger.start();
    // The 5 and the 9 passed while no session was open are not saved up for the next one; start
    // begins at zero.
    EXPECT_EQ(logger.metrics.get("correct_actions"), 0);
    EXPECT_EQ(logger.metrics.get("score"), 0);
    logger.increment("wrong_actions", 3);
    // The amount defaults to 1, so 3 + 1 gives the 4 expected below.
    logger.increment("wrong_actions");
    // set_metric replaces the value, and negative numbers are kept as they are.
    logger.set_metric("score", -7);
    EXPECT_EQ(logger.metrics.get("wrong_actions"), 4);
    EXPECT_EQ(logger.metrics.get("score"), -7);
}

TEST_F(SessionLoggerTest, StartingAgainDiscardsTheOpenSessionUnwritten) {
    SessionLogger logger = make_logger();
    now = on_nov_5(9h);
    // None of this may reach the file: the one row expected shows "ko", the 10:00:00 start and 1
    // right answer, not "en", 09:00:00 or 5.
    logger.start("en");
    logger.increment("correct_actions", 4);
    play(logger, on_nov_5(10h), on_nov_5(10h + 7s), 1, 1, "completed");
    EXPECT_EQ(read_bytes(primary_file()),
              std::string(HEADER) +
                  "torvek_68_salimsem,completed,2024-11-05T10:00:00,2024-11-05T10:00:07,7,ko,0,1,1,"
                  "0,0,1\r\n");
}

TEST_F(SessionLoggerTest, WritesOnlyTheSixCountersAndZeroForAMissingOne) {
    SessionLogger logger = make_logger();
    now = on_nov_5(10h);
    logger.start();
    // Names outside the six columns are accepted and can be read back from the table, but the row
    // has no place for them.
    logger.increment("bonus", 42);
    logger.set_metric("streak", 8);
    // Set in another order than the columns, which shows that values are placed by name: the row
    // must read 3, 1, 0, 2, 1, 0.
    logger.set_metric("hints_used", 2);
    logger.set_metric("restarts", 1);
    logger.set_metric("levels_cleared", 3);
    logger.increment("correct_actions");
    // Takes away a counter that start had created, so finish has to supply the 0 itself.
    logger.metrics.erase("score");
    EXPECT_EQ(logger.metrics.get("bonus"), 42);
    now = on_nov_5(10h + 1s);
    logger.finish("completed");
    const std::vector<std::string> want{"torvek_68_salimsem",
                                        "completed",
                                        "2024-11-05T10:00:00",
                                        "2024-11-05T10:00:01",
                                        "1",
                                        "ko",
                                        "3",
                                        "1",
                                        "0",
                                        "2",
                                        "1",
                                        "0"};
    EXPECT_EQ(last_row(primary_file()), want);
}

TEST_F(SessionLoggerTest, WritesTheSessionLanguageOrKoWhenItIsMissing) {
    struct Case {
        std::optional<std::string_view> language;
        bool erase_it;
        std::string_view want;
    };
    // A missing language and an empty one are different: erasing the entry brings back "ko" even
    // after start("en"), whereas an empty string is written as an empty field.
    const Case cases[] = {
        {std::nullopt, false, "ko"},
        {"en", false, "en"},
        {"en", true, "ko"},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        SessionLogger logger = make_logger();
        now = on_nov_5(10h);
        if (c.language) {
            logger.start(*c.language);
        } else {
            logger.start();
        }
        if (c.erase_it) {
            logger.metadata.erase("language");
        }
        logger.finish("stopped");
        const std::vector<std::string> row = last_row(primary_file());
        ASSERT_EQ(row.size(), 12u);
        EXPECT_EQ(row[5], c.want);
    }
}

TEST_F(SessionLoggerTest, QuotesFieldsThatNeedIt) {
    // A comma or a double quote puts the field in quotes, and each inner quote is doubled, so k"o
    // becomes "k""o". The file name takes the key unquoted. The whole file is compared because
    // fields_of would split inside the quotes.
    SessionLogger logger = make_logger(primary_dir(), "a,b");
    now = on_nov_5(10h);
    logger.start("k\"o");
    logger.finish("stopped, by \"menu\"");
    EXPECT_EQ(read_bytes(primary_dir() / "a,b_sessions.csv"),
              std::string(HEADER) +
                  "\"a,b\",\"stopped, by \"\"menu\"\"\",2024-11-05T10:00:00,2024-11-05T10:00:00,0,"
                  "\"k\"\"o\",0,0,0,0,0,0\r\n");
}

TEST_F(SessionLoggerTest, KeepsRowsInTheFallbackDirectoryWhenTheLogDirectoryCannotTakeThem) {
    struct Case {
        const char* name;
        // Puts something in the way of the log directory or its file.
        void (*block)(const std::filesystem::path& primary_dir, const std::filesystem::path& file);
    };
    const Case cases[] = {
        {"a file stands where a parent folder should be",
         [](const std::filesystem::path& dir, const std::filesystem::path&) {
             // Creates the grandparent first, since a file can't be written into a folder that
             // does not exist yet.
             std::filesystem::create_directories(dir.parent_path().parent_path());
             write_bytes(dir.parent_path(), "not a folder");
         }},
        {"a file stands where the log folder should be",
         [](const std::filesystem::path& dir, const std::filesystem::path&) {
             std::filesystem::create_directories(dir.parent_path());
             write_bytes(dir, "not a folder");
         }},
        {"a folder stands where the log file should be",
         [](const std::filesystem::path&, const std::filesystem::path& file) {
             std::filesystem::create_directories(file);
         }},
    };
    for (const Case& c : cases) {
        // Each case needs a folder of its own, or the obstacle and the rows of the case before
        // would still be there.
        const TempDir case_dir;
        const std::filesystem::path dir = case_dir.path() / "game" / "session_logs";
        // Takes effect because the fallback lambda reads this member when it is called, not when
        // the logger is made.
        fallback_dir = case_dir.path() / "user_data" / "session_logs";
        fallback_requests = 0;
        c.block(dir, dir / FILE_NAME);

        SessionLogger logger = make_logger(dir);
        play(logger, on_nov_5(10h), on_nov_5(10h + 4s), 3, 1, "stopped");
        play(logger, on_nov_5(11h), on_nov_5(11h + 5s), 2, 0, "completed");

        EXPECT_EQ(read_bytes(fallback_file()),
                  std::string(HEADER) +
                      "torvek_68_salimsem,stopped,2024-11-05T10:00:00,2024-11-05T10:00:04,4,ko,0,"
                      "3,1,0,0,3\r\n"
                      "torvek_68_salimsem,completed,2024-11-05T11:00:00,2024-11-05T11:00:05,5,ko,"
                      "0,2,0,0,0,2\r\n")
            << c.name;
        // One request for each row that the log folder could not take: start asks for none, and
        // the second finish asks again instead of reusing the first answer.
        EXPECT_EQ(fallback_requests, 2) << c.name;
        EXPECT_FALSE(logger.active) << c.name;
        // Asks for a regular file rather than for existence, because in the last case a folder
        // stands at this path and should stay there.
        EXPECT_FALSE(std::filesystem::is_regular_file(dir / FILE_NAME)) << c.name;
    }
}

TEST_F(SessionLoggerTest, AddsNoHeaderToAnExistingFallbackFile) {
    write_bytes(temp.path() / "game", "in the way");
    std::filesystem::create_directories(fallback_dir);
    // The existing line is no header, yet none is added: as in the log folder, it is enough that
    // the file exists.
    write_bytes(fallback_file(), "earlier\r\n");
    SessionLogger logger = make_logger();
    play(logger, on_nov_5(10h), on_nov_5(10h + 1s), 0, 0, "stopped");
    EXPECT_EQ(read_bytes(fallback_file()),
              "earlier\r\n"
              "torvek_68_salimsem,stopped,2024-11-05T10:00:00,2024-11-05T10:00:01,1,ko,0,0,0,0,0,"
              "0\r\n");
}

TEST_F(SessionLoggerTest, APlayersRowsGoIntoTheirFolderThereAndInTheFallback) {
    SessionLogger logger = make_logger();
    // Set after construction, so the path has to be built from the current value on each use.
    logger.player_folder = std::filesystem::path(u8"영희");
    EXPECT_EQ(logger.log_file_path(), primary_dir() / std::filesystem::path(u8"영희") / FILE_NAME);
    play(logger, on_nov_5(10h), on_nov_5(10h + 1s), 1, 0, "completed");
    // Called after the session has closed; the log must still hold just the header and one row.
    logger.record_answer({});
    EXPECT_EQ(lines_of(read_bytes(logger.log_file_path())).size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(primary_file()));
    // A file where her folder should be: the row goes to her folder in the fallback directory.
    std::filesystem::remove_all(primary_dir() / std::filesystem::path(u8"영희"));
    // The unnamed stream is closed at the end of this statement, so the file is on disk before the
    // next session starts.
    std::ofstream(primary_dir() / std::filesystem::path(u8"영희")) << "in the way";
    play(logger, on_nov_5(11h), on_nov_5(11h + 1s), 0, 1, "stopped");
    EXPECT_EQ(
        lines_of(read_bytes(fallback_dir / std::filesystem::path(u8"영희") / FILE_NAME)).size(),
        2u);
    // The player's folder must be kept in the fallback as well, or rows of different players would
    // end up in one file.
    EXPECT_FALSE(std::filesystem::exists(fallback_file()));
}

TEST_F(SessionLoggerTest, UsesTheFallbackDirectoryWhenTheLogDirectoryIsReadOnly) {
#if defined(_WIN32)
    GTEST_SKIP() << "a folder's read-only attribute does not keep Windows from writing into it";
#else
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser may write into read-only folders";
    }
#endif
    std::filesystem::create_directories(primary_dir());
    // Without the owner's write permission no file can be created here, while read and execute
    // still let the test look inside.
    std::filesystem::permissions(
        primary_dir(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    SessionLogger logger = make_logger();
    play(logger, on_nov_5(10h), on_nov_5(10h + 1s), 1, 0, "completed");
    EXPECT_FALSE(std::filesystem::exists(primary_file()));
    EXPECT_EQ(lines_of(read_bytes(fallback_file())).size(), 2u);
}

TEST_F(SessionLoggerTest, ClosesTheSessionQuietlyWhenNoDirectoryCanTakeTheRow) {
    struct Case {
        const char* name;
        LogDirProvider fallback;
    };
    // Four ways to be left without a second folder: no function, an empty path, a path that cannot
    // be created because "game" is a file, and a function that throws.
    const Case cases[] = {
        {"no fallback", LogDirProvider{}},
        {"empty fallback", [] { return std::filesystem::path{}; }},
        {"fallback below a file", [this] { return temp.path() / "game" / "user_data"; }},
        {"fallback lookup throws",
         []() -> std::filesystem::path { throw std::runtime_error("no user folder"); }},
    };
    write_bytes(temp.path() / "game", "in the way");
    for (const Case& c : cases) {
        // Built directly because make_logger would supply the fixture's working fallback.
        SessionLogger logger(
            std::string(GAME_KEY), primary_dir(), [this] { return now; }, c.fallback);
        now = on_nov_5(10h);
        logger.start();
        logger.increment("correct_actions");
        now = on_nov_5(10h + 1s);
        // An exception leaving this call would fail the test, so the error of the lookup has to be
        // caught inside finish.
        logger.finish("stopped");
        EXPECT_FALSE(logger.active) << c.name;
        EXPECT_FALSE(logger.started_at.has_value()) << c.name;
        EXPECT_TRUE(logger.metrics.empty()) << c.name;
        EXPECT_TRUE(logger.metadata.empty()) << c.name;
    }
    EXPECT_EQ(read_bytes(temp.path() / "game"), "in the way");
    // This is where the fixture's own fallback lies; nothing may appear there, since no case names
    // it.
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "user_data"));
}

TEST_F(SessionLoggerTest, AFailingClockLeavesNoSessionOpenAndWritesNothing) {
    bool clock_works = true;
    SessionLogger logger(
        std::string(GAME_KEY), primary_dir(),
        [&]() -> LocalTime {
            if (!clock_works) {
                throw std::runtime_error("clock unreadable");
            }
            return now;
        },
        LogDirProvider{});

    logger.start();
    clock_works = false;
    // The end time cannot be read, so the row is given up, but the session must still be closed
    // and its counters cleared.
    logger.finish("stopped");
    EXPECT_FALSE(logger.active);
    EXPECT_TRUE(logger.metrics.empty());

    // Now the clock fails at the beginning: start must not leave the flag or the counters set
    // without a start time.
    logger.start();
    EXPECT_FALSE(logger.active);
    EXPECT_FALSE(logger.started_at.has_value());
    EXPECT_TRUE(logger.metrics.empty());
    // Checks the file and not the folder, because the first start, whose clock worked, may create
    // the folder.
    EXPECT_FALSE(std::filesystem::exists(primary_file()));
}

TEST_F(SessionLoggerTest, RecreatesALogDirectoryRemovedDuringTheSession) {
    SessionLogger logger = make_logger();
    now = on_nov_5(10h);
    logger.start();
    // Removes the folder that start made, so finish has to create it again before it may turn to
    // the fallback.
    std::filesystem::remove_all(primary_dir());
    now = on_nov_5(10h + 2s);
    logger.finish("stopped");
    EXPECT_EQ(lines_of(read_bytes(primary_file())).size(), 2u);
    EXPECT_EQ(fallback_requests, 0);
}

TEST(SessionLogFileName, IsTheGameKeyWithTheSessionsSuffix) {
    // The result is a bare name without a folder, ready to be joined to either directory.
    EXPECT_EQ(session_log_file_name("torvek_68_salimsem"),
              std::filesystem::path("torvek_68_salimsem_sessions.csv"));
    // The key's UTF-8 bytes go into the name unchanged.
    EXPECT_EQ(session_log_file_name("\xEC\x82\xB4\xEB\xA6\xBC").string(),
              "\xEC\x82\xB4\xEB\xA6\xBC_sessions.csv");
}

}  // namespace
}  // namespace salim
