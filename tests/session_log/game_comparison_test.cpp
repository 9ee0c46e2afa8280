// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/game_comparison.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace salim {
namespace {

using namespace std::chrono;

// Checks compare_games, which sets the earliest played games beside the latest ones and words the
// difference in Korean. The helpers build session rows and answer entries that are tied together
// by the game key and the start time: answer_at repeats the start that session_at was given. Each
// test feeds both lists to compare_games and reads back counts, medians, table rows, the sentence
// or the note. The expected values are worked out from the made-up games, so a change to
// numbered_games changes the numbers that the tests built on it expect.
constexpr const char* GAME = "torvek_68_salimsem";

// Game numbers become days, so a larger number is a later start: game 0 starts on 1 December at
// 10:00, game 9 on 10 December at the same hour.
LocalTime start_of(int game) {
    return LocalTime{local_days{2026y / 12 / 1}} + days{game} + 10h;
}

SessionRecord session_at(LocalTime start) {
    SessionRecord session;
    session.game = GAME;
    session.status = "stopped";
    session.started_at = start;
    session.ended_at = start + 5min;
    // The row's own count stays at 4 whatever the answers say. Game 0 of numbered_games has no
    // right answer and is expected to give 0, so the comparison has to count from the answer
    // entries.
    session.correct_actions = 4;
    return session;
}

AnswerEntry answer_at(LocalTime start, std::string kind, bool correct, long long ms) {
    AnswerEntry answer;
    answer.game = GAME;
    // Has to equal the session's started_at exactly; an answer with any other start belongs to no
    // session in the list.
    answer.session_started_at = start;
    answer.kind = std::move(kind);
    answer.correct = correct;
    answer.answer_ms = ms;
    return answer;
}

// `count` games; game i answers four questions, min(i, 4) of them right, each in (i + 1)
// seconds.
struct Games {
    std::vector<SessionRecord> sessions;
    std::vector<AnswerEntry> answers;
};

Games numbered_games(int count) {
    Games games;
    for (int i = 0; i < count; ++i) {
        games.sessions.push_back(session_at(start_of(i)));
        for (int q = 0; q < 4; ++q) {
            // Kinds alternate, and q < i makes the first i answers right: game 2 gets right,
            // right, wrong, wrong at 3000 ms each, and from game 4 on all four are right.
            games.answers.push_back(
                answer_at(start_of(i), q % 2 == 0 ? "left" : "cut", q < i, 1000LL * (i + 1)));
        }
    }
    return games;
}

// The group size is the smaller of five and half the games, rounded down. With 5 games it is 2:
// games 0 and 1 give 0 + 1 = 1 right of 8 and a median of 1500 ms between 1000 and 2000, games 3
// and 4 give 3 + 4 = 7 and 4500 ms, and game 2 falls in neither group. The note explains the
// smaller size until ten games allow five on each side.
TEST(GameComparison, TakesFiveAtEachEndOrHalfOfFewerGamesSoThatNoneStandsInBoth) {
    const struct {
        int games;
        std::size_t size;
        long long first_correct, first_answers, first_median;
        long long recent_correct, recent_answers, recent_median;
        const char* note_part;
    } cases[] = {
        {2, 1, 0, 4, 1000, 1, 4, 2000, "게임이 2번이라 겹치지 않게 처음 1번과 최근 1번"},
        {5, 2, 1, 8, 1500, 7, 8, 4500, "처음 2번과 최근 2번"},
        {6, 3, 3, 12, 2000, 11, 12, 5000, "처음 3번과 최근 3번"},
        {9, 4, 6, 16, 2500, 16, 16, 7500, "처음 4번과 최근 4번"},
        {10, 5, 10, 20, 3000, 20, 20, 8000, ""},
        {11, 5, 10, 20, 3000, 20, 20, 9000, ""},
    };
    for (const auto& c : cases) {
        const Games games = numbered_games(c.games);
        const GameComparison comparison = compare_games(games.sessions, games.answers);
        EXPECT_EQ(comparison.games, c.games);
        // Ends the whole test when no comparison was made, since the values checked below mean
        // something only for two filled groups.
        ASSERT_TRUE(comparison.compared()) << c.games;
        EXPECT_EQ(comparison.group_size, c.size) << c.games;
        EXPECT_EQ(comparison.first.correct, c.first_correct) << c.games;
        EXPECT_EQ(comparison.first.answers, c.first_answers) << c.games;
        EXPECT_EQ(comparison.first.median_ms, c.first_median) << c.games;
        EXPECT_EQ(comparison.recent.correct, c.recent_correct) << c.games;
        EXPECT_EQ(comparison.recent.answers, c.recent_answers) << c.games;
        EXPECT_EQ(comparison.recent.median_ms, c.recent_median) << c.games;
        // An empty part asks for an exactly empty note. It needs its own branch because find with
        // an empty string succeeds on any text.
        if (*c.note_part == '\0') {
            EXPECT_EQ(comparison.note, "") << c.games;
        } else {
            EXPECT_NE(comparison.note.find(c.note_part), std::string::npos)
                << c.games << ": " << comparison.note;
        }
        EXPECT_EQ(comparison.first_label, "처음 " + std::to_string(c.size) + "번");
    }
}

// A game needs a session row and at least one answer. Two rows without answers therefore count as
// no game, and two rows with answers for just one of them count as one game. Below two games the
// note alone carries the message, while rows and sentence stay empty.
TEST(GameComparison, SaysPlainlyWhenThereIsNothingToCompare) {
    const struct {
        const char* name;
        Games games;
        const char* note_part;
    } cases[] = {
        {"no sessions", {}, "게임이 없어 견줄 수 없습니다"},
        {"sessions without answer rows",
         {{session_at(start_of(0)), session_at(start_of(1))}, {}},
         "게임이 없어 견줄 수 없습니다"},
        {"one game", numbered_games(1), "게임이 한 번뿐이라 견줄 수 없습니다"},
        {"one game and a session without answers",
         {{session_at(start_of(0)), session_at(start_of(1))},
          {answer_at(start_of(1), "left", true, 900)}},
         "한 번뿐"},
    };
    for (const auto& c : cases) {
        const GameComparison comparison = compare_games(c.games.sessions, c.games.answers);
        EXPECT_FALSE(comparison.compared()) << c.name;
        EXPECT_TRUE(comparison.rows.empty()) << c.name;
        EXPECT_EQ(comparison.sentence, "") << c.name;
        EXPECT_NE(comparison.note.find(c.note_part), std::string::npos)
            << c.name << ": " << comparison.note;
    }
}

TEST(GameComparison, AGameIsASessionRowWithItsAnswersOnce) {
    Games games = numbered_games(4);
    // A session played before answers were logged, and a provisional row beside a final one.
    games.sessions.insert(games.sessions.begin() + 1, session_at(start_of(0) + 1h));
    // The copy has the same start as game 3, so it must neither make a fifth game nor count that
    // game's answers twice.
    games.sessions.push_back(games.sessions.back());
    // Answers of a session that never got its row are no game.
    games.answers.push_back(answer_at(start_of(9), "left", true, 1));
    // Rows given out of order are taken in the order of their starts.
    std::swap(games.sessions.front(), games.sessions.back());
    // After the swap the list begins with game 3 and ends with game 0. Taken by start, the groups
    // are games 0 and 1 with 0 + 1 = 1 right answer and games 2 and 3 with 2 + 3 = 5.
    const GameComparison comparison = compare_games(games.sessions, games.answers);
    EXPECT_EQ(comparison.games, 4);
    EXPECT_EQ(comparison.sessions_without_answers, 1);
    EXPECT_EQ(comparison.group_size, 2U);
    EXPECT_EQ(comparison.first.correct, 1);
    EXPECT_EQ(comparison.recent.correct, 5);
}

// Two games make groups of one game each, so every Side is a whole group. The cases pin where a
// change begins to count: 80% to 84% is similar but 85% is higher, and 10000 to 9001 ms is similar
// but 9000 is shorter. Both of those times print as 9.0 seconds, so the wording has to be chosen
// from the exact milliseconds and not from the printed figure.
TEST(GameComparison, TabulatesEachKindAndDescribesTheChangeWithoutJudging) {
    struct Side {
        int right, wrong;
        long long ms;
    };
    const struct {
        const char* name;
        Side first, recent;
        const char* sentence;
    } cases[] = {
        {"higher and quicker",
         {6, 4, 10000},
         {9, 1, 8000},
         "처음 1번과 최근 1번을 견주면, 맞힌 비율은 60%에서 90%로 높아졌고, 답하는 데 걸린 "
         "시간(가운데 값)은 10.0초에서 8.0초로 짧아졌습니다."},
        {"lower and slower",
         {9, 1, 8000},
         {6, 4, 8800},
         "처음 1번과 최근 1번을 견주면, 맞힌 비율은 90%에서 60%로 낮아졌고, 답하는 데 걸린 "
         "시간(가운데 값)은 8.0초에서 8.8초로 길어졌습니다."},
        {"the same",
         {8, 2, 8000},
         {8, 2, 8000},
         "처음 1번과 최근 1번을 견주면, 맞힌 비율은 80%와 80%로 비슷하고, 답하는 데 걸린 "
         "시간(가운데 값)은 8.0초와 8.0초로 비슷합니다."},
        {"just under the steps",
         {80, 20, 10000},
         {84, 16, 9001},
         "맞힌 비율은 80%와 84%로 비슷하고, 답하는 데 걸린 시간(가운데 값)은 10.0초와 9.0초로 "
         "비슷합니다."},
        {"just on the steps",
         {80, 20, 10000},
         {85, 15, 9000},
         "맞힌 비율은 80%에서 85%로 높아졌고, 답하는 데 걸린 시간(가운데 값)은 10.0초에서 "
         "9.0초로 짧아졌습니다."},
    };
    for (const auto& c : cases) {
        Games games;
        for (const auto& [index, side] : {std::pair{0, c.first}, std::pair{1, c.recent}}) {
            games.sessions.push_back(session_at(start_of(index)));
            // The first side.right answers are correct and the rest wrong, all with one time, so
            // the median equals that time however many answers there are.
            for (int i = 0; i < side.right + side.wrong; ++i) {
                games.answers.push_back(
                    answer_at(start_of(index), "spent", i < side.right, side.ms));
            }
        }
        const GameComparison comparison = compare_games(games.sessions, games.answers);
        EXPECT_NE(comparison.sentence.find(c.sentence), std::string::npos)
            << c.name << ": " << comparison.sentence;
        // Words for dementia, cognition, normal and danger would turn the description of a change
        // into a verdict on the player, so the sentence may hold none of them.
        for (const char* word : {"치매", "인지", "정상", "위험"}) {
            EXPECT_EQ(comparison.sentence.find(word), std::string::npos) << c.name;
        }
    }

    // Kinds answered on one side only show a dash on the other.
    const std::vector<SessionRecord> sessions{session_at(start_of(0)), session_at(start_of(1))};
    // With two answers a side the median is the mean of both: 4000 and 6000 ms give 5.0 seconds,
    // 5000 and 3000 ms give 4.0.
    const std::vector<AnswerEntry> answers{
        answer_at(start_of(0), "left", true, 4000), answer_at(start_of(0), "left", false, 6000),
        answer_at(start_of(1), "cut", true, 5000), answer_at(start_of(1), "left", true, 3000)};
    const GameComparison comparison = compare_games(sessions, answers);
    // Two kinds that occur, all questions together and the median time make four rows; kinds
    // without answers on either side get none. The loop below indexes by position, so a wrong size
    // has to stop the test first.
    ASSERT_EQ(comparison.rows.size(), 4U);
    const struct {
        const char* label;
        const char* first;
        const char* recent;
    } rows[] = {
        {"남은 돈", "1 / 2 (50%)", "1 / 1 (100%)"},
        {"줄일 항목", "—", "1 / 1 (100%)"},
        {"모든 문제", "1 / 2 (50%)", "2 / 2 (100%)"},
        {"답하는 데 걸린 시간(가운데 값)", "5.0초", "4.0초"},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(comparison.rows[i].label, rows[i].label);
        EXPECT_EQ(comparison.rows[i].first, rows[i].first) << rows[i].label;
        EXPECT_EQ(comparison.rows[i].recent, rows[i].recent) << rows[i].label;
    }
}

}  // namespace
}  // namespace salim
