// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop's colours as they are drawn on one another: every text 7:1 against what lies behind
// it, and every border of a control or a panel, the marks and the focus ring's dark edge 3:1
// against their surroundings (WCAG's AAA text contrast and its 1.4.11), for players whose eyes
// see contrast poorly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/constants.h"
#include "presentation/answer_marks.h"
#include "presentation/keyboard_nav.h"

namespace salim {
namespace {

double channel(int value) {
    const double v = value / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(Color c) {
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double contrast(Color a, Color b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The complete screens' translucent white over the plain background, as blend_rect gives it.
Color overlay(std::uint8_t opacity) {
    const auto mix = [opacity](int under) {
        return static_cast<std::uint8_t>((255 * opacity + under * (255 - opacity)) / 255);
    };
    return {mix(COLORS.BACKGROUND.r), mix(COLORS.BACKGROUND.g), mix(COLORS.BACKGROUND.b)};
}

struct Pair {
    const char* what;
    Color front;
    Color back;
    double least;
};

constexpr double TEXT = 7.0;
constexpr double GRAPHIC = 3.0;

TEST(PaletteContrast, EveryPairAsDrawnReachesItsRatio) {
    const Color level_overlay = overlay(215);
    const Color game_overlay = overlay(225);
    const Pair pairs[] = {
        {"main text on the board, the answers and the bar", COLORS.BLACK, COLORS.WHITE, TEXT},
        {"the title on the page", COLORS.BLACK, COLORS.BACKGROUND, TEXT},
        {"the right answer's label on its green", COLORS.BLACK, RIGHT_ANSWER_FILL, TEXT},
        {"the chosen answer's label on its grey", COLORS.BLACK, CHOSEN_ANSWER_FILL, TEXT},
        {"a reviewed ledger line", COLORS.BLACK, COLORS.SOFT_BLUE, TEXT},
        {"a summary line on the level-complete screen", COLORS.BLACK, level_overlay, TEXT},
        {"the title's hints", COLORS.DARK_GRAY, COLORS.BACKGROUND, TEXT},
        {"a complete screen's hint", COLORS.DARK_GRAY, level_overlay, TEXT},
        {"the review's heading", COLORS.DARK_GRAY, COLORS.WHITE, TEXT},
        {"a removed player's name", COLORS.DARK_GRAY, COLORS.LIGHT_GRAY, TEXT},
        {"맞았습니다 in its box", COLORS.SUCCESS, COLORS.WHITE, TEXT},
        {"단계를 마쳤습니다", COLORS.SUCCESS, level_overlay, TEXT},
        {"the game-complete title", COLORS.SUCCESS, game_overlay, TEXT},
        {"white on the 정답 badge", COLORS.WHITE, COLORS.SUCCESS, TEXT},
        {"white on the 고른 답 badge", COLORS.WHITE, COLORS.DARK_GRAY, TEXT},
        {"the wrong answer's message in its box", COLORS.ERROR, COLORS.WHITE, TEXT},
        {"the bar's centre line", COLORS.HEADER, COLORS.WHITE, TEXT},
        {"the title's offer to go on", COLORS.HEADER, COLORS.BACKGROUND, TEXT},
        {"a complete screen's offer of the review", COLORS.HEADER, level_overlay, TEXT},
        {"a reviewed ledger's income line", COLORS.HEADER, COLORS.SOFT_BLUE, TEXT},
        {"a panel's or answer's border on the page", COLORS.PANEL_BORDER, COLORS.BACKGROUND,
         GRAPHIC},
        {"an answer's border against its white", COLORS.PANEL_BORDER, COLORS.WHITE, GRAPHIC},
        {"the right answer's border on the page", COLORS.SUCCESS, COLORS.BACKGROUND, GRAPHIC},
        {"the right answer's border on its green", COLORS.SUCCESS, RIGHT_ANSWER_FILL, GRAPHIC},
        {"the chosen answer's border on the page", COLORS.DARK_GRAY, COLORS.BACKGROUND, GRAPHIC},
        {"the chosen answer's border on its grey", COLORS.DARK_GRAY, CHOSEN_ANSWER_FILL, GRAPHIC},
        {"the 정답 badge over its answer", COLORS.SUCCESS, RIGHT_ANSWER_FILL, GRAPHIC},
        {"the 고른 답 badge over its answer", COLORS.DARK_GRAY, CHOSEN_ANSWER_FILL, GRAPHIC},
        {"the 다음 문제 button's border on the bar", COLORS.HEADER, COLORS.WHITE, GRAPHIC},
        {"the ring's dark edge on the page", FOCUS_RING_EDGE_COLOR, COLORS.BACKGROUND, GRAPHIC},
        {"the ring's dark edge on a panel", FOCUS_RING_EDGE_COLOR, COLORS.WHITE, GRAPHIC},
        {"the ring's dark edge beside its yellow", FOCUS_RING_EDGE_COLOR, COLORS.ACCENT, GRAPHIC},
    };
    for (const Pair& pair : pairs) {
        EXPECT_GE(contrast(pair.front, pair.back), pair.least)
            << pair.what << ": " << contrast(pair.front, pair.back) << ":1";
    }
}

TEST(PaletteContrast, TheRatioIsWcagsRelativeLuminanceRatio) {
    EXPECT_NEAR(contrast({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(contrast({255, 255, 255}, {255, 255, 255}), 1.0, 1e-9);
    // The page's own figure for the old green on white.
    EXPECT_NEAR(contrast({73, 171, 112}, {255, 255, 255}), 2.86, 0.01);
}

}  // namespace
}  // namespace salim
