// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/session_log_reader.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "session_log/csv_row.h"
#include "session_log/reader/text_bounds.h"
#include "session_log/shared_session_logger.h"
#include "temp_dir.h"

namespace salim {
namespace {

using testing_support::TempDir;
using testing_support::write_bytes;

// Feeds CSV text to the session log reader and checks which lines become sessions and how the
// others are counted. Most tests join HEADER, COMPLETED and STOPPED with damaged lines and pass
// the text to read_session_log; two go through files in a TempDir, one of them filled by
// SessionLogger itself. Called with the text alone, the reader keeps rows whose times are
// unlikely; given a ViewReading as well, it also weighs times against a clock and bounds the text
// fields. merge_sessions then joins several reads into one ordered list.
const std::string HEADER =
    "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,correct_actions,"
    "wrong_actions,hints_used,restarts,score\r\n";
// The figures agree with each other: 09:12:40 to 09:27:15 is 14 min 35 s = 875 s. STOPPED likewise
// spans 162 s, so both rows also pass the stricter reading for a view.
const std::string COMPLETED =
    "torvek_68_salimsem,completed,2024-11-05T09:12:40,2024-11-05T09:27:15,875,ko,0,71,9,0,0,71\r\n";
const std::string STOPPED =
    "torvek_68_salimsem,stopped,2024-11-05T15:03:09,2024-11-05T15:05:51,162,ko,0,6,4,0,0,6\r\n";

// What a test expects of one read: the sessions by status and right answers, and the counts.
struct Expected {
    std::vector<std::pair<std::string, long long>> sessions;
    long long skipped = 0;
    long long headers = 0;
    long long blanks = 0;
};

std::vector<std::pair<std::string, long long>> statuses_and_right(const SessionLogRead& read) {
    std::vector<std::pair<std::string, long long>> out;
    for (const SessionRecord& s : read.sessions) {
        out.emplace_back(s.status, s.correct_actions);
    }
    return out;
}

// A line ends up as a session, a skipped row, a header or a blank line. A whole header sets the
// column order for the rows after it; with none, the game's own order holds. Extra columns are
// ignored and optional ones may be absent, but a row whose needed value cannot be read is skipped
// as a whole.
TEST(ReadSessionLog, SurvivesTheDamageThatRealFilesHold) {
    struct Case {
        const char* name;
        std::string text;
        Expected expected;
    };
    // A row counts only with its line end: STOPPED without its last two bytes still has its
    // columns, yet is skipped, as a cut number cannot be told from a whole one. Where COMPLETED is
    // cut at 50 bytes, the next row runs on in its ended_at column, which then reads
    // 2torvek_68_salimsem, so the two become one skipped row. The junk string is given its length
    // of 9, since its first byte is NUL and would end a plain literal.
    const Case cases[] = {
        {"the file as the game writes it",
         HEADER + COMPLETED + STOPPED,
         {{{"completed", 71}, {"stopped", 6}}, 0, 1, 0}},
        {"an empty file", "", {{}, 0, 0, 0}},
        {"a header only", HEADER, {{}, 0, 1, 0}},
        {"rows without a header (its first line lost)",
         COMPLETED + STOPPED,
         {{{"completed", 71}, {"stopped", 6}}, 0, 0, 0}},
        {"the header repeated: the file deleted and made again",
         HEADER + COMPLETED + HEADER + STOPPED,
         {{{"completed", 71}, {"stopped", 6}}, 0, 2, 0}},
        {"a last row cut short by a killed game",
         HEADER + COMPLETED + STOPPED.substr(0, 60),
         {{{"completed", 71}}, 1, 1, 0}},
        {"a last row whole but for its line end",
         HEADER + COMPLETED + STOPPED.substr(0, STOPPED.size() - 2),
         {{{"completed", 71}}, 1, 1, 0}},
        {"a cut row that the next session's row was appended to",
         HEADER + COMPLETED.substr(0, 50) + STOPPED + COMPLETED,
         {{{"completed", 71}}, 1, 1, 0}},
        {"blank lines, with either line end",
         HEADER + "\r\n" + COMPLETED + "\n\r\n" + STOPPED,
         {{{"completed", 71}, {"stopped", 6}}, 0, 1, 3}},
        {"an unknown status is kept as it stands",
         HEADER + "torvek_68_salimsem,paused,2024-11-05T09:12:40,2024-11-05T09:13:40,60,ko,0,2,1,0,"
                  "0,2\r\n",
         {{{"paused", 2}}, 0, 1, 0}},
        {"an empty status is no session",
         HEADER +
             "torvek_68_salimsem,,2024-11-05T09:12:40,2024-11-05T09:13:40,60,ko,0,2,1,0,0,2\r\n",
         {{}, 1, 1, 0}},
        {"quoted fields, a comma and doubled quotes inside",
         HEADER + "\"torvek, "
                  "\"\"68\"\"\",\"completed\",2024-11-05T09:12:40,2024-11-05T09:27:15,875,ko,0,"
                  "\"71\",9,0,0,71\r\n",
         {{{"completed", 71}}, 0, 1, 0}},
        {"a quoted field holding a line end",
         HEADER + "\"torvek\r\n68\",stopped,2024-11-05T15:03:09,2024-11-05T15:05:51,162,ko,0,6,4,0,"
                  "0,6\r\n",
         {{{"stopped", 6}}, 0, 1, 0}},
        {"a stray quote does not swallow the rows after it",
         HEADER +
             "torvek_68_salimsem,\"stopped,2024-11-05T15:03:09,2024-11-05T15:05:51,162,ko,0,6,4,0,"
             "0,6\r\n" +
             COMPLETED + STOPPED,
         {{{"completed", 71}, {"stopped", 6}}, 1, 1, 0}},
        {"a quote inside a plain field",
         HEADER +
             "torvek\"68,stopped,2024-11-05T15:03:09,2024-11-05T15:05:51,162,ko,0,6,4,0,0,6\r\n",
         {{}, 1, 1, 0}},
        {"an older version's row with fewer columns under its own header",
         "game,status,started_at,ended_at,duration_seconds,correct_actions,wrong_actions\r\n"
         "torvek_68_salimsem,stopped,2024-11-05T15:03:09,2024-11-05T15:05:51,162,6,4\r\n",
         {{{"stopped", 6}}, 0, 1, 0}},
        {"a newer version's row with more columns, under the game's header",
         HEADER + "torvek_68_salimsem,completed,2024-11-05T09:12:40,2024-11-05T09:27:15,875,ko,0,"
                  "71,9,0,0,71,extra,9\r\n",
         {{{"completed", 71}}, 0, 1, 0}},
        {"a newer version's header with its columns in another order",
         "status,started_at,ended_at,wrong_actions,correct_actions,game\r\n"
         "stopped,2024-11-05T15:03:09,2024-11-05T15:05:51,4,6,torvek_68_salimsem\r\n",
         {{{"stopped", 6}}, 0, 1, 0}},
        {"a header cut short is no header: the columns stay as they were",
         HEADER + "game,status,started_at\r\n" + COMPLETED,
         {{{"completed", 71}}, 1, 1, 0}},
        {"a row too short to hold the answers",
         HEADER + "torvek_68_salimsem,stopped,2024-11-05T15:03:09,2024-11-05T15:05:51,162,ko,0\r\n",
         {{}, 1, 1, 0}},
        {"values that are not what their columns hold",
         HEADER + "torvek_68_salimsem,stopped,2024-13-05T15:03:09,2024-11-05T15:05:51,162,ko,0,6,4,"
                  "0,0,6\r\n"
                  "torvek_68_salimsem,stopped,2024-11-05 "
                  "15:03:09,2024-11-05T15:05:51,162,ko,0,6,4,0,0,6\r\n"
                  "torvek_68_salimsem,stopped,2024-11-05T15:03:09,2024-11-05T15:05:51,162,ko,0,six,"
                  "4,0,0,6\r\n"
                  "torvek_68_salimsem,stopped,2024-11-05T15:03:09,2024-11-05T15:05:51,162,ko,0,-6,"
                  "4,0,0,6\r\n"
                  "torvek_68_salimsem,stopped,2024-11-05T15:03:09,2024-11-05T15:05:51,162,ko,0,+6,"
                  "4,0,0,6\r\n"
                  "torvek_68_salimsem,stopped,2024-11-05T15:03:09,2024-11-05T15:05:51,1 "
                  "62,ko,0,6,4,0,0,6\r\n"
                  "torvek_68_salimsem,stopped,2023-02-29T15:03:09,2024-11-05T15:05:51,162,ko,0,6,4,"
                  "0,0,6\r\n",
         {{}, 7, 1, 0}},
        {"binary junk between rows",
         HEADER + COMPLETED + std::string("\0\x01\xff\xfe junk", 9) + "\r\n" + STOPPED,
         {{{"completed", 71}, {"stopped", 6}}, 1, 1, 0}},
        {"a byte-order mark from a spreadsheet",
         "\xEF\xBB\xBF" + HEADER + COMPLETED,
         {{{"completed", 71}}, 0, 1, 0}},
        {"two saved files joined end to end, each with its byte-order mark",
         "\xEF\xBB\xBF" + HEADER + COMPLETED + "\xEF\xBB\xBF" + HEADER + STOPPED,
         {{{"completed", 71}, {"stopped", 6}}, 0, 2, 0}},
        {"lines ended by LF alone or CR alone",
         "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,"
         "correct_actions,wrong_actions,hints_used,restarts,score\n" +
             COMPLETED.substr(0, COMPLETED.size() - 2) + "\r" +
             STOPPED.substr(0, STOPPED.size() - 2) + "\n",
         {{{"completed", 71}, {"stopped", 6}}, 0, 1, 0}},
    };
    // Line ends may be CRLF, LF or CR, even mixed in one text, so the blank-line case has three
    // blanks: CRLF, LF, CRLF. An opening quote with no partner costs its own line and no more,
    // whereas a closed quote may span lines. A byte-order mark is dropped before a header in
    // mid-text too, which is why the joined files give two headers.
    for (const Case& c : cases) {
        const SessionLogRead read = read_session_log(c.text);
        EXPECT_EQ(statuses_and_right(read), c.expected.sessions) << c.name;
        // The seven rows of wrong values have one fault apiece, from month 13 to 29 February 2023.
        // In an answer count a sign is a fault, so +6 is refused like -6, unlike in a duration,
        // where -600 can be read.
        EXPECT_EQ(read.skipped_rows, c.expected.skipped) << c.name;
        EXPECT_EQ(read.header_rows, c.expected.headers) << c.name;
        EXPECT_EQ(read.blank_lines, c.expected.blanks) << c.name;
    }
}

TEST(ReadSessionLog, ReadsEveryValueOfARow) {
    const SessionLogRead read = read_session_log(HEADER + COMPLETED);
    ASSERT_EQ(read.sessions.size(), 1u);
    const SessionRecord& s = read.sessions[0];
    EXPECT_EQ(s.game, "torvek_68_salimsem");
    EXPECT_EQ(s.status, "completed");
    EXPECT_EQ(iso_local_seconds(s.started_at), "2024-11-05T09:12:40");
    EXPECT_EQ(iso_local_seconds(s.ended_at), "2024-11-05T09:27:15");
    EXPECT_EQ(s.duration_seconds, 875);
    EXPECT_EQ(s.language, "ko");
    EXPECT_EQ(s.correct_actions, 71);
    EXPECT_EQ(s.wrong_actions, 9);
    EXPECT_EQ(s.score, 71);
    EXPECT_EQ(s.answers(), 80);
}

// Five columns are enough for a row. The others get a default or are worked out: 23:59:50 to
// 00:01:00 is 70 s, the language is ko, and the score is 0 rather than the 3 right answers.
TEST(ReadSessionLog, FillsMissingOptionalColumnsAsTheLoggerWould) {
    const SessionLogRead read = read_session_log(
        "status,started_at,ended_at,correct_actions,wrong_actions\r\n"
        "stopped,2024-11-05T23:59:50,2024-11-06T00:01:00,3,1\r\n");
    ASSERT_EQ(read.sessions.size(), 1u);
    const SessionRecord& s = read.sessions[0];
    EXPECT_EQ(s.language, "ko");
    EXPECT_EQ(s.duration_seconds, 70);  // from the two times, across midnight
    EXPECT_EQ(s.score, 0);
    EXPECT_EQ(s.game, "");
}

TEST(ReadSessionLog, CountsTheTimeBetweenDatesCenturiesApart) {
    // Found by fuzzing: such a span overflowed the nanosecond count it was worked out in.
    const SessionLogRead read = read_session_log(
        "status,started_at,ended_at,correct_actions,wrong_actions\r\n"
        "stopped,1682-01-01T00:00:00,2024-11-05T10:00:00,3,1\r\n"
        "stopped,2261-12-31T23:59:59,1678-01-01T00:00:00,3,1\r\n");
    ASSERT_EQ(read.sessions.size(), 2u);
    // A signed 64-bit count of nanoseconds holds about 292 years, and this span is over 342 years
    // long. The one below runs backwards over nearly 584 years and must keep its minus sign.
    EXPECT_EQ(read.sessions[0].duration_seconds, 10'819'130'400);
    EXPECT_EQ(read.sessions[1].duration_seconds, -18'429'206'399);
}

TEST(ReadSessionLog, KeepsTheLineNumbersOfSkippedRows) {
    const SessionLogRead read =
        read_session_log(HEADER + COMPLETED + "garbage\r\n" + STOPPED + "more garbage");
    EXPECT_EQ(read.skipped_lines, (std::vector<std::size_t>{3, 5}));
}

TEST(ReadSessionLog, ReadsBackEveryRowThatTheLoggerWrites) {
    TempDir temp;
    // The logger's own output, through its own file code, with a fixed clock.
    LocalTime now = LocalTime{std::chrono::local_days{std::chrono::year{2026} / 12 / 17}} +
                    std::chrono::hours{15} + std::chrono::minutes{5} +
                    std::chrono::milliseconds{300};
    // The clock reads now by reference, so the test moves time forward by adding to now.
    SessionLogger logger("torvek_68_salimsem", temp.path(), [&now] { return now; });
    const struct {
        const char* status;
        int right;
        int wrong;
        int seconds;
    } games[] = {{"completed", 71, 9, 875}, {"stopped", 6, 4, 162}, {"stopped", 0, 0, 3}};
    // The third game has no answers and lasts 3 s, and still must give a row.
    for (const auto& game : games) {
        logger.start();
        for (int i = 0; i < game.right; ++i) {
            logger.increment("correct_actions");
        }
        logger.increment("wrong_actions", game.wrong);
        logger.set_metric("score", game.right);
        // Time has to pass before finish(), which takes the end from the clock; this step becomes
        // the duration compared below.
        now += std::chrono::seconds{game.seconds};
        logger.finish(game.status);
        now += std::chrono::minutes{10};
    }
    const SessionLogFile file = read_session_log_file(logger.log_file_path());
    ASSERT_EQ(file.status, SessionLogFile::Status::read);
    EXPECT_EQ(file.content.skipped_rows, 0);
    ASSERT_EQ(file.content.sessions.size(), std::size(games));
    for (std::size_t i = 0; i < std::size(games); ++i) {
        const SessionRecord& s = file.content.sessions[i];
        EXPECT_EQ(s.status, games[i].status);
        EXPECT_EQ(s.correct_actions, games[i].right);
        EXPECT_EQ(s.wrong_actions, games[i].wrong);
        EXPECT_EQ(s.duration_seconds, games[i].seconds);
        // Writing the session again gives the very row the logger wrote.
        EXPECT_EQ(read_session_log(csv_row(session_row_fields(s))).sessions,
                  std::vector<SessionRecord>{s});
    }
}

// A log that is not there has a status of its own and no error text; a path that is there but
// cannot be read as a file, here a folder, carries an error. Content stays empty in both cases.
TEST(ReadSessionLogFile, TellsAMissingFileFromAnUnreadableOne) {
    TempDir temp;
    struct Case {
        const char* name;
        std::filesystem::path path;
        SessionLogFile::Status status;
    };
    write_bytes(temp.path() / "log.csv", HEADER + STOPPED);
    const Case cases[] = {
        {"a file", temp.path() / "log.csv", SessionLogFile::Status::read},
        {"no file", temp.path() / "none.csv", SessionLogFile::Status::missing},
        {"a folder", temp.path(), SessionLogFile::Status::unreadable},
    };
    for (const Case& c : cases) {
        const SessionLogFile file = read_session_log_file(c.path);
        EXPECT_EQ(file.status, c.status) << c.name;
        EXPECT_EQ(file.content.sessions.size(), c.status == SessionLogFile::Status::read ? 1u : 0u)
            << c.name;
        EXPECT_EQ(file.error.empty(), c.status != SessionLogFile::Status::unreadable) << c.name;
    }
}

// Four sessions go in, in the wrong order within the first read, and COMPLETED stands in both
// reads. It comes out once, so three remain and one repeat is counted.
TEST(MergeSessions, OrdersByStartAndKeepsEachSessionOnce) {
    const SessionLogRead first = read_session_log(HEADER + STOPPED + COMPLETED);
    const SessionLogRead second = read_session_log(
        HEADER + COMPLETED +
        "torvek_68_salimsem,stopped,2024-11-04T08:00:00,2024-11-04T08:01:00,60,ko,0,1,0,0,0,1\r\n");
    // Starts at -1 so that a merge that left the count unwritten would fail the test.
    long long repeats = -1;
    const std::vector<SessionRecord> merged = merge_sessions({first, second}, &repeats);
    std::vector<std::string> starts;
    for (const SessionRecord& s : merged) {
        starts.push_back(iso_local_seconds(s.started_at));
    }
    EXPECT_EQ(starts, (std::vector<std::string>{"2024-11-04T08:00:00", "2024-11-05T09:12:40",
                                                "2024-11-05T15:03:09"}));
    EXPECT_EQ(repeats, 1);
}

// The form is fixed to the character: a space for the T, a zone letter or a time without seconds
// is refused. 20-4-11-05T09:12:40 has the right length and fails on the hyphen among the year's
// digits. The last day of 9999 is a real date and is refused all the same, as the accepted range
// is narrower than four digits allow.
TEST(ParseIsoLocalSeconds, TakesOnlyRealDatesAndTimesInTheLogsForm) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"2024-11-05T09:12:40", true},
        {"2024-02-29T23:59:59", true},
        {"2023-02-29T00:00:00", false},
        {"2024-11-05T24:00:00", false},
        {"2024-11-05T09:60:00", false},
        {"2024-11-05T09:12:60", false},
        {"2024-11-05 09:12:40", false},
        {"2024-11-05T09:12:40Z", false},
        {"2024-11-05T09:12", false},
        {"20-4-11-05T09:12:40", false},
        {"", false},
        {"9999-12-31T00:00:00", false},
    };
    for (const auto& c : cases) {
        const std::optional<LocalTime> parsed = parse_iso_local_seconds(c.text);
        EXPECT_EQ(parsed.has_value(), c.valid) << c.text;
        if (parsed) {
            EXPECT_EQ(iso_local_seconds(*parsed), c.text);
        }
    }
}

// A view made on 5 November 2024 at noon.
const ViewReading VIEW_AT_NOON{
    LocalTime{std::chrono::local_days{std::chrono::year{2024} / 11 / 5}} + std::chrono::hours{12}};

// The other columns are fixed and valid, so a skipped row was skipped for its times or duration.
std::string row_with_times(std::string_view started, std::string_view ended,
                           std::string_view duration) {
    return "torvek_68_salimsem,stopped," + std::string(started) + "," + std::string(ended) + "," +
           std::string(duration) + ",ko,0,6,4,0,0,6\r\n";
}

// Three rules meet here. A start may lie up to one day past the clock: 12:00:00 the next day is
// kept, 12:00:01 is not. A duration may exceed the span by up to 2 s, so 602 passes for ten
// minutes and 603 does not. An end before the start needs a duration that is not above zero: -600
// and 0 pass, but 1 s for a span of -1 s fails though it is within the 2 s.
TEST(ReadSessionLogForAView, SkipsRowsTheGameCouldNotHaveWrittenWithTheirLines) {
    const struct {
        const char* name;
        std::string row;
        bool kept;
    } cases[] = {
        {"as the game writes it",
         row_with_times("2024-11-05T09:00:00", "2024-11-05T09:10:00", "600"), true},
        {"an end before the start",
         row_with_times("2024-11-05T09:10:00", "2024-11-05T09:00:00", "600"), false},
        {"an end a second before the start, a second long",
         row_with_times("2024-11-05T09:10:00", "2024-11-05T09:09:59", "1"), false},
        {"a clock set back during the session",
         row_with_times("2024-11-05T09:10:00", "2024-11-05T09:00:00", "-600"), true},
        {"set back by less than a second",
         row_with_times("2024-11-05T09:10:00", "2024-11-05T09:09:59", "0"), true},
        {"a duration two seconds past the span",
         row_with_times("2024-11-05T09:00:00", "2024-11-05T09:10:00", "602"), true},
        {"a duration three seconds past the span",
         row_with_times("2024-11-05T09:00:00", "2024-11-05T09:10:00", "603"), false},
        {"a day of play in ten minutes",
         row_with_times("2024-11-05T09:00:00", "2024-11-05T09:10:00", "86400"), false},
        {"a start a day after the clock",
         row_with_times("2024-11-06T12:00:00", "2024-11-06T12:10:00", "600"), true},
        {"a start more than a day after the clock",
         row_with_times("2024-11-06T12:00:01", "2024-11-06T12:10:00", "599"), false},
        {"a start years ahead", row_with_times("2031-01-01T00:00:00", "2031-01-01T00:10:00", "600"),
         false},
    };
    for (const auto& c : cases) {
        // Between two good rows, so that its line is the third.
        const std::string text = HEADER + COMPLETED + c.row + STOPPED;
        // STOPPED starts at 15:03:09, after the noon clock, and is kept under the one-day
        // allowance, so the two good rows give two sessions.
        const SessionLogRead read = read_session_log(text, VIEW_AT_NOON);
        EXPECT_EQ(read.sessions.size(), c.kept ? 3u : 2u) << c.name;
        EXPECT_EQ(read.skipped_rows, c.kept ? 0 : 1) << c.name;
        EXPECT_EQ(read.skipped_lines,
                  c.kept ? std::vector<std::size_t>{} : std::vector<std::size_t>{3})
            << c.name;
        // The game's own reading, which rewrites the log, keeps every one.
        EXPECT_EQ(read_session_log(text).sessions.size(), 3u) << c.name;
    }
}

TEST(ReadSessionLogForAView, BoundsAndCleansTheTextFields) {
    using namespace std::string_literals;
    // This is U+FFFD in UTF-8, which takes the place of a byte that is not UTF-8. The control
    // characters leave no trace instead: stop, NUL, ped reads as stopped.
    const std::string replacement = "\xEF\xBF\xBD";
    // A byte that is not UTF-8, a NUL and an escape that would colour a terminal.
    const std::string damaged =
        "torvek\xFF_68,stop\0ped,2024-11-05T09:00:00,2024-11-05T09:10:00,600,k\x1bo,0,6,4,0,0,6\r\n"s;
    // Fields of 50 MB, as a damaged or made-up file may hold.
    // NOLINTNEXTLINE(bugprone-string-constructor): a field far longer than any real one
    const std::string huge(50'000'000, 'g');
    const std::string long_fields = huge +
                                    ",completed,2024-11-05T09:00:00,2024-11-05T09:10:00,600," +
                                    huge + ",0,6,4,0,0,6\r\n";
    const SessionLogRead read = read_session_log(HEADER + damaged + long_fields, VIEW_AT_NOON);
    ASSERT_EQ(read.sessions.size(), 2u);
    EXPECT_EQ(read.sessions[0].game, "torvek" + replacement + "_68");
    EXPECT_EQ(read.sessions[0].status, "stopped");
    EXPECT_EQ(read.sessions[0].language, "ko");
    // The first field is cut from 50,000,000 characters to the limit and the row is kept. The
    // columns after it must stay in step, which the 6 right answers below confirm.
    EXPECT_EQ(read.sessions[1].game, std::string(MAX_LOG_TEXT_CHARS, 'g'));
    EXPECT_EQ(read.sessions[1].language, std::string(MAX_LOG_TEXT_CHARS, 'g'));
    EXPECT_EQ(read.sessions[1].correct_actions, 6);
}

}  // namespace
}  // namespace salim
