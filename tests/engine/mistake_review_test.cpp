// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/mistake_review.h"

#include <gtest/gtest.h>

namespace salim {
namespace {

Mistake mistake(int level, int question) {
    return {level, question, Trial("prompt", "b", {"a", "b", "c", "d"}), 0};
}

TEST(MistakeReview, OpensOnlyWhereThereAreWrongAnswers) {
    MistakeReview review;
    EXPECT_FALSE(review.open(MistakeReview::Scope::LEVEL));
    EXPECT_FALSE(review.open(MistakeReview::Scope::GAME));
    EXPECT_FALSE(review.is_open());
    EXPECT_EQ(review.current(), nullptr);
    EXPECT_EQ(review.count(), 0);
}

TEST(MistakeReview, GoesThroughTheWrongAnswersInOrderAndClosesPastTheLast) {
    MistakeReview review;
    review.record(mistake(3, 1));
    review.record(mistake(3, 4));
    ASSERT_TRUE(review.open(MistakeReview::Scope::LEVEL));
    ASSERT_NE(review.current(), nullptr);
    EXPECT_EQ(review.current()->question, 1);
    EXPECT_EQ(review.index(), 0);
    EXPECT_EQ(review.count(), 2);

    review.previous();  // at the first it stays
    EXPECT_EQ(review.current()->question, 1);
    EXPECT_TRUE(review.next());
    EXPECT_EQ(review.current()->question, 4);
    review.previous();
    EXPECT_EQ(review.current()->question, 1);
    EXPECT_TRUE(review.next());
    EXPECT_FALSE(review.next());
    EXPECT_FALSE(review.is_open());
    EXPECT_EQ(review.current(), nullptr);
    EXPECT_EQ(review.index(), 0);

    // Opened again, it starts at the first answer.
    ASSERT_TRUE(review.open(MistakeReview::Scope::LEVEL));
    EXPECT_EQ(review.current()->question, 1);
    review.close();
    EXPECT_FALSE(review.is_open());
}

TEST(MistakeReview, ALevelKeepsItsOwnAnswersAndTheGameAllOfThem) {
    MistakeReview review;
    review.record(mistake(1, 2));
    review.start_level();
    review.record(mistake(2, 3));
    review.record(mistake(2, 4));
    EXPECT_EQ(review.mistakes(MistakeReview::Scope::LEVEL).size(), 2U);
    ASSERT_EQ(review.mistakes(MistakeReview::Scope::GAME).size(), 3U);
    EXPECT_EQ(review.mistakes(MistakeReview::Scope::GAME).front().level, 1);

    ASSERT_TRUE(review.open(MistakeReview::Scope::GAME));
    EXPECT_EQ(review.count(), 3);
    // A level that begins closes the review.
    review.start_level();
    EXPECT_FALSE(review.is_open());
    EXPECT_TRUE(review.mistakes(MistakeReview::Scope::LEVEL).empty());

    review.start_game();
    EXPECT_TRUE(review.mistakes(MistakeReview::Scope::GAME).empty());
    EXPECT_FALSE(review.open(MistakeReview::Scope::GAME));
}

}  // namespace
}  // namespace salim
