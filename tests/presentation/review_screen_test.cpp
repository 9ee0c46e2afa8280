// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <exception>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/constants.h"
#include "content/language.h"
#include "content/review_texts.h"
#include "presentation/ui.h"
#include "surface_probe.h"

namespace salim {
namespace {

using testing::difference_bounds;
using testing::make_surface;

// The longest review the game makes: a "cut" question of the last levels, five lines of six-digit
// amounts and four worked lines, the first of them a long sum.
ReviewView longest_review() {
    ReviewView view;
    view.index = 12;
    view.count = 20;
    view.level = 20;
    view.question = 4;
    view.income_name = "자녀가 보내 준 돈";
    view.income = "328,000원";
    view.rows = {{"휴대전화 요금", "120,000원"},
                 {"가스 요금", "105,000원"},
                 {"경조사비", "102,000원"},
                 {"손주 용돈", "109,000원"},
                 {"난방비", "99,000원"}};
    view.question_line = "수입 안에서 쓰려면 어느 것 하나를 줄여야 할까요?";
    view.chosen = "휴대전화 요금";
    view.correct = "휴대전화 요금";
    view.worked = {"쓴 돈: 120,000원 + 105,000원 + 102,000원 + 109,000원 + 99,000원 = 535,000원",
                   "수입보다 더 쓴 돈: 535,000원 - 328,000원 = 207,000원",
                   "그보다 큰 것은 휴대전화 요금 120,000원 하나뿐입니다.",
                   "줄일 곳: 휴대전화 요금"};
    return view;
}

class ReviewScreen : public ::testing::TestWithParam<ScreenSize> {
  protected:
    void SetUp() override { load_screen_settings(GetParam()); }
    void TearDown() override { load_screen_settings(DEFAULT_SCREEN_SIZE); }
};

TEST_P(ReviewScreen, TheLongestReviewStaysAboveItsKeyLine) {
    const SurfacePtr screen = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT, COLORS.BACKGROUND);
    ASSERT_NE(screen, nullptr);
    LanguageManager lang;
    std::unique_ptr<UIRenderer> ui;
    try {
        ui = std::make_unique<UIRenderer>(screen.get(), lang);
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no font: " << e.what();
    }
    const auto drawn = [&](const ReviewView& view) {
        SDL_FillRect(screen.get(), nullptr,
                     SDL_MapRGB(screen->format, COLORS.BACKGROUND.r, COLORS.BACKGROUND.g,
                                COLORS.BACKGROUND.b));
        ui->draw_review(view);
        return SurfacePtr(SDL_ConvertSurface(screen.get(), screen->format, 0));
    };
    const ReviewView full = longest_review();
    ReviewView bare = full;
    bare.worked.clear();
    bare.question_line.clear();
    bare.rows.clear();
    const Rect text = difference_bounds(drawn(full).get(), drawn(bare).get());
    ASSERT_GT(text.h, 0);
    // The panel ends a line of small text and a margin above the bottom, where the keys are named.
    EXPECT_LE(text.bottom(), SCREEN_HEIGHT - ui->font_small.line_skip() - 24);
    EXPECT_GE(text.x, 0);
    EXPECT_LE(text.right(), SCREEN_WIDTH);
}

INSTANTIATE_TEST_SUITE_P(SmallestAndLargestWindow, ReviewScreen,
                         ::testing::Values(ScreenSize{1100, 740}, ScreenSize{1440, 900}));

}  // namespace
}  // namespace salim
