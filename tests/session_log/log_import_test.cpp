// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/log_import.h"

#include <string>

#include <gtest/gtest.h>

namespace salim {
namespace {

// Passes import_log the two logs a device keeps and an incoming text, and checks the LogImport it
// returns: the kind of log, the rows to add, the counts and the message. No file is touched; the
// rows come back as text, which the second test joins to the kept log itself. The constants are
// single lines with their CR LF, so the tests can build whole logs by joining them.
const std::string SESSION_HEADER =
    "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,correct_actions,"
    "wrong_actions,hints_used,restarts,score\r\n";
const std::string KEPT_SESSION =
    "torvek_68_salimsem,completed,2026-12-15T09:12:40,2026-12-15T09:27:15,875,ko,0,71,9,0,0,71\r\n";
const std::string OTHER_SESSION =
    "torvek_68_salimsem,stopped,2026-12-16T15:03:09,2026-12-16T15:05:51,162,ko,0,6,4,0,0,6\r\n";
const std::string THIRD_SESSION =
    "torvek_68_salimsem,stopped,2026-12-17T10:00:00,2026-12-17T10:01:00,60,ko,0,1,0,0,0,1\r\n";
const std::string ANSWER_HEADER =
    "game,session_started_at,level,question,kind,correct,chosen_option,correct_option,"
    "answer_ms\r\n";
const std::string KEPT_ANSWER = "torvek_68_salimsem,2026-12-15T09:12:40,1,1,left,1,2,2,4200\r\n";
const std::string OTHER_ANSWER = "torvek_68_salimsem,2026-12-16T15:03:09,1,1,cut,0,4,1,8125\r\n";

// Initialisation within a source file follows the order of definition, so these two must stay
// below the strings they are joined from.
const std::string KEPT_SESSIONS = SESSION_HEADER + KEPT_SESSION;
const std::string KEPT_ANSWERS = ANSWER_HEADER + KEPT_ANSWER;

TEST(ImportLog, AddsOnlyWhatTheDeviceDoesNotKeep) {
    struct Case {
        const char* name;
        std::string incoming;
        LogKind file;
        // The exact text expected back: new rows only, in the order of the incoming file and
        // without a header line.
        std::string rows;
        long long sessions;
        long long answers;
        const char* message_part;
    };
    // The repeats case holds the same session three times around a second header line, and yields
    // one row and a count of 1. In the damaged case, substr(0, 30) cuts the first row inside the
    // year of its start time and the last row has no valid time, which makes two skipped lines;
    // the good row between them is still added. The spreadsheet copy has LF ends and a quoted
    // field, yet its row is expected in the plain CR LF form of OTHER_SESSION, so rows are not
    // passed on byte for byte.
    const Case cases[] = {
        {"a session log from another device adds its sessions",
         SESSION_HEADER + KEPT_SESSION + OTHER_SESSION + THIRD_SESSION, LogKind::sessions,
         OTHER_SESSION + THIRD_SESSION, 2, 0, "기록 2번을 더했습니다."},
        {"the same file as the device's adds nothing", KEPT_SESSIONS, LogKind::sessions, "", 0, 0,
         "새로 더할 기록이 없습니다."},
        {"repeats within the file count once",
         SESSION_HEADER + OTHER_SESSION + OTHER_SESSION + SESSION_HEADER + OTHER_SESSION,
         LogKind::sessions, OTHER_SESSION, 1, 0, "기록 1번을"},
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
         LogKind::sessions, OTHER_SESSION, 1, 0, "기록 1번을"},
        {"an answer log whose rows are kept already", KEPT_ANSWERS, LogKind::answers, "", 0, 0,
         "새로 더할 기록이 없습니다."},
    };
    for (const Case& c : cases) {
        const LogImport result = import_log(KEPT_SESSIONS, KEPT_ANSWERS, c.incoming);
        EXPECT_TRUE(result.ok) << c.name << ": " << result.message;
        EXPECT_EQ(result.file, c.file) << c.name;
        EXPECT_EQ(result.rows, c.rows) << c.name;
        EXPECT_EQ(result.sessions_added, c.sessions) << c.name;
        EXPECT_EQ(result.answers_added, c.answers) << c.name;
        // Only part of the message is compared, as it may say more than one thing, such as rows
        // added and lines skipped.
        EXPECT_NE(result.message.find(c.message_part), std::string::npos)
            << c.name << ": " << result.message;
    }
}

TEST(ImportLog, TheSameFileTwiceAddsNothingTheSecondTime) {
    const std::string incoming = SESSION_HEADER + OTHER_SESSION;
    const LogImport first = import_log(KEPT_SESSIONS, "", incoming);
    ASSERT_TRUE(first.ok);
    EXPECT_EQ(first.sessions_added, 1);
    // Joining first.rows straight to the kept text gives a proper log because the rows end in CR
    // LF and bring no header.
    const LogImport second = import_log(KEPT_SESSIONS + first.rows, "", incoming);
    EXPECT_TRUE(second.ok);
    EXPECT_EQ(second.sessions_added, 0);
    EXPECT_EQ(second.rows, "");
}

TEST(ImportLog, WorksOnADeviceThatKeepsNothingYet) {
    // Empty kept logs, without even a header, are accepted. The rows keep the file's order and are
    // not sorted by time: the answer of 16 December stays ahead of that of the 15th.
    const LogImport result = import_log("", "", ANSWER_HEADER + OTHER_ANSWER + KEPT_ANSWER);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.rows, OTHER_ANSWER + KEPT_ANSWER);
    EXPECT_EQ(result.answers_added, 2);
}

TEST(ImportLog, RefusesWhatIsNotOneOfTheLogs) {
    // The binary case passes a length of 16 because its literal contains NUL bytes, and without
    // the length the string would end after eight. B0 cannot begin a UTF-8 character, so one such
    // line refuses the whole text despite its good header. The damaged answer row differs from
    // OTHER_ANSWER only in its level, 0 instead of 1. A header alone is refused too, unlike a log
    // whose rows are readable but already kept, which is accepted with nothing to add.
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
        // A refusal brings no rows and zero counts, and its message opens with a fixed sentence
        // before the reason.
        EXPECT_EQ(result.rows, "") << c.name;
        EXPECT_EQ(result.sessions_added + result.answers_added, 0) << c.name;
        EXPECT_TRUE(result.message.starts_with("살림셈표 기록 파일이 아닙니다.")) << c.name;
        EXPECT_NE(result.message.find(c.reason), std::string::npos)
            << c.name << ": " << result.message;
    }
}

}  // namespace
}  // namespace salim
