// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/answer_log_reader.h"

#include "common/utf8_path.h"

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "session_log/answer_log.h"
#include "session_log/csv_row.h"
#include "session_log/reader/session_log_reader.h"

namespace salim {
namespace {

const std::string HEADER =
    "game,session_started_at,level,question,kind,correct,chosen_option,correct_option,"
    "answer_ms\r\n";
const std::string RIGHT = "torvek_68_salimsem,2026-12-17T09:12:40,3,1,left,1,2,2,4200\r\n";
const std::string WRONG = "torvek_68_salimsem,2026-12-17T09:12:40,3,2,spent,0,4,1,8125\r\n";

// A row like the game's with one field in its place changed.
std::string row_with(std::size_t column, const std::string& value) {
    std::vector<std::string> fields{
        "torvek_68_salimsem", "2026-12-17T09:12:40", "3", "2", "cut", "1", "3", "3", "900"};
    fields[column] = value;
    return csv_row(fields);
}

struct Expected {
    // Kind and time of each answer read.
    std::vector<std::pair<std::string, long long>> answers;
    long long skipped = 0;
    long long headers = 0;
    long long blanks = 0;
};

std::vector<std::pair<std::string, long long>> kinds_and_times(const AnswerLogRead& read) {
    std::vector<std::pair<std::string, long long>> out;
    for (const AnswerEntry& a : read.answers) {
        out.emplace_back(a.kind, a.answer_ms);
    }
    return out;
}

TEST(ReadAnswerLog, SurvivesTheDamageThatRealFilesHold) {
    struct Case {
        const char* name;
        std::string text;
        Expected expected;
    };
    const Case cases[] = {
        {"the file as the game writes it",
         HEADER + RIGHT + WRONG,
         {{{"left", 4200}, {"spent", 8125}}, 0, 1, 0}},
        {"an empty file", "", {{}, 0, 0, 0}},
        {"rows without a header", RIGHT + WRONG, {{{"left", 4200}, {"spent", 8125}}, 0, 0, 0}},
        {"a byte-order mark and LF line ends",
         "\xEF\xBB\xBF" + HEADER.substr(0, HEADER.size() - 2) + "\n" +
             RIGHT.substr(0, RIGHT.size() - 2) + "\n",
         {{{"left", 4200}}, 0, 1, 0}},
        {"a header repeated and blank lines",
         HEADER + RIGHT + "\r\n" + HEADER + WRONG,
         {{{"left", 4200}, {"spent", 8125}}, 0, 2, 1}},
        {"a last row cut short", HEADER + RIGHT + WRONG.substr(0, 40), {{{"left", 4200}}, 1, 1, 0}},
        {"a last row whole but for its line end",
         HEADER + RIGHT + WRONG.substr(0, WRONG.size() - 2),
         {{{"left", 4200}}, 1, 1, 0}},
        {"quoted fields",
         HEADER + "\"torvek_68_salimsem\",2026-12-17T09:12:40,\"3\",1,\"most\",1,2,2,77\r\n",
         {{{"most", 77}}, 0, 1, 0}},
        {"a stray quote does not swallow the next row",
         HEADER + "torvek_68_salimsem,2026-12-17T09:12:40,3,1,le\"ft,1,2,2,1\r\n" + WRONG,
         {{{"spent", 8125}}, 1, 1, 0}},
        {"a longer row keeps its first fields",
         HEADER + RIGHT.substr(0, RIGHT.size() - 2) + ",later\r\n",
         {{{"left", 4200}}, 0, 1, 0}},
        {"a shorter row lacks a value",
         HEADER + "torvek_68_salimsem,2026-12-17T09:12:40,3,1,left,1,2,2\r\n",
         {{}, 1, 1, 0}},
        {"columns found by the header's names",
         "answer_ms,kind,correct,chosen_option,correct_option,level,question,session_started_at\r\n"
         "321,short,0,1,2,20,4,2026-12-17T09:12:40\r\n",
         {{{"short", 321}}, 0, 1, 0}},
        {"a header lacking a needed column is a damaged row",
         "game,session_started_at,level,kind\r\n" + RIGHT,
         {{{"left", 4200}}, 1, 0, 0}},
        {"level 0", row_with(2, "0"), {{}, 1, 0, 0}},
        {"level 21", row_with(2, "21"), {{}, 1, 0, 0}},
        {"question 5", row_with(3, "5"), {{}, 1, 0, 0}},
        {"an unknown kind", row_with(4, "total"), {{}, 1, 0, 0}},
        {"correct 2", row_with(5, "2"), {{}, 1, 0, 0}},
        {"option 5", row_with(6, "5"), {{}, 1, 0, 0}},
        {"right option 0", row_with(7, "0"), {{}, 1, 0, 0}},
        {"a negative time", row_with(8, "-1"), {{}, 1, 0, 0}},
        {"a time with a plus sign", row_with(8, "+5"), {{}, 1, 0, 0}},
        {"a time that is no number", row_with(8, "12s"), {{}, 1, 0, 0}},
        {"a time too large for a number", row_with(8, "99999999999999999999"), {{}, 1, 0, 0}},
        {"an impossible start", row_with(1, "2026-02-30T09:12:40"), {{}, 1, 0, 0}},
        {"a start without seconds", row_with(1, "2026-12-17T09:12"), {{}, 1, 0, 0}},
        {"right but another option pressed", row_with(6, "1"), {{}, 1, 0, 0}},
        {"wrong but the right option pressed", row_with(5, "0"), {{}, 1, 0, 0}},
        {"a zero time is an answer", row_with(8, "0"), {{{"cut", 0}}, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const AnswerLogRead read = read_answer_log(c.text);
        EXPECT_EQ(kinds_and_times(read), c.expected.answers) << c.name;
        EXPECT_EQ(read.skipped_rows, c.expected.skipped) << c.name;
        EXPECT_EQ(read.header_rows, c.expected.headers) << c.name;
        EXPECT_EQ(read.blank_lines, c.expected.blanks) << c.name;
    }
}

TEST(ReadAnswerLog, ReadsEveryValueOfARowAndWritesItBackTheSame) {
    const AnswerLogRead read = read_answer_log(HEADER + WRONG);
    ASSERT_EQ(read.answers.size(), 1u);
    const AnswerEntry& a = read.answers.front();
    EXPECT_EQ(a.game, "torvek_68_salimsem");
    EXPECT_EQ(iso_local_seconds(a.session_started_at), "2026-12-17T09:12:40");
    EXPECT_EQ(a.level, 3);
    EXPECT_EQ(a.question, 2);
    EXPECT_FALSE(a.correct);
    EXPECT_EQ(a.chosen_option, 4);
    EXPECT_EQ(a.correct_option, 1);
    EXPECT_EQ(csv_row(answer_entry_fields(a)), WRONG);
}

TEST(ReadAnswerLog, KeepsTheLinesOfTheFirstDamagedRows) {
    std::string text = HEADER;
    for (int i = 0; i < 12; ++i) {
        text += row_with(2, "0");
    }
    const AnswerLogRead read = read_answer_log(text);
    EXPECT_EQ(read.skipped_rows, 12);
    ASSERT_EQ(read.skipped_lines.size(), SKIPPED_LINES_KEPT);
    EXPECT_EQ(read.skipped_lines.front(), 2u);
    EXPECT_EQ(read.skipped_lines.back(), 11u);
}

TEST(AnswerLogText, IsToldByItsFirstRow) {
    const struct {
        const char* name;
        std::string text;
        bool answers;
    } cases[] = {
        {"the answer header", HEADER + RIGHT, true},
        {"after a byte-order mark and blank lines", "\xEF\xBB\xBF\r\n" + HEADER, true},
        {"the session header",
         "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,"
         "correct_actions,wrong_actions,hints_used,restarts,score\r\n",
         false},
        {"rows without a header", RIGHT, false},
        {"an HTML page", "<!doctype html><html></html>", false},
        {"nothing", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_answer_log_text(c.text), c.answers) << c.name;
    }
}

TEST(AnswerLogBeside, IsTheAnswersFileInTheSameFolder) {
    EXPECT_EQ(answer_log_beside("/logs/torvek_68_salimsem_sessions.csv"),
              std::filesystem::path("/logs/torvek_68_salimsem_answers.csv"));
    EXPECT_EQ(answer_log_beside("machine/other.csv"),
              std::filesystem::path("machine/other_answers.csv"));
    // A file sent from the page keeps the player's name in the answers' file too.
    EXPECT_EQ(answer_log_beside(path_from_utf8("받은/torvek_68_salimsem_sessions-김 순자.csv")),
              path_from_utf8("받은/torvek_68_salimsem_answers-김 순자.csv"));
}

TEST(MergeAnswers, KeepsEachAnswerOnceInTheOrderOfTheirSessions) {
    const std::string later = "torvek_68_salimsem,2026-12-18T08:00:00,1,1,cut,1,1,1,500\r\n";
    long long repeats = -1;
    const std::vector<AnswerEntry> merged = merge_answers(
        {read_answer_log(HEADER + later + RIGHT), read_answer_log(HEADER + RIGHT + WRONG)},
        &repeats);
    EXPECT_EQ(repeats, 1);
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(merged[0].kind, "left");
    EXPECT_EQ(merged[1].kind, "spent");
    EXPECT_EQ(merged[2].kind, "cut");
}

// The game writes its answer log (session_log/answer_log) and the reader reads it: the two must
// agree on every column, or the figures would be made of the wrong numbers.
TEST(AnswerLogReader, ReadsEveryAnswerAsTheGameWroteIt) {
    const std::vector<AnswerRecord> written{
        {1, 1, "left", true, 2, 2, 0},          {3, 2, "spent", false, 4, 1, 8125},
        {12, 3, "most", false, 1, 4, 123456},   {18, 4, "short", true, 3, 3, 999},
        {20, 4, "cut", false, 2, 3, 3'600'000},
    };
    std::string text = answer_log_header();
    for (const AnswerRecord& answer : written) {
        text += answer_log_row("torvek_68_salimsem", "2026-12-17T09:12:40", answer);
    }
    const AnswerLogRead read = read_answer_log(text);
    EXPECT_EQ(read.skipped_rows, 0);
    ASSERT_EQ(read.answers.size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        const AnswerEntry& entry = read.answers[i];
        const AnswerRecord& answer = written[i];
        EXPECT_EQ(entry.game, "torvek_68_salimsem");
        EXPECT_EQ(iso_local_seconds(entry.session_started_at), "2026-12-17T09:12:40");
        EXPECT_EQ(std::tie(entry.level, entry.question, entry.kind, entry.correct,
                           entry.chosen_option, entry.correct_option, entry.answer_ms),
                  std::tie(answer.level, answer.question, answer.kind, answer.correct,
                           answer.chosen_option, answer.correct_option, answer.answer_ms))
            << i;
        // Written again by the reader's side (the rows an import adds), it is the game's row.
        EXPECT_EQ(csv_row(answer_entry_fields(entry)),
                  answer_log_row("torvek_68_salimsem", "2026-12-17T09:12:40", answer));
    }
    EXPECT_EQ(
        csv_row(std::vector<std::string>(ANSWER_ENTRY_COLUMNS.begin(), ANSWER_ENTRY_COLUMNS.end())),
        answer_log_header());
}

}  // namespace
}  // namespace salim
