// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace salim {
namespace {

TEST(Random, TheSameTestSeedRepeatsTheSameDraws) {
    seed_random_for_tests(7);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) {
        first.push_back(random_int(0, 1'000'000));
    }
    seed_random_for_tests(7);
    std::vector<int> second;
    for (int i = 0; i < 20; ++i) {
        second.push_back(random_int(0, 1'000'000));
    }
    EXPECT_EQ(first, second);
}

TEST(Random, IntegersStayInTheInclusiveRangeAndReachBothEnds) {
    seed_random_for_tests(11);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = random_int(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LE(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2, 3}));
}

TEST(Random, DegenerateRangesGiveTheirLowerBound) {
    EXPECT_EQ(random_int(5, 5), 5);
    EXPECT_EQ(random_int(9, 4), 9);
    EXPECT_EQ(random_index(0), 0u);
    EXPECT_EQ(random_index(1), 0u);
}

TEST(Random, ChoiceReachesEveryElement) {
    seed_random_for_tests(13);
    const std::vector<int> items{4, 8, 15};
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        seen.insert(random_choice(items));
    }
    EXPECT_EQ(seen, (std::set<int>{4, 8, 15}));
}

TEST(Random, SampleDrawsDistinctElementsInEveryPosition) {
    seed_random_for_tests(17);
    const std::vector<int> items{1, 2, 3, 4, 5, 6};
    std::set<int> first_positions;
    for (int i = 0; i < 500; ++i) {
        const std::vector<int> sample = random_sample(items, 3);
        ASSERT_EQ(sample.size(), 3u);
        const std::set<int> distinct(sample.begin(), sample.end());
        ASSERT_EQ(distinct.size(), 3u);
        for (int value : sample) {
            ASSERT_NE(std::find(items.begin(), items.end(), value), items.end());
        }
        first_positions.insert(sample.front());
    }
    // The first drawn element is not always one of the front ones: the draw order is random.
    EXPECT_EQ(first_positions.size(), items.size());
}

TEST(Random, SampleOfMoreThanThereAreGivesAllOfThem) {
    const std::vector<int> items{1, 2, 3};
    std::vector<int> sample = random_sample(items, 10);
    std::sort(sample.begin(), sample.end());
    EXPECT_EQ(sample, items);
}

TEST(Random, ShuffleKeepsTheElementsAndReachesEveryOrder) {
    seed_random_for_tests(19);
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 600; ++i) {
        std::vector<int> items{1, 2, 3};
        random_shuffle(items);
        std::vector<int> sorted = items;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3}));
        orders.insert(items);
    }
    EXPECT_EQ(orders.size(), 6u);
}

}  // namespace
}  // namespace salim
