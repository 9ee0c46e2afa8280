// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/level_manager.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "content/constants.h"
#include "content/random.h"

namespace salim {
namespace {

class StartedLevel : public ::testing::Test {
  protected:
    void SetUp() override {
        seed_random_for_tests(31);
        manager.start_level(8);
    }

    // An index other than the right one of the current trial.
    int wrong_index() const { return (manager.get_current_trial()->correct_index + 1) % 4; }

    LevelManager manager;
};

TEST(LevelManagerBeforeStart, HasNoTrialAndReportsLevelOneWithoutQuestions) {
    LevelManager manager;
    EXPECT_EQ(manager.get_current_trial(), nullptr);
    EXPECT_FALSE(manager.current_trial.has_value());
    EXPECT_EQ(manager.get_level_info(), (LevelInfo{1, 1, 0, 0}));
    EXPECT_FALSE(manager.check_answer(0));
    EXPECT_EQ(manager.score, 0);
    EXPECT_FALSE(manager.next_trial());
    EXPECT_FALSE(manager.is_last_level());
}

TEST_F(StartedLevel, BuildsFourTrialsAndShowsTheFirst) {
    EXPECT_EQ(manager.current_level, 8);
    EXPECT_EQ(manager.current_trial_index, 0);
    EXPECT_EQ(manager.score, 0);
    ASSERT_EQ(manager.trials.size(), static_cast<std::size_t>(TRIALS_PER_LEVEL));
    ASSERT_NE(manager.get_current_trial(), nullptr);
    EXPECT_EQ(*manager.get_current_trial(), manager.trials.front());
    EXPECT_EQ(manager.get_level_info(), (LevelInfo{9, 1, 4, 0}));
}

TEST_F(StartedLevel, StepsThroughTheTrialsAndStaysOnePastTheLast) {
    for (std::size_t i = 1; i < manager.trials.size(); ++i) {
        ASSERT_TRUE(manager.next_trial());
        EXPECT_EQ(manager.current_trial_index, static_cast<int>(i));
        EXPECT_EQ(*manager.get_current_trial(), manager.trials[i]);
    }
    ASSERT_TRUE(manager.check_answer(manager.get_current_trial()->correct_index));
    EXPECT_FALSE(manager.next_trial());
    EXPECT_EQ(manager.get_level_info(), (LevelInfo{9, 5, 4, 1}));
    EXPECT_EQ(*manager.get_current_trial(), manager.trials.back());
    // A further call keeps the index one past the last trial.
    EXPECT_FALSE(manager.next_trial());
    EXPECT_EQ(manager.current_trial_index, 4);
    EXPECT_EQ(*manager.get_current_trial(), manager.trials.back());
}

TEST_F(StartedLevel, WrongIndexesLeaveTheScoreAlone) {
    for (int index : {wrong_index(), -1, 4, 100}) {
        EXPECT_FALSE(manager.check_answer(index)) << index;
    }
    EXPECT_EQ(manager.score, 0);
}

TEST_F(StartedLevel, EachRightAnswerAddsOneEvenOnTheSameTrial) {
    const int right = manager.get_current_trial()->correct_index;
    EXPECT_TRUE(manager.check_answer(right));
    EXPECT_TRUE(manager.check_answer(right));
    EXPECT_EQ(manager.score, 2);
    EXPECT_EQ(manager.get_level_info().score, 2);
}

TEST_F(StartedLevel, StartingALevelDiscardsTheOldTrialsAndScore) {
    manager.check_answer(manager.get_current_trial()->correct_index);
    manager.next_trial();
    const std::vector<Trial> old_trials = manager.trials;
    manager.start_level(8);
    EXPECT_EQ(manager.score, 0);
    EXPECT_EQ(manager.current_trial_index, 0);
    EXPECT_NE(manager.trials, old_trials);
    EXPECT_EQ(*manager.get_current_trial(), manager.trials.front());
}

TEST_F(StartedLevel, NextLevelOnlyStepsTheIndex) {
    const std::vector<Trial> trials = manager.trials;
    manager.next_level();
    EXPECT_EQ(manager.current_level, 9);
    EXPECT_EQ(manager.trials, trials);
    EXPECT_EQ(manager.get_level_info().level, 10);
}

TEST(LevelManager, OnlyTheLastLevelIndexAndBeyondAreLast) {
    LevelManager manager;
    for (int level = 0; level < TOTAL_LEVELS - 1; ++level) {
        manager.current_level = level;
        EXPECT_FALSE(manager.is_last_level()) << level;
    }
    for (int level : {19, 20, 25}) {
        manager.current_level = level;
        EXPECT_TRUE(manager.is_last_level()) << level;
    }
}

TEST(LevelManager, NextLevelHasNoUpperBound) {
    LevelManager manager;
    manager.current_level = TOTAL_LEVELS - 1;
    manager.next_level();
    manager.next_level();
    EXPECT_EQ(manager.current_level, TOTAL_LEVELS + 1);
    // A level past the table still gets trials of its last band.
    manager.start_level(manager.current_level);
    EXPECT_EQ(manager.trials.size(), static_cast<std::size_t>(TRIALS_PER_LEVEL));
}

// Each trial keeps the kind that was drawn for it: the kind its question line asks, one of its
// band's kinds, and the trial itself is the one that kind's builder makes from the same draws.
TEST(LevelManager, EachTrialKeepsTheKindDrawnForIt) {
    for (int level = 0; level < TOTAL_LEVELS; ++level) {
        const LevelConfig config = get_level_config(level);
        seed_random_for_tests(500 + static_cast<std::uint64_t>(level));
        LevelManager manager;
        manager.start_level(level);

        seed_random_for_tests(500 + static_cast<std::uint64_t>(level));
        for (const Trial& trial : manager.trials) {
            const std::string& drawn = random_choice(config.kinds);
            Trial expected = find_builder(drawn)(config);
            expected.kind = drawn;
            EXPECT_EQ(trial, expected) << "level " << level;
            EXPECT_NE(std::find(config.kinds.begin(), config.kinds.end(), trial.kind),
                      config.kinds.end())
                << "level " << level << " kind " << trial.kind;
            const std::string_view line = question_line(trial.kind);
            ASSERT_FALSE(line.empty()) << trial.kind;
            EXPECT_TRUE(trial.prompt.ends_with(line)) << trial.prompt;
        }
        EXPECT_EQ(manager.current_trial->kind, manager.trials.front().kind);
    }
}

}  // namespace
}  // namespace salim
