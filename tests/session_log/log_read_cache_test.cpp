// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/log_read_cache.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "session_log/csv_row.h"
#include "session_log/reader/answer_log_reader.h"
#include "temp_dir.h"

namespace salim {
namespace {

using namespace std::chrono;
using testing_support::TempDir;
using testing_support::write_bytes;

constexpr std::string_view GAME = "torvek_68_salimsem";

std::string answer_header() {
    return csv_row(
        std::vector<std::string>(ANSWER_ENTRY_COLUMNS.begin(), ANSWER_ENTRY_COLUMNS.end()));
}

// The rows of `answers` answers of the session that started `day` days into 2026, as the game
// writes them.
std::string answer_rows(int day, int answers) {
    std::string rows;
    for (int a = 0; a < answers; ++a) {
        AnswerEntry answer;
        answer.game = std::string(GAME);
        answer.session_started_at =
            LocalTime{local_days{year{2026} / 1 / 1} + days{day} + hours{9}};
        answer.level = a / 4 + 1;
        answer.question = a % 4 + 1;
        answer.kind = std::string(ANSWER_KINDS[a % ANSWER_KINDS.size()]);
        answer.correct_option = a % 4 + 1;
        answer.correct = a % 3 != 0;
        answer.chosen_option =
            answer.correct ? answer.correct_option : answer.correct_option % 4 + 1;
        answer.answer_ms = 3'000 + a * 10;
        rows += csv_row(answer_entry_fields(answer));
    }
    return rows;
}

void append_bytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class LogReadCacheTest : public ::testing::Test {
  protected:
    std::filesystem::path sessions() const {
        return temp.path() / "torvek_68_salimsem_sessions.csv";
    }
    std::filesystem::path answers() const { return answer_log_beside(sessions()); }

    // What a reader that keeps nothing makes of the files as they stand.
    std::vector<AnswerEntry> read_afresh() const {
        return merge_answers({read_answer_log(testing_support::read_bytes(answers()))});
    }

    TempDir temp;
};

// However the reading is cut into slices, it comes to what one reading of the whole file gives.
TEST_F(LogReadCacheTest, SlicesOfAnySizeReadWhatTheWholeFileHolds) {
    // A header repeated in the middle and a damaged row: the reader's state carries over; a
    // row written twice (an append tried again) counts once, wherever the slices fall.
    const std::string first = answer_rows(0, 9);
    const std::string last_row = first.substr(first.rfind("\r\n", first.size() - 3) + 2);
    write_bytes(answers(), answer_header() + first + last_row + "damaged,row\r\n" +
                               answer_header() + answer_rows(1, 7));
    for (const std::size_t slice :
         {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{1000}}) {
        SCOPED_TRACE(slice);
        LogReadCache cache(sessions());
        int slices = 0;
        while (!cache.read_some(slice)) {
            ++slices;
        }
        EXPECT_EQ(slices > 0, slice < 20);
        EXPECT_EQ(cache.records().answers, read_afresh());
        EXPECT_EQ(cache.records().answers.size(), 16u);
        EXPECT_EQ(cache.records().skipped_answer_rows, 1);
    }
}

// Between looks the files change as the game and the page change them; every look gives what
// the files hold then.
TEST_F(LogReadCacheTest, EachLookGivesWhatTheFilesHoldNow) {
    struct Change {
        const char* what;
        void (*apply)(const std::filesystem::path& answers);
        std::size_t answers_after;
    };
    const Change changes[] = {
        {"rows appended by the game",
         [](const std::filesystem::path& file) { append_bytes(file, answer_rows(2, 4)); }, 12},
        {"the file written anew with earlier sessions before the kept ones (an import)",
         [](const std::filesystem::path& file) {
             write_bytes(file, answer_header() + answer_rows(-5, 3) + answer_rows(0, 8));
         },
         11},
        {"rows taken back",
         [](const std::filesystem::path& file) {
             write_bytes(file, answer_header() + answer_rows(0, 5));
         },
         5},
        {"the file removed",
         [](const std::filesystem::path& file) { std::filesystem::remove(file); }, 0},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        write_bytes(answers(), answer_header() + answer_rows(0, 8));
        LogReadCache cache(sessions());
        ASSERT_EQ(cache.records().answers.size(), 8u);
        change.apply(answers());
        EXPECT_EQ(cache.records().answers.size(), change.answers_after);
        EXPECT_EQ(cache.records().answers, read_afresh());
    }
}

// A row that a killed game left cut short was not trusted; once the rest of it is written, the
// whole row counts, and the damage is no longer reported.
TEST_F(LogReadCacheTest, ARowCutShortThenFinishedCountsWhole) {
    const std::string rows = answer_rows(0, 3);
    const std::size_t cut = rows.size() - 6;
    write_bytes(answers(), answer_header() + rows.substr(0, cut));
    LogReadCache cache(sessions());
    EXPECT_EQ(cache.records().answers.size(), 2u);
    EXPECT_EQ(cache.records().skipped_answer_rows, 1);
    append_bytes(answers(), rows.substr(cut));
    EXPECT_EQ(cache.records().answers.size(), 3u);
    EXPECT_EQ(cache.records().skipped_answer_rows, 0);
}

// Rows of an earlier session appended after later ones (a second tab's, handed over late) take
// their place in the order of sessions, and a row appended twice counts once.
TEST_F(LogReadCacheTest, AppendedRowsTakeTheirPlaceAndCountOnce) {
    write_bytes(answers(), answer_header() + answer_rows(3, 4));
    LogReadCache cache(sessions());
    ASSERT_EQ(cache.records().answers.size(), 4u);
    append_bytes(answers(), answer_rows(1, 4) + answer_rows(1, 4));
    const std::vector<AnswerEntry>& kept = cache.records().answers;
    ASSERT_EQ(kept.size(), 8u);
    EXPECT_LT(kept.front().session_started_at, kept.back().session_started_at);
    EXPECT_EQ(kept, read_afresh());
}

// The session log is read again when it changes, whatever the answer log does.
TEST_F(LogReadCacheTest, TheSessionLogIsReadAgainWhenItChanges) {
    const std::string header =
        "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,"
        "correct_actions,wrong_actions,hints_used,restarts,score\r\n";
    const std::string row =
        "torvek_68_salimsem,stopped,2026-01-01T09:00:00,2026-01-01T09:05:00,300,ko,1,4,0,0,0,4\r\n";
    write_bytes(sessions(), header + row);
    LogReadCache cache(sessions());
    EXPECT_EQ(cache.records().sessions.size(), 1u);
    EXPECT_EQ(cache.records().answer_status, LogText::Status::missing);
    append_bytes(sessions(),
                 "torvek_68_salimsem,completed,2026-01-02T09:00:00,2026-01-02T09:20:00,1200,ko,"
                 "20,80,0,0,0,80\r\n");
    EXPECT_EQ(cache.records().sessions.size(), 2u);
}

}  // namespace
}  // namespace salim
