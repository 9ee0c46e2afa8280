// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/answer_summary.h"

#include <algorithm>
#include <chrono>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "session_log/reader/answers_view.h"

namespace salim {
namespace {

using namespace std::chrono;

LocalTime at(int day, int hour) {
    return LocalTime{local_days{year{2026} / December / day}} + hours{hour};
}

SessionRecord session(LocalTime start, long long right, long long wrong) {
    SessionRecord s;
    s.game = "torvek_68_salimsem";
    s.status = "completed";
    s.started_at = start;
    s.ended_at = start + minutes{10};
    s.duration_seconds = 600;
    s.correct_actions = right;
    s.wrong_actions = wrong;
    return s;
}

AnswerEntry answer(LocalTime session_start, const std::string& kind, bool correct, long long ms) {
    AnswerEntry a;
    a.game = "torvek_68_salimsem";
    a.session_started_at = session_start;
    a.kind = kind;
    a.correct = correct;
    a.correct_option = 1;
    a.chosen_option = correct ? 1 : 2;
    a.answer_ms = ms;
    return a;
}

TEST(MedianOf, TakesTheMiddleOrTheMeanOfTheMiddleTwo) {
    const struct {
        std::vector<long long> values;
        long long median;
    } cases[] = {
        {{}, 0},
        {{7}, 7},
        {{9000, 1000, 5000}, 5000},
        {{4000, 1000, 3000, 2000}, 2500},
        // Whole milliseconds, rounded down.
        {{1000, 1001}, 1000},
        {{1, 2, 2, 100}, 2},
        // Two values near the largest number do not overflow their sum.
        {{4'000'000'000'000'000'001, 4'000'000'000'000'000'003}, 4'000'000'000'000'000'002},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(median_of(c.values), c.median) << c.values.size() << " values";
    }
}

TEST(SummarizeAnswers, CountsRightAnswersByKindInTheGamesOrder) {
    const LocalTime first = at(15, 9);
    const std::vector<SessionRecord> sessions{session(first, 2, 2)};
    const std::vector<AnswerEntry> answers{
        answer(first, "cut", true, 1000),
        answer(first, "left", false, 1000),
        answer(first, "left", true, 1000),
        answer(first, "most", true, 1000),
        // A session killed before its row was written still counts by kind.
        answer(at(16, 9), "cut", false, 1000),
    };
    const AnswerSummary summary = summarize_answers(sessions, answers);
    const std::vector<KindTally> expected{{"left", 1, 2}, {"most", 1, 1}, {"cut", 1, 2}};
    EXPECT_EQ(summary.kinds, expected);
    EXPECT_EQ(summary.answers, 5);
    EXPECT_EQ(summary.answers_without_session, 1);
    EXPECT_EQ(summary.sessions_without_answers, 0);
}

TEST(SummarizeAnswers, GivesTheMedianTimeOfEachSessionWithAnswersOldestFirst) {
    const LocalTime older = at(10, 9);    // before answers were logged
    const LocalTime odd = at(12, 9);      // three answers
    const LocalTime even = at(14, 15);    // four answers
    const LocalTime no_play = at(15, 9);  // left before the first answer
    const std::vector<SessionRecord> sessions{session(older, 5, 1), session(odd, 2, 1),
                                              session(even, 3, 1), session(no_play, 0, 0)};
    std::vector<AnswerEntry> answers{
        answer(even, "left", true, 4000), answer(even, "left", true, 1000),
        answer(even, "left", true, 3000), answer(even, "cut", false, 2000),
        answer(odd, "spent", true, 9000), answer(odd, "spent", false, 1000),
        answer(odd, "short", true, 5000),
    };
    // Answers of the same start in another game belong to no session here.
    AnswerEntry other_game = answer(odd, "left", true, 100);
    other_game.game = "another_game";
    answers.push_back(other_game);

    const AnswerSummary summary = summarize_answers(sessions, answers);
    const std::vector<SessionAnswerTime> expected{{odd, 3, 5000}, {even, 4, 2500}};
    EXPECT_EQ(summary.times, expected);
    EXPECT_EQ(summary.sessions_without_answers, 1);
    EXPECT_EQ(summary.answers_without_session, 1);
}

TEST(SummarizeAnswers, ChartsASessionOnceWhenItsProvisionalRowIsKeptBesideItsLastRow) {
    const LocalTime earlier = at(14, 9);
    const LocalTime twice = at(15, 9);
    // The "stopped" row written while the page was away, and the session's last row: the same
    // game and start.
    SessionRecord provisional = session(twice, 1, 0);
    provisional.status = "stopped";
    provisional.ended_at = twice + minutes{2};
    provisional.duration_seconds = 120;
    const std::vector<SessionRecord> sessions{session(earlier, 1, 0), provisional,
                                              session(twice, 2, 1)};
    const std::vector<AnswerEntry> answers{
        answer(earlier, "left", true, 7000),
        answer(twice, "left", true, 3000),
        answer(twice, "most", true, 1000),
        answer(twice, "spent", false, 2000),
    };
    const AnswerSummary summary = summarize_answers(sessions, answers);
    const std::vector<SessionAnswerTime> expected{{earlier, 1, 7000}, {twice, 3, 2000}};
    ASSERT_EQ(summary.times.size(), expected.size()) << "the session with two rows charted twice";
    EXPECT_EQ(summary.times, expected);
    EXPECT_EQ(summary.answers_without_session, 0);
    EXPECT_EQ(summary.sessions_without_answers, 0);
}

TEST(SummarizeAnswers, ChartsTheLatestThirtySessions) {
    std::vector<SessionRecord> sessions;
    std::vector<AnswerEntry> answers;
    for (int i = 0; i < 35; ++i) {
        const LocalTime start = at(1, 0) + hours{i};
        sessions.push_back(session(start, 1, 0));
        answers.push_back(answer(start, "left", true, 1000 + i));
    }
    const AnswerSummary summary = summarize_answers(sessions, answers);
    ASSERT_EQ(summary.times.size(), ANSWER_SESSIONS_CHARTED);
    EXPECT_EQ(summary.times.front().median_ms, 1005);
    EXPECT_EQ(summary.times.back().median_ms, 1034);
}

// The answers a game appends, grouped a few at a time as they come in, are grouped as all of
// them at once: wherever the rows are cut, a session's figures and middle time take its rows
// on both sides of the cut.
TEST(AddLaterAnswers, GroupsAnswersAsTheyComeAsAllOfThemAtOnce) {
    std::vector<AnswerEntry> answers;
    const char* kinds[] = {"left", "spent", "most", "short", "cut", "unknown"};
    for (int day = 1; day <= 3; ++day) {
        for (int q = 0; q < 7; ++q) {
            AnswerEntry a =
                answer(at(day, 9), kinds[(q + day) % 6], q % 3 != 0, 1'000 * (7 - q) + day);
            a.question = q + 1;
            answers.push_back(a);
        }
    }
    ASSERT_TRUE(std::is_sorted(answers.begin(), answers.end(), answer_order_before));
    const std::vector<SessionAnswers> all = group_answers(answers);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].times_ms.size(), 7u);
    for (std::size_t cut = 0; cut <= answers.size(); ++cut) {
        for (std::size_t second = cut; second <= answers.size(); ++second) {
            std::vector<SessionAnswers> groups;
            const std::span<const AnswerEntry> rows(answers);
            add_later_answers(groups, rows.first(cut));
            add_later_answers(groups, rows.subspan(cut, second - cut));
            add_later_answers(groups, rows.subspan(second));
            EXPECT_EQ(groups, all) << "cut after " << cut << " and " << second << " answers";
        }
    }
    // What the summary takes from them.
    const AnswerSummary summary =
        summarize_answer_groups({session(at(1, 9), 4, 3), session(at(3, 9), 4, 3)}, all);
    EXPECT_EQ(summary.answers, 21);
    EXPECT_EQ(summary.answers_without_session, 7);
    ASSERT_EQ(summary.times.size(), 2u);
    EXPECT_EQ(summary.times[1].median_ms, 4'003);
}

TEST(AnswerSecondsText, ShowsTenthsOfASecondThenMinutes) {
    const struct {
        long long ms;
        const char* text;
    } cases[] = {{0, "0.0초"},    {49, "0.0초"},        {50, "0.1초"},
                 {8125, "8.1초"}, {8150, "8.2초"},      {59'949, "59.9초"},
                 {59'950, "1분"}, {75'300, "1분 15초"}, {-20, "0.0초"}};
    for (const auto& c : cases) {
        EXPECT_EQ(answer_seconds_text(c.ms), c.text) << c.ms;
    }
}

TEST(MakeAnswersView, PutsTheFiguresInCalmWords) {
    const LocalTime older = at(10, 9);
    std::vector<SessionRecord> sessions{session(older, 3, 0)};
    std::vector<AnswerEntry> answers;
    // Four sessions whose answers grow shorter: 20 s, 18 s, 9 s, 8.1 s.
    const long long times[] = {20'000, 18'000, 9'000, 8'100};
    for (int i = 0; i < 4; ++i) {
        const LocalTime start = at(14 + i, 10);
        sessions.push_back(session(start, 1, 1));
        answers.push_back(answer(start, "left", true, times[i]));
        answers.push_back(answer(start, "spent", i % 2 == 0, times[i]));
    }
    const AnswersView view = make_answers_view(sessions, answers);
    EXPECT_TRUE(view.has_answers);
    ASSERT_EQ(view.kinds.size(), 2u);
    EXPECT_EQ(view.kinds[0].text, "남은 돈: 4문제 중 4문제 (100%)");
    EXPECT_EQ(view.kinds[1].text, "쓴 돈: 4문제 중 2문제 (50%)");
    EXPECT_EQ(view.kinds_description,
              "문제 종류별로 맞힌 비율입니다. 남은 돈 100%, 쓴 돈 50%입니다.");
    ASSERT_EQ(view.times.size(), 4u);
    EXPECT_EQ(view.times.back().label, "12/17");
    EXPECT_EQ(view.times.back().value, "8.1초");
    EXPECT_EQ(view.times_description,
              "최근 4번 한 것에서 문제 하나에 걸린 시간(가운데 값)입니다. 가장 짧을 때 8.1초, 가장 "
              "길 때 20.0초, 마지막에 한 것은 8.1초입니다. 앞쪽보다 뒤쪽에서 걸린 시간이 짧은 "
              "편입니다.");
    EXPECT_EQ(view.times_top_seconds, 20);
    const std::vector<std::pair<int, std::string>> ticks{{0, "0초"}, {10, "10초"}, {20, "20초"}};
    EXPECT_EQ(view.times_ticks, ticks);
    // One session played before answers were logged.
    EXPECT_NE(view.note.find("1번은"), std::string::npos) << view.note;
    for (const std::string& text : {view.note, view.kinds_description, view.times_description}) {
        for (const char* word : {"저하", "장애", "위험", "이상", "나빠", "문제가 있"}) {
            EXPECT_EQ(text.find(word), std::string::npos) << word << " in " << text;
        }
    }
}

TEST(MakeAnswersView, DescribesTheTrendAndTheScaleOfTheChart) {
    const struct {
        const char* name;
        std::vector<long long> times;
        const char* trend;
        int top;
    } cases[] = {
        {"growing", {5000, 5000, 9000, 9000}, "긴 편입니다.", 10},
        {"about the same", {5000, 5200, 5100, 5300}, "비슷합니다.", 10},
        {"too few sessions for a trend", {5000, 9000}, "9.0초입니다.", 10},
        {"exactly at a step", {30'000}, "30.0초입니다.", 30},
        {"above a minute", {61'000, 70'000, 75'000, 64'000}, "비슷합니다.", 90},
    };
    for (const auto& c : cases) {
        std::vector<SessionRecord> sessions;
        std::vector<AnswerEntry> answers;
        for (std::size_t i = 0; i < c.times.size(); ++i) {
            const LocalTime start = at(1, 0) + hours{static_cast<int>(i)};
            sessions.push_back(session(start, 1, 0));
            answers.push_back(answer(start, "most", true, c.times[i]));
        }
        const AnswersView view = make_answers_view(sessions, answers);
        EXPECT_TRUE(view.times_description.ends_with(c.trend))
            << c.name << ": " << view.times_description;
        EXPECT_EQ(view.times_top_seconds, c.top) << c.name;
        EXPECT_TRUE(view.note.empty()) << c.name;
    }
}

TEST(MakeAnswersView, OlderLogsWithoutAnswersGiveOnlyTheNote) {
    const AnswersView view = make_answers_view({session(at(10, 9), 3, 1)}, {});
    EXPECT_FALSE(view.has_answers);
    EXPECT_TRUE(view.kinds.empty());
    EXPECT_TRUE(view.times.empty());
    EXPECT_FALSE(view.note.empty());
    // No sessions at all: nothing to say about older ones.
    EXPECT_TRUE(make_answers_view({}, {}).note.empty());
}

}  // namespace
}  // namespace salim
