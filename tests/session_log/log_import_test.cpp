// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/log_import.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "session_log/shared_session_logger.h"
#include "temp_dir.h"

namespace salim {
namespace {

// Checks the import of a log file from another device into the session or answer log kept on this
// one. import_log compares an incoming text with both kept logs and returns the rows to append,
// the counts and a Korean message; LogImporter does the same for a file that arrives in pieces.
// The tests tell apart four fates of a row: added, kept already, skipped as unreadable, and
// refused because the game could not have written it. One test runs the game's own SessionLogger
// and feeds its files to the import, which holds the rules to what the game really writes.
const std::string SESSION_HEADER =
    "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,correct_actions,"
    "wrong_actions,hints_used,restarts,score\r\n";
// The sample rows obey the rules tested further down: 09:12:40 to 09:27:15 is 875 seconds, the
// score equals the 71 right answers, and 71 + 9 makes the 80 answers of a whole game.
const std::string KEPT_SESSION =
    "torvek_68_salimsem,completed,2026-12-15T09:12:40,2026-12-15T09:27:15,875,ko,0,71,9,0,0,71\r\n";
const std::string OTHER_SESSION =
    "torvek_68_salimsem,stopped,2026-12-16T15:03:09,2026-12-16T15:05:51,162,ko,0,6,4,0,0,6\r\n";
const std::string THIRD_SESSION =
    "torvek_68_salimsem,stopped,2026-12-17T10:00:00,2026-12-17T10:01:00,60,ko,0,1,0,0,0,1\r\n";
const std::string ANSWER_HEADER =
    "game,session_started_at,level,question,kind,correct,chosen_option,correct_option,"
    "answer_ms\r\n";
// The second column repeats the start of KEPT_SESSION, which is how an answer names its session.
const std::string KEPT_ANSWER = "torvek_68_salimsem,2026-12-15T09:12:40,1,1,left,1,2,2,4200\r\n";
const std::string OTHER_ANSWER = "torvek_68_salimsem,2026-12-16T15:03:09,1,1,cut,0,4,1,8125\r\n";

// Built from the strings above at program start. Within one source file such constants are
// initialised from top to bottom, so these have to stay below their parts.
const std::string KEPT_SESSIONS = SESSION_HEADER + KEPT_SESSION;
const std::string KEPT_ANSWERS = ANSWER_HEADER + KEPT_ANSWER;

// The device keeps one session and one answer in each case. New rows come back in the game's own
// form whatever the incoming file looked like: the spreadsheet copy loses its byte-order mark and
// quotes and regains CRLF. A header repeated in the middle of a file adds no row.
TEST(ImportLog, AddsOnlyWhatTheDeviceDoesNotKeep) {
    struct Case {
        const char* name;
        std::string incoming;
        LogKind file;
        // The exact text to append to the device's log, so it carries no header line.
        std::string rows;
        long long sessions;
        long long answers;
        const char* message_part;
    };
    const Case cases[] = {
        {"a session log from another device adds its sessions",
         SESSION_HEADER + KEPT_SESSION + OTHER_SESSION + THIRD_SESSION, LogKind::sessions,
         OTHER_SESSION + THIRD_SESSION, 2, 0, "게임 2판의 기록을 더했습니다."},
        {"the same file as the device's adds nothing", KEPT_SESSIONS, LogKind::sessions, "", 0, 0,
         "새로 더할 기록이 없습니다."},
        {"repeats within the file count once",
         SESSION_HEADER + OTHER_SESSION + OTHER_SESSION + SESSION_HEADER + OTHER_SESSION,
         LogKind::sessions, OTHER_SESSION, 1, 0, "게임 1판의"},
        {"an answer log adds its answers", ANSWER_HEADER + KEPT_ANSWER + OTHER_ANSWER,
         LogKind::answers, OTHER_ANSWER, 0, 1, "문제 기록 1개를 더했습니다."},
        {"damaged lines are skipped and said so",
         SESSION_HEADER + OTHER_SESSION.substr(0, 30) + "\r\n" + THIRD_SESSION +
             "torvek_68_salimsem,stopped,not a time\r\n",
         LogKind::sessions, THIRD_SESSION, 1, 0, "읽을 수 없는 줄 2개는 건너뛰었습니다."},
        {"a spreadsheet's copy: byte-order mark, LF, a marked text and quotes",
         "\xEF\xBB\xBF" + SESSION_HEADER.substr(0, SESSION_HEADER.size() - 2) +
             "\n\"torvek_68_salimsem\",stopped,2026-12-16T15:03:09,2026-12-16T15:05:51,162,ko,0,"
             "6,4,0,0,6\n",
         LogKind::sessions, OTHER_SESSION, 1, 0, "게임 1판의"},
        {"an answer log whose rows are kept already", KEPT_ANSWERS, LogKind::answers, "", 0, 0,
         "새로 더할 기록이 없습니다."},
    };
    for (const Case& c : cases) {
        const LogImport result = import_log(KEPT_SESSIONS, KEPT_ANSWERS, c.incoming);
        // A file with nothing new is still a success; just the message and the zero counts tell it
        // from one that added rows.
        EXPECT_TRUE(result.ok) << c.name << ": " << result.message;
        EXPECT_EQ(result.file, c.file) << c.name;
        EXPECT_EQ(result.rows, c.rows) << c.name;
        EXPECT_EQ(result.sessions_added, c.sessions) << c.name;
        EXPECT_EQ(result.answers_added, c.answers) << c.name;
        EXPECT_NE(result.message.find(c.message_part), std::string::npos)
            << c.name << ": " << result.message;
    }
}

TEST(ImportLog, TheSameFileTwiceAddsNothingTheSecondTime) {
    const std::string incoming = SESSION_HEADER + OTHER_SESSION;
    const LogImport first = import_log(KEPT_SESSIONS, "", incoming);
    ASSERT_TRUE(first.ok);
    EXPECT_EQ(first.sessions_added, 1);
    // Appending first.rows to the kept log is what a device does after an import. The returned
    // rows have to be recognised as kept when they are read back, or each repeat would double
    // them.
    const LogImport second = import_log(KEPT_SESSIONS + first.rows, "", incoming);
    EXPECT_TRUE(second.ok);
    EXPECT_EQ(second.sessions_added, 0);
    EXPECT_EQ(second.rows, "");
}

TEST(ImportLog, WorksOnADeviceThatKeepsNothingYet) {
    const LogImport result = import_log("", "", ANSWER_HEADER + OTHER_ANSWER + KEPT_ANSWER);
    EXPECT_TRUE(result.ok);
    // Rows keep the order of the incoming file, here the later answer before the earlier one; the
    // import does not sort them.
    EXPECT_EQ(result.rows, OTHER_ANSWER + KEPT_ANSWER);
    EXPECT_EQ(result.answers_added, 2);
}

TEST(ImportLog, RefusesWhatIsNotOneOfTheLogs) {
    // Each reason is checked at its own stage: no content, bytes that are not text, no header with
    // the known column names, and a known header without one readable row. The binary case passes
    // its length of 16 because the text holds zero bytes, which would otherwise end the string
    // early.
    const struct {
        const char* name;
        std::string incoming;
        const char* reason;
    } cases[] = {
        {"an HTML file", "<!doctype html>\n<html lang=\"ko\"><body>살림셈표</body></html>\n",
         "열 이름"},
        {"an empty file", "", "빈 파일"},
        {"blank lines only", "\r\n\r\n", "빈 파일"},
        {"a CSV with other columns", "name,amount\r\n쌀,30000\r\n", "열 이름"},
        {"a binary file", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "글자로 된"},
        {"text that is not UTF-8", SESSION_HEADER + "\xB0\xA1\r\n", "글자로 된"},
        {"rows without the header line", OTHER_SESSION, "열 이름"},
        {"a session header over damaged rows only",
         SESSION_HEADER + "torvek_68_salimsem,stopped,2026-12-16T15:03:09\r\n" +
             OTHER_SESSION.substr(0, 40),
         "읽을 수 있는 기록이"},
        {"an answer header over damaged rows only",
         ANSWER_HEADER + "torvek_68_salimsem,2026-12-16T15:03:09,0,1,cut,0,4,1,8125\r\n",
         "읽을 수 있는 기록이"},
        {"a header only", SESSION_HEADER, "읽을 수 있는 기록이"},
    };
    for (const auto& c : cases) {
        const LogImport result = import_log(KEPT_SESSIONS, KEPT_ANSWERS, c.incoming);
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_EQ(result.rows, "") << c.name;
        EXPECT_EQ(result.sessions_added + result.answers_added, 0) << c.name;
        // Refusals share this opening, and the reason follows it.
        EXPECT_TRUE(result.message.starts_with("살림셈표 기록 파일이 아닙니다.")) << c.name;
        EXPECT_NE(result.message.find(c.reason), std::string::npos)
            << c.name << ": " << result.message;
    }
}

// A row of the session log with its fields given apart, the others as the game writes them.
std::string session_row(const std::string& game, const std::string& status,
                        const std::string& started, const std::string& ended,
                        const std::string& duration, const std::string& counts,
                        const std::string& language = "ko") {
    // Nothing is quoted or escaped, so a value with a comma would shift the columns after it.
    // `counts` uses that on purpose and fills the last six: levels cleared, right, wrong, hints,
    // restarts and score.
    return game + "," + status + "," + started + "," + ended + "," + duration + "," + language +
           "," + counts + "\r\n";
}

// These rows can be read, but break a rule of the game. Both times are written without their
// fractions, so 162 seconds between them may stand for a true duration of 161 or 162 whole
// seconds, but not 160 or 163. 72 right and 9 wrong make 81 answers, one more than a game has,
// while the score of 72 still agrees, so the total alone is at fault.
TEST(ImportLog, LeavesOutRowsTheGameCouldNotHaveWritten) {
    const std::string game = "torvek_68_salimsem";
    const std::string start = "2026-12-16T15:03:09";
    const std::string end = "2026-12-16T15:05:51";
    const std::string counts = "0,6,4,0,0,6";
    const struct {
        const char* name;
        std::string row;
        const char* reason;
    } cases[] = {
        {"markup as the status",
         session_row(game, "<img src=x onerror=alert(1)>", start, end, "162", counts),
         "게임이 쓰지 않는 상태가 적힌 줄 1개"},
        {"markup as the game's name",
         session_row("<svg onload=alert(1)>", "stopped", start, end, "162", counts),
         "다른 게임의 줄 1개"},
        {"another game's row",
         session_row("torvek_67_other", "completed", start, end, "162", counts),
         "다른 게임의 줄 1개"},
        {"no game name", session_row("", "completed", start, end, "162", counts),
         "다른 게임의 줄 1개"},
        {"a status the game never writes", session_row(game, "paused", start, end, "162", counts),
         "상태가 적힌 줄 1개"},
        {"a status in capitals", session_row(game, "Completed", start, end, "162", counts),
         "상태가 적힌 줄 1개"},
        {"a duration two seconds off the times",
         session_row(game, "stopped", start, end, "160", counts), "걸린 시간이 맞지 않는 줄 1개"},
        {"a duration one second over the times",
         session_row(game, "stopped", start, end, "163", counts), "걸린 시간이 맞지 않는 줄"},
        {"an end before the start with a duration that runs forward",
         session_row(game, "stopped", end, start, "162", counts), "걸린 시간이 맞지 않는 줄"},
        {"the same second with a duration", session_row(game, "stopped", start, start, "1", counts),
         "걸린 시간이 맞지 않는 줄"},
        {"another language", session_row(game, "stopped", start, end, "162", counts, "en"),
         "언어가 한국어가 아닌 줄 1개"},
        {"markup as the language",
         session_row(game, "stopped", start, end, "162", counts, "<b>ko</b>"),
         "언어가 한국어가 아닌 줄"},
        {"a level cleared", session_row(game, "stopped", start, end, "162", "1,6,4,0,0,6"),
         "나올 수 없는 수가 적힌 줄 1개"},
        {"a hint used", session_row(game, "stopped", start, end, "162", "0,6,4,1,0,6"),
         "나올 수 없는 수가"},
        {"a restart", session_row(game, "stopped", start, end, "162", "0,6,4,0,1,6"),
         "나올 수 없는 수가"},
        {"more answers than a game has",
         session_row(game, "completed", start, end, "162", "0,72,9,0,0,72"), "나올 수 없는 수가"},
        {"a score other than the right answers",
         session_row(game, "stopped", start, end, "162", "0,6,4,0,0,9"), "나올 수 없는 수가"},
    };
    for (const auto& c : cases) {
        // The bad row comes first and a good one after it, so the test also shows that a refused
        // row does not stop the reading.
        const LogImport result = import_log("", "", SESSION_HEADER + c.row + OTHER_SESSION);
        EXPECT_TRUE(result.ok) << c.name;
        EXPECT_EQ(result.rows, OTHER_SESSION) << c.name;
        EXPECT_EQ(result.sessions_added, 1) << c.name;
        EXPECT_EQ(result.refused_rows, 1) << c.name;
        EXPECT_NE(result.message.find("게임이 쓰지 않는 줄 1개는 넣지 않았습니다:"),
                  std::string::npos)
            << c.name << ": " << result.message;
        EXPECT_NE(result.message.find(c.reason), std::string::npos)
            << c.name << ": " << result.message;
    }
}

TEST(ImportLog, SaysEachReasonWithItsCountAndTakesNothingWhenNoRowIsTheGames) {
    const std::string rows =
        session_row("<svg onload=alert(1)>", "stopped", "2026-12-16T15:03:09",
                    "2026-12-16T15:05:51", "162", "0,6,4,0,0,6") +
        session_row("torvek_68_salimsem", "<img src=x onerror=alert(1)>", "2026-12-16T16:03:09",
                    "2026-12-16T16:05:51", "162", "0,6,4,0,0,6") +
        session_row("torvek_68_salimsem", "x", "2026-12-16T17:03:09", "2026-12-16T17:05:51", "162",
                    "0,6,4,0,0,6");
    const LogImport result = import_log(KEPT_SESSIONS, "", SESSION_HEADER + rows);
    // Refused rows were still readable, so the file counts as a log and the import succeeds with
    // nothing to add. A header with damaged rows only, in contrast, makes the import fail.
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.rows, "");
    EXPECT_EQ(result.refused_rows, 3);
    // The total of 3 is split by reason: one row names another game, two carry a status the game
    // does not use.
    EXPECT_EQ(result.message,
              "더할 수 있는 기록이 없습니다. 게임이 쓰지 않는 줄 3개는 넣지 않았습니다: 다른 "
              "게임의 줄 1개, 게임이 쓰지 않는 상태가 적힌 줄 2개.");
}

// For answers, a foreign game name is the one case here that counts as refused. An unknown kind, a
// number outside its range or a bad time already fails in reading, so the row counts as skipped.
TEST(ImportLog, LeavesOutAnswerRowsTheGameCouldNotHaveWritten) {
    const struct {
        const char* name;
        std::string row;
        bool refused;  // read but not the game's; otherwise not readable at all
    } cases[] = {
        {"markup as the game's name",
         "<svg onload=alert(1)>,2026-12-16T15:03:09,1,1,cut,0,4,1,8125\r\n", true},
        {"another game's answer", "torvek_67_other,2026-12-16T15:03:09,1,1,cut,0,4,1,8125\r\n",
         true},
        {"markup as the kind",
         "torvek_68_salimsem,2026-12-16T15:03:09,1,1,<img src=x onerror=alert(1)>,0,4,1,8125\r\n",
         false},
        {"level 21", "torvek_68_salimsem,2026-12-16T15:03:09,21,1,cut,0,4,1,8125\r\n", false},
        {"question 5", "torvek_68_salimsem,2026-12-16T15:03:09,1,5,cut,0,4,1,8125\r\n", false},
        {"correct 2", "torvek_68_salimsem,2026-12-16T15:03:09,1,1,cut,2,4,1,8125\r\n", false},
        {"option 0", "torvek_68_salimsem,2026-12-16T15:03:09,1,1,cut,0,0,1,8125\r\n", false},
        {"a negative time", "torvek_68_salimsem,2026-12-16T15:03:09,1,1,cut,0,4,1,-1\r\n", false},
        {"a time past any real answer",
         "torvek_68_salimsem,2026-12-16T15:03:09,1,1,cut,0,4,1,100000000001\r\n", false},
        {"no time of the session", "torvek_68_salimsem,<b>,1,1,cut,0,4,1,8125\r\n", false},
    };
    for (const auto& c : cases) {
        const LogImport result = import_log("", "", ANSWER_HEADER + c.row + OTHER_ANSWER);
        EXPECT_TRUE(result.ok) << c.name;
        EXPECT_EQ(result.rows, OTHER_ANSWER) << c.name;
        // A bad row goes into exactly one of the two counts, never both, and the message names the
        // matching one.
        EXPECT_EQ(result.refused_rows, c.refused ? 1 : 0) << c.name;
        EXPECT_EQ(result.skipped_rows, c.refused ? 0 : 1) << c.name;
        EXPECT_NE(result.message.find(c.refused ? "게임이 쓰지 않는 줄 1개는 넣지 않았습니다: "
                                                  "다른 게임의 줄 1개."
                                                : "읽을 수 없는 줄 1개는 건너뛰었습니다."),
                  std::string::npos)
            << c.name << ": " << result.message;
    }
}

// The game's own logger writing into a folder, its clock read from a list of readings.
class GameWrittenLog {
  public:
    // The clock callback holds a pointer to this object, so a copied or moved GameWrittenLog would
    // still read the old one's list.
    GameWrittenLog()
        : _logger(
              std::string(IMPORT_GAME_KEY), _dir.path(),
              [this] {
                  // front() on an empty list is undefined, so the logger may read the clock no
                  // more than twice in a session: once for the start and once for the end.
                  const LocalTime reading = _readings.front();
                  _readings.pop_front();
                  return reading;
              },
              [] { return std::filesystem::path(); }) {}

