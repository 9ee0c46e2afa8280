// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web_overlay/records_payload.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "temp_dir.h"

namespace salim {
namespace {

using testing_support::TempDir;
using testing_support::write_bytes;

const std::chrono::local_days TODAY{std::chrono::year{2026} / 12 / 17};

TEST(RecordsJsonForLog, GivesThePageTheSessionsOfTheLogReadyToShow) {
    TempDir temp;
    const std::filesystem::path log = temp.path() / "log.csv";
    write_bytes(log,
                "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,"
                "correct_actions,wrong_actions,hints_used,restarts,score\r\n"
                "torvek_68_salimsem,completed,2026-12-16T09:00:00,2026-12-16T09:14:35,875,ko,0,"
                "71,9,0,0,71\r\n"
                "torvek_68_salimsem,stopped,2026-12-17T15:05:10,2026-12-17T15:07:52,162,ko,0,6,"
                "4,0,0,6\r\n"
                "torvek_68_salimsem,stopped,2026-12-17T15:1");
    const nlohmann::json records = nlohmann::json::parse(records_json_for_log(log, TODAY));

    EXPECT_EQ(records["sessions"], 2);
    EXPECT_EQ(records["skippedRows"], 1);
    EXPECT_EQ(records["summary"][2]["label"], "맞힌 문제");
    EXPECT_EQ(records["summary"][2]["value"], "77 / 90 (86%)");

    ASSERT_EQ(records["recent"].size(), 2u);
    EXPECT_EQ(
        records["recent"][1],
        (nlohmann::json{{"label", "12/17"}, {"correct", 6}, {"answers", 10}, {"percent", 60}}));

    ASSERT_EQ(records["days"].size(), DAYS_CHARTED);
    EXPECT_EQ(records["days"][27], (nlohmann::json{{"label", "12/17"},
                                                   {"weekday", "목"},
                                                   {"seconds", 162},
                                                   {"minutes", "3분"},
                                                   {"today", true}}));
    EXPECT_EQ(records["days"][26]["seconds"], 875);
    EXPECT_EQ(records["daysTopMinutes"], 20);

    // Newest first, in the table's words.
    ASSERT_EQ(records["rows"].size(), 2u);
    EXPECT_EQ(records["rows"][0], (nlohmann::json{{"when", "12월 17일 (목) 오후 3:05"},
                                                  {"result", "그만둠"},
                                                  {"correct", 6},
                                                  {"answers", 10},
                                                  {"levels", 2},
                                                  {"duration", "2분 42초"}}));
    EXPECT_EQ(records["rows"][1]["result"], "끝까지");
    EXPECT_EQ(records["rows"][1]["levels"], 20);
}

TEST(RecordsJsonForLog, GivesNoSessionsForAMissingLog) {
    TempDir temp;
    const nlohmann::json records =
        nlohmann::json::parse(records_json_for_log(temp.path() / "none.csv", TODAY));
    EXPECT_EQ(records["sessions"], 0);
    EXPECT_EQ(records["rows"].size(), 0u);
    EXPECT_EQ(records["recent"].size(), 0u);
    EXPECT_EQ(records["emptyText"], std::string(NO_RECORDS_TEXT));
}

TEST(RecordsJson, ShowsTheTableLimitedToTheLatestSessions) {
    std::vector<SessionRecord> sessions(RECORDS_TABLE_ROWS + 5);
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        sessions[i].status = "stopped";
        sessions[i].started_at = LocalTime{TODAY} - std::chrono::hours{sessions.size() - i};
        sessions[i].ended_at = sessions[i].started_at;
        sessions[i].correct_actions = static_cast<long long>(i);
    }
    const nlohmann::json records = nlohmann::json::parse(
        records_json(make_records_view(sessions, TODAY, RECORDS_TABLE_ROWS), 0));
    ASSERT_EQ(records["rows"].size(), RECORDS_TABLE_ROWS);
    EXPECT_EQ(records["rows"][0]["correct"], RECORDS_TABLE_ROWS + 4);
    EXPECT_EQ(records["sessions"], RECORDS_TABLE_ROWS + 5);
}

}  // namespace
}  // namespace salim
