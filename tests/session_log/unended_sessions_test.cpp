// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/unended_sessions.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace salim {
namespace {

constexpr std::string_view GAME = "torvek_68_salimsem";
constexpr std::string_view HEADER =
    "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,correct_actions,"
    "wrong_actions,hints_used,restarts,score\r\n";
constexpr std::string_view ANSWER_HEADER =
    "game,session_started_at,level,question,kind,correct,chosen_option,correct_option,answer_"
    "ms\r\n";

// Two answers of the session started at 10:00:00, 7 and 5 seconds, the first right.
constexpr std::string_view TWO_ANSWERS =
    "torvek_68_salimsem,2027-01-03T10:00:00,1,1,left,1,2,2,7000\r\n"
    "torvek_68_salimsem,2027-01-03T10:00:00,1,2,spent,0,1,3,5000\r\n";

std::string row(std::string_view status, std::string_view ended, int seconds, int right,
                int wrong) {
    return std::string("torvek_68_salimsem,") + std::string(status) + ",2027-01-03T10:00:00," +
           std::string(ended) + "," + std::to_string(seconds) + ",ko,0," + std::to_string(right) +
           "," + std::to_string(wrong) + ",0,0," + std::to_string(right) + "\r\n";
}

struct RepairCase {
    const char* name;
    std::string sessions;  // the session log's rows, after its header
    std::string answers;   // the answer log's rows, after its header
    std::vector<std::string> open_rows;
    std::vector<SessionRowRepair> expected;
};

class UnendedSessionRepairs : public ::testing::TestWithParam<RepairCase> {};

TEST_P(UnendedSessionRepairs, LeaveOneRowPerSessionThatHasAnswers) {
    const RepairCase& c = GetParam();
    const std::string sessions = std::string(HEADER) + c.sessions;
    const std::string answers = std::string(ANSWER_HEADER) + c.answers;
    UnendedSessionInputs inputs;
    inputs.session_log = sessions;
    inputs.answer_log = answers;
    inputs.open_rows = c.open_rows;
    EXPECT_EQ(unended_session_repairs(inputs, GAME), c.expected);
}

const std::string TWO_LATER = "torvek_68_salimsem,2027-01-03T10:30:00,1,1,left,1,1,1,4000\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, UnendedSessionRepairs,
    ::testing::Values(
        // Killed before the row was written ahead: made from the answers, ended at the start
        // plus their 12 seconds.
        RepairCase{"answers_and_no_row",
                   "",
                   std::string(TWO_ANSWERS),
                   {},
                   {{"", row("stopped", "2027-01-03T10:00:12", 12, 1, 1)}}},
        // The row written ahead, after the last answer, is appended as it stands.
        RepairCase{"open_row_kept",
                   "",
                   std::string(TWO_ANSWERS),
                   {std::string(HEADER) + row("stopped", "2027-01-03T10:01:40", 100, 1, 1)},
                   {{"", row("stopped", "2027-01-03T10:01:40", 100, 1, 1)}}},
        // Killed after the second answer's row and before its open row: the answers count.
        RepairCase{"open_row_behind_the_answers",
                   "",
                   std::string(TWO_ANSWERS),
                   {std::string(HEADER) + row("stopped", "2027-01-03T10:01:00", 60, 1, 0)},
                   {{"", row("stopped", "2027-01-03T10:01:00", 60, 1, 1)}}},
        // An open row whose answers never reached the answer log (it could not be written).
        RepairCase{"open_row_without_answer_rows",
                   "",
                   "",
                   {row("stopped", "2027-01-03T10:02:00", 120, 3, 1)},
                   {{"", row("stopped", "2027-01-03T10:02:00", 120, 3, 1)}}},
        // A stopped row that counts one answer of two is brought up to both.
        RepairCase{"stopped_row_behind",
                   row("stopped", "2027-01-03T10:01:00", 60, 1, 0),
                   std::string(TWO_ANSWERS),
                   {},
                   {{row("stopped", "2027-01-03T10:01:00", 60, 1, 0),
                     row("stopped", "2027-01-03T10:01:00", 60, 1, 1)}}},
        RepairCase{"row_counts_them_all",
                   row("stopped", "2027-01-03T10:01:00", 60, 1, 1),
                   std::string(TWO_ANSWERS),
                   {std::string(HEADER) + row("stopped", "2027-01-03T10:00:59", 59, 1, 1)},
                   {}},
        RepairCase{"completed_row_left_alone",
                   row("completed", "2027-01-03T10:01:00", 60, 1, 0),
                   std::string(TWO_ANSWERS),
                   {},
                   {}},
        // An answer row written twice is one answer.
        RepairCase{"answer_written_twice",
                   "",
                   std::string(TWO_ANSWERS) +
                       "torvek_68_salimsem,2027-01-03T10:00:00,1,2,spent,0,1,3,5000\r\n",
                   {},
                   {{"", row("stopped", "2027-01-03T10:00:12", 12, 1, 1)}}},
        // A session left before its first answer keeps no row, open or not.
        RepairCase{"no_answer_no_row",
                   "",
                   "",
                   {std::string(HEADER) + row("stopped", "2027-01-03T10:00:30", 30, 0, 0)},
                   {}},
        RepairCase{"another_games_answers",
                   "",
                   "other_game,2027-01-03T10:00:00,1,1,left,1,2,2,7000\r\n",
                   {row("stopped", "2027-01-03T10:00:30", 30, 1, 0).replace(0, 18, "other_game")},
                   {}},
        // Only the session that lacks its row gets one; the other keeps its own.
        RepairCase{"two_sessions_one_unended",
                   "torvek_68_salimsem,completed,2027-01-03T10:30:00,2027-01-03T10:40:00,600,ko,"
                   "0,1,0,0,0,1\r\n",
                   std::string(TWO_ANSWERS) + TWO_LATER,
                   {},
                   {{"", row("stopped", "2027-01-03T10:00:12", 12, 1, 1)}}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(UnendedSessionRepairsElsewhere, ASessionStillPlayedIsLeftToItsProgram) {
    const std::string sessions(HEADER);
    const std::string answers = std::string(ANSWER_HEADER) + std::string(TWO_ANSWERS);
    UnendedSessionInputs inputs;
    inputs.session_log = sessions;
    inputs.answer_log = answers;
    inputs.still_played = {std::string(HEADER) + row("stopped", "2027-01-03T10:00:07", 7, 1, 0)};
    EXPECT_TRUE(unended_session_repairs(inputs, GAME).empty());
}

// The browser's log also holds answers brought in from a file, whose rows may come in a file of
// their own later: only the sessions this device played are given a row.
TEST(UnendedSessionRepairsElsewhere, OnlyTheSessionsNamedAreLookedAt) {
    const std::string sessions(HEADER);
    const std::string answers = std::string(ANSWER_HEADER) + std::string(TWO_ANSWERS) + TWO_LATER;
    UnendedSessionInputs inputs;
    inputs.session_log = sessions;
    inputs.answer_log = answers;
    inputs.only_sessions = std::vector<LocalTime>{};
    EXPECT_TRUE(unended_session_repairs(inputs, GAME).empty());
    inputs.only_sessions = std::vector<LocalTime>{*parse_iso_local_seconds("2027-01-03T10:30:00")};
    const std::vector<SessionRowRepair> repairs = unended_session_repairs(inputs, GAME);
    ASSERT_EQ(repairs.size(), 1U);
    EXPECT_EQ(repairs[0].new_row,
              "torvek_68_salimsem,stopped,2027-01-03T10:30:00,2027-01-03T10:30:04,4,ko,0,1,0,0,0,"
              "1\r\n");
}

TEST(UnendedSessionRepairsElsewhere, ASessionLoggedInTheOtherFolderGetsNoSecondRow) {
    const std::string sessions(HEADER);
    const std::string answers = std::string(ANSWER_HEADER) + std::string(TWO_ANSWERS);
    UnendedSessionInputs inputs;
    inputs.session_log = sessions;
    inputs.answer_log = answers;
    inputs.logged_elsewhere =
        read_session_log(std::string(HEADER) + row("stopped", "2027-01-03T10:01:00", 60, 1, 1))
            .sessions;
    EXPECT_TRUE(unended_session_repairs(inputs, GAME).empty());
}

}  // namespace
}  // namespace salim