    // Plays one session that starts and ends at the given readings, with `right` and `wrong`
    // answers, and ends it with `status`.
    void session(LocalTime start, LocalTime end, int right, int wrong, std::string_view status) {
        // Replaces the whole list, so a reading left over from an earlier session can't slip into
        // this one.
        _readings = {start, end};
        _logger.start();
        int score = 0;
        for (int i = 0; i < right + wrong; ++i) {
            const bool correct = i < right;
            // Goes up with each right answer and so stays equal to correct_actions, which the
            // import demands of a row.
            score += correct ? 1 : 0;
            // A wrong choice is the option after the right one, going round from 4 to 1, so it
            // stays within 1 to 4 and differs from correct_option.
            const int chosen = correct ? 1 + i % 4 : 1 + (i + 1) % 4;
            // Four questions make a level, so answer 79, the last of 80, is level 20, question 4.
            // Its time is 1000 * 79 * 79 * 79 = 493,039,000 ms, which tries very long answers that
            // the import still has to take.
            _logger.record_answer({.level = 1 + i / 4,
                                   .question = 1 + i % 4,
                                   .kind = std::string(ANSWER_KINDS_WRITTEN[i % 5]),
                                   .correct = correct,
                                   .chosen_option = chosen,
                                   .correct_option = 1 + i % 4,
                                   .answer_ms = i == 0 ? 0 : 1000LL * i * i * i});
            _logger.increment(correct ? "correct_actions" : "wrong_actions");
            _logger.set_metric("score", score);
        }
        _logger.finish(status);
    }

