// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web_overlay/records_payload.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "session_log/reader/answer_log_reader.h"
#include "session_log/reader/session_log_reader.h"
#include "temp_dir.h"

namespace salim {
namespace {

using testing_support::TempDir;
using testing_support::write_bytes;

using namespace std::chrono;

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

TEST(RecordsJsonForLog, AddsTheAnswersOfTheAnswerLogBeside) {
    TempDir temp;
    const std::filesystem::path log = temp.path() / "torvek_68_salimsem_sessions.csv";
    write_bytes(log,
                "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,"
                "correct_actions,wrong_actions,hints_used,restarts,score\r\n"
                "torvek_68_salimsem,stopped,2026-12-10T09:00:00,2026-12-10T09:05:00,300,ko,0,"
                "3,1,0,0,3\r\n"
                "torvek_68_salimsem,stopped,2026-12-17T15:05:10,2026-12-17T15:07:52,162,ko,0,2,"
                "1,0,0,2\r\n");
    write_bytes(temp.path() / "torvek_68_salimsem_answers.csv",
                "game,session_started_at,level,question,kind,correct,chosen_option,"
                "correct_option,answer_ms\r\n"
                "torvek_68_salimsem,2026-12-17T15:05:10,1,1,left,1,2,2,8000\r\n"
                "torvek_68_salimsem,2026-12-17T15:05:10,1,2,spent,0,1,3,9000\r\n"
                "torvek_68_salimsem,2026-12-17T15:05:10,1,3,left,1,4,4,8250\r\n");
    const nlohmann::json answers =
        nlohmann::json::parse(records_json_for_log(log, TODAY))["answers"];

    EXPECT_EQ(answers["hasAnswers"], true);
    // The session of 10 December was played before answers were logged.
    EXPECT_NE(answers["note"].get<std::string>().find("1번은"), std::string::npos);
    ASSERT_EQ(answers["kinds"].size(), 2u);
    EXPECT_EQ(answers["kinds"][0], (nlohmann::json{{"kind", "left"},
                                                   {"label", "남은 돈"},
                                                   {"correct", 2},
                                                   {"answers", 2},
                                                   {"percent", 100},
                                                   {"text", "남은 돈: 2문제 중 2문제 (100%)"}}));
    EXPECT_EQ(answers["kinds"][1]["label"], "쓴 돈");
    EXPECT_EQ(answers["kindsDescription"],
              "문제 종류별로 맞힌 비율입니다. 남은 돈 100%, 쓴 돈 0%입니다.");
    EXPECT_EQ(
        answers["times"],
        (nlohmann::json::array({{{"label", "12/17"}, {"medianMs", 8250}, {"value", "8.3초"}}})));
    EXPECT_NE(answers["timesDescription"].get<std::string>().find("8.3초"), std::string::npos);
    EXPECT_EQ(answers["timesTopSeconds"], 10);
    EXPECT_EQ(answers["timesTicks"],
              (nlohmann::json::array({{0, "0초"}, {5, "5초"}, {10, "10초"}})));
}

TEST(RecordsJsonForLog, SaysThatAnswersAreMissingBesideAnOlderLog) {
    TempDir temp;
    const std::filesystem::path log = temp.path() / "torvek_68_salimsem_sessions.csv";
    write_bytes(log,
                "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,"
                "correct_actions,wrong_actions,hints_used,restarts,score\r\n"
                "torvek_68_salimsem,stopped,2026-12-10T09:00:00,2026-12-10T09:05:00,300,ko,0,"
                "3,1,0,0,3\r\n");
    const nlohmann::json answers =
        nlohmann::json::parse(records_json_for_log(log, TODAY))["answers"];
    EXPECT_EQ(answers["hasAnswers"], false);
    EXPECT_FALSE(answers["note"].get<std::string>().empty());
    EXPECT_EQ(answers["kinds"].size(), 0u);
    EXPECT_EQ(answers["times"].size(), 0u);
}

TEST(RecordsJsonForLog, GivesTheRangeAndTheComparisonOfItsGames) {
    TempDir temp;
    const std::filesystem::path log = temp.path() / "torvek_68_salimsem_sessions.csv";
    std::string sessions =
        "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,"
        "correct_actions,wrong_actions,hints_used,restarts,score\r\n";
    std::string answers =
        "game,session_started_at,level,question,kind,correct,chosen_option,correct_option,"
        "answer_ms\r\n";
    // A game on each of 1 to 12 December: one answer, right from the 7th on.
    for (int day = 1; day <= 12; ++day) {
        const std::string start =
            "2026-12-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "T10:00:00";
        const bool right = day >= 7;
        sessions += "torvek_68_salimsem,stopped," + start + "," + start + ",0,ko,0," +
                    (right ? "1,0" : "0,1") + ",0,0," + (right ? "1" : "0") + "\r\n";
        answers += "torvek_68_salimsem," + start + ",1,1,most," + (right ? "1,2,2" : "0,1,2") +
                   ",4000\r\n";
    }
    write_bytes(log, sessions);
    write_bytes(temp.path() / "torvek_68_salimsem_answers.csv", answers);
    const struct {
        const char* name;
        DateRange range;
        nlohmann::json range_json;
        long long games;
        const char* sentence_part;
    } cases[] = {
        {"everything",
         {},
         {{"from", ""}, {"to", ""}, {"text", "전체 기간"}},
         12,
         "처음 5번과 최근 5번을 견주면, 맞힌 비율은 0%에서 100%로 높아졌고"},
        {"two dates",
         {local_days{2026y / 12 / 5}, local_days{2026y / 12 / 8}},
         {{"from", "2026-12-05"},
          {"to", "2026-12-08"},
          {"text", "2026년 12월 5일부터 2026년 12월 8일까지"}},
         4,
         "처음 2번과 최근 2번을 견주면, 맞힌 비율은 0%에서 100%로"},
        {"a day without games",
         {local_days{2026y / 12 / 15}, local_days{2026y / 12 / 15}},
         {{"from", "2026-12-15"}, {"to", "2026-12-15"}, {"text", "2026년 12월 15일 하루"}},
         0,
         ""},
    };
    for (const auto& c : cases) {
        const nlohmann::json records =
            nlohmann::json::parse(records_json_for_log(log, TODAY, c.range));
        EXPECT_EQ(records["range"], c.range_json) << c.name;
        EXPECT_EQ(records["sessions"], c.games) << c.name;
        const nlohmann::json& comparison = records["comparison"];
        EXPECT_EQ(comparison["games"], c.games) << c.name;
        EXPECT_EQ(comparison["compared"], c.games >= 2) << c.name;
        EXPECT_NE(comparison["sentence"].get<std::string>().find(c.sentence_part),
                  std::string::npos)
            << c.name << ": " << comparison["sentence"];
        if (c.games >= 2) {
            ASSERT_EQ(comparison["rows"].size(), 3u) << c.name;
            EXPECT_EQ(comparison["rows"][0]["label"], "가장 많이 쓴 곳") << c.name;
        } else {
            EXPECT_NE(comparison["note"].get<std::string>().find("견줄 수 없습니다"),
                      std::string::npos)
                << c.name;
        }
    }
}

TEST(ImportJson, GivesThePageTheOutcomeOfAnImport) {
    LogImport result;
    result.ok = true;
    result.file = LogKind::answers;
    result.rows = "a,\"b\"\r\n";
    result.answers_added = 1;
    result.message = "문제 기록 1개를 더했습니다.";
    EXPECT_EQ(nlohmann::json::parse(import_json(result)),
              (nlohmann::json{{"ok", true},
                              {"file", "answers"},
                              {"rows", "a,\"b\"\r\n"},
                              {"sessionsAdded", 0},
                              {"answersAdded", 1},
                              {"message", "문제 기록 1개를 더했습니다."}}));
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

// The dates the records cover (the printed heading) are those of every session, the table's
// rows and the older ones; a year other than today's is named.
TEST(RecordsJson, CoversTheDaysOfEverySession) {
    struct Case {
        std::size_t sessions;
        int days_apart;
        const char* covers;
    };
    const Case cases[] = {
        {RECORDS_TABLE_ROWS + 5, 1, "11월 11일 ~ 12월 15일"},
        {3, 0, "12월 16일"},
        {2, 20, "11월 6일 ~ 11월 26일"},
        {RECORDS_TABLE_ROWS + 5, 30, "2024년 1월 31일 ~ 11월 16일"},
        {0, 1, ""},
    };
    for (const Case& c : cases) {
        std::vector<SessionRecord> sessions(c.sessions);
        for (std::size_t i = 0; i < sessions.size(); ++i) {
            sessions[i].status = "stopped";
            sessions[i].started_at =
                LocalTime{TODAY} -
                std::chrono::days{c.days_apart * static_cast<int>(c.sessions - i)} -
                std::chrono::hours{1};
            sessions[i].ended_at = sessions[i].started_at;
        }
        const nlohmann::json records = nlohmann::json::parse(
            records_json(make_records_view(sessions, TODAY, RECORDS_TABLE_ROWS), 0));
        EXPECT_EQ(records["covers"], c.covers) << c.sessions << " sessions";
    }
}

// A session row of the game that started at 9:00 on `day` of December 2026, with `right` of its
// four answers right, and the answer rows of that game.
std::string session_row(int day, int right) {
    return "torvek_68_salimsem,stopped,2026-12-" + std::string(day < 10 ? "0" : "") +
           std::to_string(day) + "T09:00:00,2026-12-" + std::string(day < 10 ? "0" : "") +
           std::to_string(day) + "T09:05:00,300,ko,0," + std::to_string(right) + "," +
           std::to_string(4 - right) + ",0,0," + std::to_string(right) + "\r\n";
}

std::string answer_rows(int day, int right, const char* kind = "left", int level = 1) {
    std::string rows;
    for (int q = 1; q <= 4; ++q) {
        rows += "torvek_68_salimsem,2026-12-" + std::string(day < 10 ? "0" : "") +
                std::to_string(day) + "T09:00:00," + std::to_string(level) + "," +
                std::to_string(q) + "," + kind + "," + (q <= right ? "1,2,2," : "0,1,2,") +
                std::to_string(3000 + 1000 * q * level) + "\r\n";
    }
    return rows;
}

constexpr const char* SESSION_HEADER =
    "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,"
    "correct_actions,wrong_actions,hints_used,restarts,score\r\n";
constexpr const char* ANSWER_HEADER =
    "game,session_started_at,level,question,kind,correct,chosen_option,correct_option,"
    "answer_ms\r\n";

void append_bytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// What 내 기록 shows of a player's logs, read afresh without keeping anything, as parsed JSON.
nlohmann::json records_afresh(const std::filesystem::path& log, local_days today,
                              const DateRange& range) {
    const SessionLogFile file = read_session_log_file(log);
    const std::filesystem::path answer_log = answer_log_beside(log);
    const std::vector<AnswerEntry> answers =
        std::filesystem::exists(answer_log)
            ? merge_answers({read_answer_log(testing_support::read_bytes(answer_log))})
            : std::vector<AnswerEntry>{};
    const RangedRecords kept = records_in_range(merge_sessions({file.content}), answers, range);
    nlohmann::json records = nlohmann::json::parse(
        records_json(make_records_view(kept.sessions, range_chart_end(range, today),
                                       RECORDS_TABLE_ROWS, kept.answers),
                     file.content.skipped_rows, range, compare_games(kept.sessions, kept.answers)));
    // The calendar of days trained, as the logs read afresh give it.
    records["calendar"] =
        nlohmann::json::parse(records_json_for_log(log, today, range))["calendar"];
    return records;
}

// The records kept between looks (the browser's), their texts kept by a memo, and what changes
// them after a first look: each time the memo gives what a reading afresh gives.
class RecordsJsonMemoTest : public ::testing::Test {
  public:
    std::filesystem::path player_log(const std::string& player) const {
        return temp.path() / player / "torvek_68_salimsem_sessions.csv";
    }
    // Two games of a player, the second with its answers.
    void write_player(const std::string& player, int first_day) const {
        std::filesystem::create_directories(temp.path() / player);
        write_bytes(player_log(player), std::string(SESSION_HEADER) + session_row(first_day, 1) +
                                            session_row(first_day + 1, 3));
        write_bytes(answer_log_beside(player_log(player)),
                    std::string(ANSWER_HEADER) + answer_rows(first_day + 1, 3));
    }

  protected:
    TempDir temp;
};

TEST_F(RecordsJsonMemoTest, GivesTheRecordsAsTheyStandAfterEachChange) {
    const DateRange last_weeks = range_of(RangeChoice::last_4_weeks, TODAY);
    struct Look {
        std::string player;
        local_days today;
        DateRange range;
    };
    const Look same{"a", TODAY, {}};
    const struct {
        const char* name;
        // What happens after the first look, and how the next looks.
        std::function<void(const RecordsJsonMemoTest&)> change;
        Look look;
    } cases[] = {
        {"answer rows appended after a look",
         [](const RecordsJsonMemoTest& t) {
             append_bytes(answer_log_beside(t.player_log("a")), answer_rows(10, 2, "spent"));
         },
         same},
        {"the rows of the latest game coming in",
         [](const RecordsJsonMemoTest& t) {
             append_bytes(answer_log_beside(t.player_log("a")), answer_rows(2, 1, "most", 2));
         },
         same},
        {"rows of an earlier game appended",
         [](const RecordsJsonMemoTest& t) {
             append_bytes(answer_log_beside(t.player_log("a")), answer_rows(1, 4, "cut"));
         },
         same},
        {"a new game",
         [](const RecordsJsonMemoTest& t) { append_bytes(t.player_log("a"), session_row(12, 4)); },
         same},
        {"another player",
         [](const RecordsJsonMemoTest& t) { t.write_player("b", 2); },
         {"b", TODAY, {}}},
        {"another range", [](const RecordsJsonMemoTest&) {}, {"a", TODAY, last_weeks}},
        {"the next day", [](const RecordsJsonMemoTest&) {}, {"a", TODAY + days{1}, {}}},
        {"the answer log written anew by an import",
         [](const RecordsJsonMemoTest& t) {
             write_bytes(answer_log_beside(t.player_log("a")), std::string(ANSWER_HEADER) +
                                                                   answer_rows(1, 2, "most") +
                                                                   answer_rows(2, 4, "short"));
         },
         same},
        {"the answer log gone",
         [](const RecordsJsonMemoTest& t) {
             std::filesystem::remove(answer_log_beside(t.player_log("a")));
         },
         same},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(temp.path() / "a");
        std::filesystem::remove_all(temp.path() / "b");
        write_player("a", 1);
        RecordsJsonMemo memo;
        // The browser keeps one player's logs read at a time.
        auto logs = std::make_unique<LogReadCache>(player_log("a"));
        const std::string first = memo.json_of(logs->records(), TODAY);
        ASSERT_EQ(nlohmann::json::parse(first), records_afresh(player_log("a"), TODAY, {}));

        c.change(*this);
        if (c.look.player != "a") {
            logs = std::make_unique<LogReadCache>(player_log(c.look.player));
        }
        const std::string& next = memo.json_of(logs->records(), c.look.today, c.look.range);
        EXPECT_NE(next, first);
        EXPECT_EQ(nlohmann::json::parse(next),
                  records_afresh(player_log(c.look.player), c.look.today, c.look.range));
        // And back to the first look: what it shows now, whether kept or made anew.
        EXPECT_EQ(nlohmann::json::parse(memo.json_of(logs->records(), TODAY)),
                  records_afresh(player_log(c.look.player), TODAY, {}));
    }
}

// Ranges looked at in turn are kept side by side while the records stay as they were.
TEST_F(RecordsJsonMemoTest, KeepsEachRangeApart) {
    write_player("a", 1);
    LogReadCache logs(player_log("a"));
    RecordsJsonMemo memo;
    const DateRange ranges[] = {{},
                                range_of(RangeChoice::last_4_weeks, TODAY),
                                {local_days{2026y / 12 / 2}, local_days{2026y / 12 / 2}},
                                {local_days{2026y / 11 / 1}, local_days{2026y / 11 / 30}}};
    for (int round = 0; round < 2; ++round) {
        for (const DateRange& range : ranges) {
            EXPECT_EQ(nlohmann::json::parse(memo.json_of(logs.records(), TODAY, range)),
                      records_afresh(player_log("a"), TODAY, range))
                << range_text(range) << ", round " << round;
        }
    }
}

// A weekly goal set anew shows in the next look, though the records stay as they were.
TEST_F(RecordsJsonMemoTest, ANewGoalIsShownAtOnce) {
    write_player("a", 1);
    LogReadCache logs(player_log("a"));
    RecordsJsonMemo memo;
    for (const int goal : {3, 5, 3}) {
        const nlohmann::json calendar =
            nlohmann::json::parse(memo.json_of(logs.records(), TODAY, {}, goal))["calendar"];
        EXPECT_NE(calendar["weekLine"].get<std::string>().find("목표 " + std::to_string(goal)),
                  std::string::npos)
            << calendar["weekLine"];
    }
}

// 내 기록's calendar: twelve weeks to today, the days of the log's answers shaded by their
// minutes, the text of each day for a screen reader, and the weeks of the range that met the goal.
TEST(RecordsJsonForLog, TheCalendarOfDaysTrained) {
    TempDir temp;
    const std::filesystem::path log = temp.path() / "torvek_68_salimsem_sessions.csv";
    write_bytes(log,
                "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,"
                "correct_actions,wrong_actions,hints_used,restarts,score\r\n");
    write_bytes(temp.path() / "torvek_68_salimsem_answers.csv",
                "game,session_started_at,level,question,kind,correct,chosen_option,"
                "correct_option,answer_ms\r\n"
                "torvek_68_salimsem,2026-12-14T09:00:00,1,1,left,1,2,2,900000\r\n"
                "torvek_68_salimsem,2026-12-14T09:00:00,1,2,left,1,2,2,400000\r\n"
                "torvek_68_salimsem,2026-12-17T09:00:00,1,1,left,1,2,2,4000\r\n");
    const nlohmann::json calendar =
        nlohmann::json::parse(records_json_for_log(log, TODAY, {}, 2))["calendar"];
    EXPECT_EQ(calendar["weekLine"], "이번 주 2일 했습니다 · 목표 2일을 채웠습니다");
    ASSERT_EQ(calendar["weeks"].size(), 12u);
    const nlohmann::json& week = calendar["weeks"][11];
    EXPECT_EQ(week["label"], "12월 14일");
    EXPECT_EQ(week["goalMet"], true);
    EXPECT_EQ(week["days"][0], (nlohmann::json{{"date", "2026-12-14"},
                                               {"step", 3},
                                               {"minutes", 22},
                                               {"today", false},
                                               {"later", false},
                                               {"text", "12월 14일 월요일 · 22분"}}));
    EXPECT_EQ(week["days"][3]["step"], 1);
    EXPECT_EQ(week["days"][3]["today"], true);
    EXPECT_EQ(week["days"][3]["text"], "12월 17일 목요일 · 1분 · 오늘");
    EXPECT_EQ(week["days"][4]["later"], true);
    EXPECT_EQ(calendar["weeks"][10]["days"][0]["step"], 0);
    EXPECT_EQ(calendar["goalWeeks"]["weeks"], nlohmann::json::array({"2026-12-14"}));
    EXPECT_EQ(calendar["goalWeeks"]["text"], "목표 2일을 채운 주: 12월 14일 주");
    EXPECT_EQ(calendar["legend"][4]["text"], "40분 이상");
}

}  // namespace
}  // namespace salim
