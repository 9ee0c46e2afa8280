// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/answer_log.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "session_log/shared_session_logger.h"
#include "temp_dir.h"

namespace salim {
namespace {

using namespace std::chrono;
using testing_support::read_bytes;
using testing_support::TempDir;
using testing_support::write_bytes;

constexpr std::string_view GAME_KEY = "torvek_68_salimsem";
constexpr std::string_view ANSWERS = "torvek_68_salimsem_answers.csv";
constexpr std::string_view SESSIONS = "torvek_68_salimsem_sessions.csv";
constexpr std::string_view HEADER =
    "game,session_started_at,level,question,kind,correct,chosen_option,correct_option,"
    "answer_ms\r\n";
constexpr std::string_view SESSION_HEADER =
    "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,correct_actions,"
    "wrong_actions,hints_used,restarts,score\r\n";

LocalTime on_dec_17(nanoseconds time_of_day) {
    return LocalTime{local_days{2026y / 12 / 17}} + time_of_day;
}

TEST(AnswerLogRow, WritesTheNineColumnsInOrder) {
    struct Case {
        AnswerRecord answer;
        std::string_view started_at;
        std::string_view want;
    };
    const Case cases[] = {
        {{3, 2, "spent", false, 4, 1, 8125},
         "2026-12-17T09:12:40",
         "torvek_68_salimsem,2026-12-17T09:12:40,3,2,spent,0,4,1,8125\r\n"},
        {{1, 1, "left", true, 2, 2, 0},
         "2026-01-02T00:00:00",
         "torvek_68_salimsem,2026-01-02T00:00:00,1,1,left,1,2,2,0\r\n"},
        {{20, 4, "cut", true, 3, 3, 3600000},
         "2026-12-31T23:59:59",
         "torvek_68_salimsem,2026-12-31T23:59:59,20,4,cut,1,3,3,3600000\r\n"},
        {{12, 3, "most", false, 1, 4, 123456},
         "2027-03-04T05:06:07",
         "torvek_68_salimsem,2027-03-04T05:06:07,12,3,most,0,1,4,123456\r\n"},
        {{7, 4, "short", false, 2, 3, 999},
         "2026-06-30T12:00:59",
         "torvek_68_salimsem,2026-06-30T12:00:59,7,4,short,0,2,3,999\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(answer_log_row(GAME_KEY, c.started_at, c.answer), c.want);
    }
    EXPECT_EQ(answer_log_header(), HEADER);
}

TEST(AnswerLogFileName, IsTheGameKeyWithTheAnswersSuffix) {
    EXPECT_EQ(answer_log_file_name(GAME_KEY), std::filesystem::path(ANSWERS));
    // The key's UTF-8 bytes go into the name unchanged.
    EXPECT_EQ(answer_log_file_name("\xEC\x82\xB4\xEB\xA6\xBC").string(),
              "\xEC\x82\xB4\xEB\xA6\xBC_answers.csv");
}

// Loggers on a clock the test sets, writing under the test's own folder with a fallback folder
// whose requests are counted.
class AnswerLoggerTest : public ::testing::Test {
  protected:
    SessionLogger make_logger(std::filesystem::path dir) {
        return SessionLogger(
            std::string(GAME_KEY), std::move(dir), [this] { return now; },
            [this] {
                ++fallback_requests;
                return fallback_dir;
            });
    }

    std::filesystem::path primary_dir() const { return temp.path() / "game" / "session_logs"; }

    TempDir temp;
    LocalTime now = on_dec_17(9h);
    std::filesystem::path fallback_dir = temp.path() / "user_data" / "session_logs";
    int fallback_requests = 0;
};

TEST_F(AnswerLoggerTest, AppendsEachAnswerAtOnceUnderItsSessionsStartAndOneHeader) {
    SessionLogger logger = make_logger(primary_dir());
    const std::filesystem::path answers = primary_dir() / ANSWERS;

    now = on_dec_17(9h + 12min + 40s + 900ms);
    logger.start("ko");
    logger.record_answer({1, 1, "left", true, 2, 2, 5400});
    // The row is in the file as soon as the answer is given, before the session ends.
    EXPECT_EQ(
        read_bytes(answers),
        std::string(HEADER) + "torvek_68_salimsem,2026-12-17T09:12:40,1,1,left,1,2,2,5400\r\n");
    logger.record_answer({1, 2, "spent", false, 4, 1, 8125});
    now = on_dec_17(9h + 14min);
    logger.finish("stopped");

    now = on_dec_17(15h + 3min + 9s);
    logger.start("ko");
    logger.record_answer({1, 1, "left", false, 3, 1, 7000});
    now = on_dec_17(15h + 4min);
    logger.finish("stopped");

    EXPECT_EQ(read_bytes(answers),
              std::string(HEADER) +
                  "torvek_68_salimsem,2026-12-17T09:12:40,1,1,left,1,2,2,5400\r\n"
                  "torvek_68_salimsem,2026-12-17T09:12:40,1,2,spent,0,4,1,8125\r\n"
                  "torvek_68_salimsem,2026-12-17T15:03:09,1,1,left,0,3,1,7000\r\n");
    // The session log is what it always was: the answers leave no trace in it.
    EXPECT_EQ(read_bytes(primary_dir() / SESSIONS),
              std::string(SESSION_HEADER) +
                  "torvek_68_salimsem,stopped,2026-12-17T09:12:40,2026-12-17T09:14:00,79,ko,0,0,0,"
                  "0,0,0\r\n"
                  "torvek_68_salimsem,stopped,2026-12-17T15:03:09,2026-12-17T15:04:00,51,ko,0,0,0,"
                  "0,0,0\r\n");
    EXPECT_EQ(logger.answer_log_path(), answers);
    EXPECT_EQ(logger.answers_recorded, 3);
    EXPECT_EQ(fallback_requests, 0);
}

TEST_F(AnswerLoggerTest, WritesNothingWhileNoSessionIsOpen) {
    SessionLogger logger = make_logger(primary_dir());
    logger.record_answer({1, 1, "left", true, 1, 1, 100});
    now = on_dec_17(10h);
    logger.start();
    now = on_dec_17(10h + 1s);
    logger.finish("stopped");
    logger.record_answer({1, 2, "left", true, 1, 1, 100});

    EXPECT_FALSE(std::filesystem::exists(primary_dir() / ANSWERS));
    EXPECT_EQ(logger.answers_recorded, 0);
    EXPECT_EQ(fallback_requests, 0);
}

TEST_F(AnswerLoggerTest, GoesToTheFallbackFolderWhenTheLogFolderCannotTakeIt) {
    struct Case {
        const char* name;
        void (*block)(const std::filesystem::path& dir);
    };
    const Case cases[] = {
        {"a file stands where the log folder should be",
         [](const std::filesystem::path& dir) {
             std::filesystem::create_directories(dir.parent_path());
             write_bytes(dir, "not a folder");
         }},
        {"a folder stands where the answer log should be",
         [](const std::filesystem::path& dir) {
             std::filesystem::create_directories(dir / ANSWERS);
         }},
    };
    for (const Case& c : cases) {
        const TempDir case_dir;
        const std::filesystem::path dir = case_dir.path() / "game" / "session_logs";
        fallback_dir = case_dir.path() / "user_data" / "session_logs";
        fallback_requests = 0;
        c.block(dir);

        SessionLogger logger = make_logger(dir);
        now = on_dec_17(10h + 30s);
        logger.start();
        logger.record_answer({2, 1, "most", true, 1, 1, 4000});
        logger.record_answer({2, 2, "short", false, 2, 4, 6000});

        EXPECT_EQ(read_bytes(fallback_dir / ANSWERS),
                  std::string(HEADER) +
                      "torvek_68_salimsem,2026-12-17T10:00:30,2,1,most,1,1,1,4000\r\n"
                      "torvek_68_salimsem,2026-12-17T10:00:30,2,2,short,0,2,4,6000\r\n")
            << c.name;
        EXPECT_EQ(fallback_requests, 2) << c.name;
        EXPECT_FALSE(std::filesystem::is_regular_file(dir / ANSWERS)) << c.name;
        EXPECT_TRUE(logger.active) << c.name;
    }
}

TEST_F(AnswerLoggerTest, AnAnswerWithNowhereToGoLeavesTheSessionOpen) {
    write_bytes(temp.path() / "game", "in the way");
    SessionLogger logger(
        std::string(GAME_KEY), primary_dir(), [this] { return now; },
        []() -> std::filesystem::path { throw std::runtime_error("no user folder"); });
    logger.start();
    logger.increment("correct_actions");
    logger.record_answer({1, 1, "left", true, 1, 1, 100});
    EXPECT_TRUE(logger.active);
    EXPECT_EQ(logger.metrics.get("correct_actions"), 1);
    EXPECT_EQ(read_bytes(temp.path() / "game"), "in the way");
}

}  // namespace
}  // namespace salim