    // Reads the file as bytes, so line ends and header reach the tests just as the logger wrote
    // them.
    std::string sessions() const { return testing_support::read_bytes(_logger.log_file_path()); }
    std::string answers() const { return testing_support::read_bytes(_logger.answer_log_path()); }

    // The kinds are written out here instead of taken from the importer, so that a kind missing
    // there shows up as a skipped row. session() may use the array above its declaration because
    // member bodies see the whole class.
    static constexpr std::string_view ANSWER_KINDS_WRITTEN[] = {"left", "spent", "most", "short",
                                                                "cut"};

  private:
    // Members are built in this order and destroyed in reverse, so the folder and the readings
    // exist for as long as the logger does. Moving _logger up would hand it the path of a folder
    // object not yet built.
    testing_support::TempDir _dir;
    std::deque<LocalTime> _readings;
    SessionLogger _logger;
};

TEST(ImportLog, TakesEveryRowTheGameWrites) {
    using namespace std::chrono;
    // The milliseconds are simply added and may run past a second or a minute: 35300 after 11:14
    // is 11:14:35.3.
    auto at = [](hours h, minutes m, milliseconds ms) {
        return LocalTime{local_days{2026y / 12 / 16}} + h + m + ms;
    };
    GameWrittenLog log;
    // Fractions that make the written times two seconds apart and the duration one.
    log.session(at(10h, 0min, 900ms), at(10h, 0min, 2100ms), 1, 0, "stopped");
    // Within one second.
    log.session(at(10h, 5min, 100ms), at(10h, 5min, 900ms), 0, 0, "stopped");
    // 59.99 seconds.
    log.session(at(10h, 10min, 0ms), at(10h, 10min, 59990ms), 3, 1, "stopped");
    // A whole game.
    log.session(at(11h, 0min, 400ms), at(11h, 14min, 35300ms), 71, 9, "completed");
    // The clock set back an hour during the session, by whole seconds and with fractions.
    log.session(at(12h, 0min, 0ms), at(11h, 10min, 0ms), 2, 2, "stopped");
    // The true gap is only 0.3 seconds backwards, yet the times cut to seconds, 13:00:00 and
    // 12:59:59, stand a whole second apart.
    log.session(at(13h, 0min, 200ms), at(12h, 59min, 59900ms), 0, 1, "stopped");
    // Here the gap is 3600.8 seconds backwards while the cut times differ by exactly one hour.
    log.session(at(14h, 0min, 900ms), at(13h, 0min, 100ms), 5, 0, "stopped");
    // Set forward by a day.
    log.session(at(15h, 0min, 0ms), at(15h, 0min, 0ms) + days{1}, 80, 0, "completed");

    const LogImport sessions = import_log("", "", log.sessions());
    EXPECT_EQ(sessions.refused_rows, 0) << sessions.message;
    EXPECT_EQ(sessions.skipped_rows, 0) << sessions.message;
    EXPECT_EQ(sessions.sessions_added, 8) << sessions.message;
    // Header plus returned rows must equal the logger's file byte for byte, so the import may not
    // reformat, reorder or drop a row that the game wrote.
    EXPECT_EQ(SESSION_HEADER + sessions.rows, log.sessions());

    // The eight sessions hold 1 + 0 + 4 + 80 + 4 + 1 + 5 + 80 = 175 answers. The comparison with
    // the whole file below would show a single one missing.
    const LogImport answers = import_log("", "", log.answers());
    EXPECT_EQ(answers.refused_rows, 0) << answers.message;
    EXPECT_EQ(answers.skipped_rows, 0) << answers.message;
    EXPECT_EQ(ANSWER_HEADER + answers.rows, log.answers());
}

// The lines of `text` in pieces of `lines` lines each, as the page reads a large file.
std::vector<std::string> pieces_of(const std::string& text, std::size_t lines) {
    // `lines` must be at least 1; with 0 the inner loop would not move `end`, and the outer loop
    // would not finish. An empty text gives no pieces.
    std::vector<std::string> pieces;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = at;
        for (std::size_t i = 0; i < lines && end < text.size(); ++i) {
            // A last line without a newline makes find return npos; the minimum turns that into
            // the last character, so `end` lands on text.size(). For "a\nb" in single lines the
            // ends are 2 and then 3.
            end = std::min(text.find('\n', end), text.size() - 1) + 1;
        }
        pieces.push_back(text.substr(at, end - at));
        at = end;
    }
    return pieces;
}

