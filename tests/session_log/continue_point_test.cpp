// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/continue_point.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/constants.h"
#include "session_log/reader/answer_log_reader.h"
#include "session_log/shared_session_logger.h"
#include "temp_dir.h"

namespace salim {
namespace {

using namespace std::chrono;
using testing_support::TempDir;

constexpr std::string_view GAME_KEY = "torvek_68_salimsem";
constexpr std::string_view OTHER_GAME = "torvek_12_other";

LocalTime on_dec_17(seconds time_of_day) {
    return LocalTime{local_days{2026y / 12 / 17}} + time_of_day;
}

const LocalTime MORNING = on_dec_17(9h);
const LocalTime NOON = on_dec_17(12h);
const LocalTime EVENING = on_dec_17(19h);

SessionRecord row(LocalTime start, std::string status, long long answers,
                  std::string_view game = GAME_KEY) {
    SessionRecord session;
    session.game = game;
    session.status = std::move(status);
    session.started_at = start;
    session.ended_at = start + minutes{20};
    session.duration_seconds = 1200;
    session.correct_actions = answers;
    return session;
}

// The answers of a game played without a gap from level `from` question 1 through level
// `to_level` question `to_question`.
std::vector<AnswerEntry> played(LocalTime start, int from, int to_level, int to_question,
                                std::string_view game = GAME_KEY) {
    std::vector<AnswerEntry> answers;
    for (int level = from; level <= to_level; ++level) {
        const int last = level == to_level ? to_question : TRIALS_PER_LEVEL;
        for (int question = 1; question <= last; ++question) {
            AnswerEntry answer;
            answer.game = game;
            answer.session_started_at = start;
            answer.level = level;
            answer.question = question;
            answer.kind = "left";
            answer.correct = true;
            answer.answer_ms = 3000;
            answers.push_back(answer);
        }
    }
    return answers;
}

template <typename T>
std::vector<T> joined(std::initializer_list<std::vector<T>> parts) {
    std::vector<T> all;
    for (const std::vector<T>& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

template <typename T>
std::vector<T> reversed(std::vector<T> items) {
    std::reverse(items.begin(), items.end());
    return items;
}

TEST(ContinueLevel, GoesOnAfterTheLastLevelCompletedInTheLastGame) {
    struct Case {
        const char* name;
        std::vector<SessionRecord> sessions;
        std::vector<AnswerEntry> answers;
        std::optional<int> want;
    };
    const Case cases[] = {
        {"no game played", {}, {}, std::nullopt},
        {"stopped in the middle of a level",
         {row(MORNING, "stopped", 10)},
         played(MORNING, 1, 3, 2),
         3},
        {"stopped on the level-complete screen",
         {row(MORNING, "stopped", 8)},
         played(MORNING, 1, 2, 4),
         3},
        {"stopped right after completing level 1",
         {row(MORNING, "stopped", 4)},
         played(MORNING, 1, 1, 4),
         2},
        {"only level 1 partly played",
         {row(MORNING, "stopped", 3)},
         played(MORNING, 1, 1, 3),
         std::nullopt},
        {"a game that ended",
         {row(MORNING, "completed", 80)},
         played(MORNING, 1, 20, 4),
         std::nullopt},
        {"a completed row wins over answers that stop early",
         {row(MORNING, "completed", 80)},
         played(MORNING, 1, 6, 2),
         std::nullopt},
        {"stopped in the middle of the last level",
         {row(MORNING, "stopped", 78)},
         played(MORNING, 1, TOTAL_LEVELS, 2),
         TOTAL_LEVELS},
        {"stopped right after completing the level before the last",
         {row(MORNING, "stopped", 76)},
         played(MORNING, 1, TOTAL_LEVELS - 1, TRIALS_PER_LEVEL),
         TOTAL_LEVELS},
        {"a continued game left at the first question of the last level",
         {row(MORNING, "stopped", 76), row(NOON, "stopped", 1)},
         joined({played(MORNING, 1, TOTAL_LEVELS - 1, TRIALS_PER_LEVEL),
                 played(NOON, TOTAL_LEVELS, TOTAL_LEVELS, 1)}),
         TOTAL_LEVELS},
        {"a continued game that completed the last level",
         {row(MORNING, "stopped", 76), row(NOON, "completed", 4)},
         joined({played(MORNING, 1, TOTAL_LEVELS - 1, TRIALS_PER_LEVEL),
                 played(NOON, TOTAL_LEVELS, TOTAL_LEVELS, TRIALS_PER_LEVEL)}),
         std::nullopt},
        {"a continued game that answered the last level through without its completed row",
         {row(MORNING, "stopped", 76), row(NOON, "stopped", 4)},
         joined({played(MORNING, 1, TOTAL_LEVELS - 1, TRIALS_PER_LEVEL),
                 played(NOON, TOTAL_LEVELS, TOTAL_LEVELS, TRIALS_PER_LEVEL)}),
         std::nullopt},
        {"the last level answered through but no completed row",
         {row(MORNING, "stopped", 80)},
         played(MORNING, 1, 20, 4),
         std::nullopt},
        // The answers of these stop early (their later rows lost), so that only the rows tell.
        {"a provisional stopped row beside the final completed one",
         {row(MORNING, "stopped", 41), row(MORNING, "completed", 80)},
         played(MORNING, 1, 11, 2),
         std::nullopt},
        {"the final completed row before a provisional stopped one",
         {row(MORNING, "completed", 80), row(MORNING, "stopped", 41)},
         played(MORNING, 1, 11, 2),
         std::nullopt},
        {"a provisional stopped row beside the final stopped one",
         {row(MORNING, "stopped", 5), row(MORNING, "stopped", 9)},
         played(MORNING, 1, 3, 1),
         3},
        {"the latest game wins",
         {row(MORNING, "stopped", 18), row(NOON, "stopped", 8)},
         joined({played(MORNING, 1, 5, 2), played(NOON, 1, 2, 4)}),
         3},
        {"the latest game wins whatever the order of the rows",
         reversed(std::vector{row(MORNING, "stopped", 18), row(NOON, "stopped", 8)}),
         reversed(joined({played(MORNING, 1, 5, 2), played(NOON, 1, 2, 4)})), 3},
        {"an earlier game that ended does not hide a later stopped one",
         {row(MORNING, "completed", 80), row(NOON, "stopped", 13)},
         joined({played(MORNING, 1, 20, 4), played(NOON, 1, 4, 1)}),
         4},
        {"a later game that ended hides an earlier stopped one",
         {row(MORNING, "stopped", 13), row(NOON, "completed", 80)},
         joined({played(MORNING, 1, 4, 1), played(NOON, 1, 20, 4)}),
         std::nullopt},
        {"a later game left before its first answer is passed over",
         {row(MORNING, "stopped", 10), row(NOON, "stopped", 0)},
         played(MORNING, 1, 3, 2),
         3},
        {"a continued game left at its first question offers the same level",
         {row(MORNING, "stopped", 8), row(NOON, "stopped", 1)},
         joined({played(MORNING, 1, 2, 4), played(NOON, 3, 3, 1)}),
         3},
        {"a continued game goes on after the level it completed",
         {row(MORNING, "stopped", 8), row(NOON, "stopped", 8)},
         joined({played(MORNING, 1, 2, 4), played(NOON, 3, 4, 4)}),
         5},
        {"answers without any session row", {}, played(MORNING, 1, 6, 3), 6},
        {"a game killed without its row after one that ended",
         {row(MORNING, "completed", 80)},
         joined({played(MORNING, 1, 20, 4), played(NOON, 1, 7, 1)}),
         7},
        {"a later game whose answers the answer log lacks",
         {row(MORNING, "stopped", 10), row(NOON, "stopped", 6)},
         played(MORNING, 1, 3, 2),
         std::nullopt},
        {"rows of another game are ignored",
         {row(MORNING, "stopped", 10), row(NOON, "stopped", 30, OTHER_GAME),
          row(MORNING, "completed", 80, OTHER_GAME)},
         joined({played(MORNING, 1, 3, 2), played(NOON, 1, 8, 2, OTHER_GAME),
                 played(EVENING, 1, 9, 4, OTHER_GAME)}),
         3},
        {"only another game was played",
         {row(MORNING, "stopped", 10, OTHER_GAME)},
         played(MORNING, 1, 3, 2, OTHER_GAME),
         std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(continue_level(c.sessions, c.answers, GAME_KEY), c.want) << c.name;
    }
}

// Logs written by the game's own logger on a clock the test sets.
class ContinueLevelOfLogTest : public ::testing::Test {
  protected:
    SessionLogger make_logger() {
        return SessionLogger(
            std::string(GAME_KEY), temp.path(), [this] { return now; },
            [] { return std::filesystem::path(); });
    }

    // One game from level `from` through level `to_level` question `to_question`, each answer
    // recorded as the game records it; the session is left open.
    void play(SessionLogger& logger, LocalTime start, int from, int to_level, int to_question) {
        now = start;
        logger.start("ko");
        for (const AnswerEntry& answer : played(start, from, to_level, to_question)) {
            logger.record_answer({answer.level, answer.question, answer.kind, true, 1, 1, 3000});
            logger.increment("correct_actions");
        }
        now = start + minutes{15};
    }

    std::filesystem::path sessions() const { return temp.path() / session_log_file_name(GAME_KEY); }

    TempDir temp;
    LocalTime now = MORNING;
};

TEST_F(ContinueLevelOfLogTest, ReadsTheSessionLogAndTheAnswerLogBesideIt) {
    SessionLogger logger = make_logger();
    play(logger, MORNING, 1, 20, 4);
    logger.finish("completed");
    play(logger, NOON, 1, 3, 2);
    logger.finish("stopped");
    ASSERT_TRUE(std::filesystem::exists(answer_log_beside(sessions())));

    EXPECT_EQ(continue_level_of_log(sessions(), GAME_KEY), 3);
    EXPECT_EQ(continue_level_of_log(sessions(), OTHER_GAME), std::nullopt);
}

TEST_F(ContinueLevelOfLogTest, AGameKilledBeforeItsRowGoesOnFromItsAnswers) {
    SessionLogger logger = make_logger();
    play(logger, MORNING, 1, 5, 1);
    // No finish: the program was killed, and only the answer log holds the game.
    ASSERT_FALSE(std::filesystem::exists(sessions()));

    EXPECT_EQ(continue_level_of_log(sessions(), GAME_KEY), 5);
}

TEST_F(ContinueLevelOfLogTest, OffersNothingWithoutTheAnswerLog) {
    SessionLogger logger = make_logger();
    play(logger, MORNING, 1, 3, 2);
    logger.finish("stopped");
    ASSERT_TRUE(std::filesystem::remove(answer_log_beside(sessions())));

    // The row says the game had answers, but not of which levels.
    EXPECT_EQ(continue_level_of_log(sessions(), GAME_KEY), std::nullopt);
}

TEST_F(ContinueLevelOfLogTest, OffersNothingWhenNeitherLogIsThere) {
    EXPECT_EQ(
        continue_level_of_log(temp.path() / "missing" / session_log_file_name(GAME_KEY), GAME_KEY),
        std::nullopt);
}

}  // namespace
}  // namespace salim