// Whatever the importer learns from one piece has to last into the next: the kind of log, the
// column order, the rows already seen and the counts. With one line a piece, the second header
// arrives alone, and the rows after it must still be read in its order.
TEST(ImportLog, AFileInPiecesComesToWhatItDoesWhole) {
    // Answers in another column order after a header of their own, repeats across pieces, a
    // damaged line and another game's row.
    const std::string reordered_header =
        "session_started_at,game,level,question,kind,correct,chosen_option,correct_option,"
        "answer_ms\r\n";
    std::string answers = ANSWER_HEADER + KEPT_ANSWER + OTHER_ANSWER;
    // Twenty rows that differ just in their time make the file long enough to be cut at many
    // places.
    for (int ms = 1000; ms < 1020; ++ms) {
        answers +=
            "torvek_68_salimsem,2026-12-16T15:03:09,2,3,most,1,3,3," + std::to_string(ms) + "\r\n";
    }
    answers += OTHER_ANSWER + "torvek_68_salimsem,2026-12-16T15:03\r\n" +
               "another_game,2026-12-16T15:03:09,1,1,cut,0,4,1,8125\r\n" + reordered_header +
               "2026-12-18T08:00:00,torvek_68_salimsem,1,2,spent,0,1,4,3000\r\n" + OTHER_ANSWER;
    std::string sessions = SESSION_HEADER + KEPT_SESSION + OTHER_SESSION;
    // Starting at minute 10 keeps two digits in each time without padding.
    for (int minute = 10; minute < 30; ++minute) {
        sessions += "torvek_68_salimsem,stopped,2026-12-17T10:" + std::to_string(minute) +
                    ":00,2026-12-17T10:" + std::to_string(minute) + ":30,30,ko,0,1,0,0,0,1\r\n";
    }
    sessions += OTHER_SESSION + SESSION_HEADER + THIRD_SESSION;
    // The kept log itself holds one answer twice, which must not disturb the comparison with the
    // incoming rows.
    const std::string kept_answers = KEPT_ANSWERS + KEPT_ANSWER + OTHER_ANSWER;
    for (const std::string& incoming : {answers, sessions}) {
        const LogImport whole = import_log(KEPT_SESSIONS, kept_answers, incoming);
        ASSERT_TRUE(whole.ok) << whole.message;
        // Without an added row the checks below would merely compare two empty results.
        ASSERT_GT(whole.rows.size(), 0u);
        // 1 puts a boundary after each line, 7 cuts at uneven places, and 100 is more than either
        // file has, so the whole text comes as one piece.
        for (const std::size_t lines : {1, 2, 3, 7, 100}) {
            // A new importer for each piece size, because it gathers kept rows and counts as it
            // goes. The kept logs have to be made known before the first take, which decides at
            // once which rows are new.
            LogImporter importer;
            for (const std::string& piece : pieces_of(KEPT_SESSIONS, lines)) {
                importer.know_sessions(piece);
            }
            for (const std::string& piece : pieces_of(kept_answers, lines)) {
                importer.know_answers(piece);
            }
            std::string rows;
            for (const std::string& piece : pieces_of(incoming, lines)) {
                // take hands back the new rows of this piece; finish gives the totals and the
                // message once the last piece is in.
                rows += importer.take(piece);
            }
            const LogImport pieces = importer.finish();
            EXPECT_TRUE(pieces.ok) << lines;
            EXPECT_EQ(rows, whole.rows) << lines;
            EXPECT_EQ(pieces.file, whole.file) << lines;
            EXPECT_EQ(pieces.answers_added, whole.answers_added) << lines;
            EXPECT_EQ(pieces.sessions_added, whole.sessions_added) << lines;
            EXPECT_EQ(pieces.already_kept, whole.already_kept) << lines;
            EXPECT_EQ(pieces.skipped_rows, whole.skipped_rows) << lines;
            EXPECT_EQ(pieces.refused_rows, whole.refused_rows) << lines;
            EXPECT_EQ(pieces.message, whole.message) << lines;
        }
    }
}

TEST(ImportLog, InPiecesAFileIsRefusedAsWhole) {
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
        const char* message_part;
    };
    // Blank pieces leave open whether a header will come, so the first line with content decides:
    // a header in the second piece can't rescue a file that began with other text. The piece that
    // is not text passes its length because it starts with a zero byte.
    const Case cases[] = {
        {"blank pieces only", {"\r\n", "  \r\n"}, "빈 파일입니다."},
        {"no header on the first line", {"hello\r\n", ANSWER_HEADER}, "열 이름이 없습니다."},
        {"a later piece that is not text",
         {ANSWER_HEADER + KEPT_ANSWER, std::string("\x00\xFF\r\n", 4)},
         "글자로 된 파일이 아닙니다."},
        {"a header and no readable row", {ANSWER_HEADER, "x,y\r\n"}, "한 줄도 없습니다."},
    };
    for (const Case& c : cases) {
        LogImporter importer;
        std::string rows;
        for (const std::string& piece : c.pieces) {
            rows += importer.take(piece);
        }
        // The answer only comes here. In the third case the first piece is a good one whose row
        // take has already returned, so a caller must hold rows back until finish reports ok.
        const LogImport result = importer.finish();
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_TRUE(result.rows.empty()) << c.name;
        EXPECT_NE(result.message.find(c.message_part), std::string::npos)
            << c.name << ": " << result.message;
    }
}

}  // namespace
}  // namespace salim
