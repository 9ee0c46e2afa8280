// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "presentation/keyboard_nav.h"

#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "presentation/rounded_rect.h"
#include "surface_probe.h"

namespace salim {
namespace {

using testing::make_surface;
using testing::pixel_at;
using testing::same_pixels;

constexpr NavKey ALL_KEYS[] = {NavKey::LEFT, NavKey::RIGHT, NavKey::UP, NavKey::DOWN};

// The answer buttons of the play screen at 1440 x 900: two rows of two.
const std::vector<Rect> GRID = {
    {160, 616, 548, 96}, {732, 616, 548, 96}, {160, 736, 548, 96}, {732, 736, 548, 96}};

TEST(MoveRectFocus, MovesStraightAcrossTheAnswerGridAndStopsAtItsEdges) {
    struct Case {
        int from, left, right, up, down;
    };
    const Case cases[] = {
        {0, 0, 1, 0, 2},
        {1, 0, 1, 1, 3},
        {2, 2, 3, 0, 2},
        {3, 2, 3, 1, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(move_rect_focus(GRID, c.from, NavKey::LEFT), c.left) << c.from;
        EXPECT_EQ(move_rect_focus(GRID, c.from, NavKey::RIGHT), c.right) << c.from;
        EXPECT_EQ(move_rect_focus(GRID, c.from, NavKey::UP), c.up) << c.from;
        EXPECT_EQ(move_rect_focus(GRID, c.from, NavKey::DOWN), c.down) << c.from;
    }
}

TEST(MoveRectFocus, EmptyListGivesZeroForEveryKey) {
    for (NavKey key : ALL_KEYS) {
        EXPECT_EQ(move_rect_focus({}, 0, key), 0);
        EXPECT_EQ(move_rect_focus({}, 3, key), 0);
    }
}

TEST(MoveRectFocus, IndexOutsideTheListMovesFromTheFirstRectangle) {
    for (int index : {-1, 4, 5, INT_MIN, INT_MAX}) {
        EXPECT_EQ(move_rect_focus(GRID, index, NavKey::RIGHT), 1) << index;
        EXPECT_EQ(move_rect_focus(GRID, index, NavKey::DOWN), 2) << index;
        EXPECT_EQ(move_rect_focus(GRID, index, NavKey::LEFT), 0) << index;
        EXPECT_EQ(move_rect_focus(GRID, index, NavKey::UP), 0) << index;
    }
}

TEST(MoveRectFocus, SingleRowOrColumnStaysPutAcrossIt) {
    const std::vector<Rect> row = {{0, 0, 100, 50}, {120, 0, 100, 50}, {240, 0, 100, 50}};
    EXPECT_EQ(move_rect_focus(row, 1, NavKey::RIGHT), 2);
    EXPECT_EQ(move_rect_focus(row, 2, NavKey::RIGHT), 2);
    EXPECT_EQ(move_rect_focus(row, 1, NavKey::LEFT), 0);
    EXPECT_EQ(move_rect_focus(row, 0, NavKey::LEFT), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(move_rect_focus(row, i, NavKey::UP), i);
        EXPECT_EQ(move_rect_focus(row, i, NavKey::DOWN), i);
    }

    const std::vector<Rect> column = {{0, 0, 100, 50}, {0, 70, 100, 50}, {0, 140, 100, 50}};
    EXPECT_EQ(move_rect_focus(column, 0, NavKey::DOWN), 1);
    EXPECT_EQ(move_rect_focus(column, 2, NavKey::UP), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(move_rect_focus(column, i, NavKey::LEFT), i);
        EXPECT_EQ(move_rect_focus(column, i, NavKey::RIGHT), i);
    }
}

TEST(MoveRectFocus, ListOfOneGivesZeroForEveryKey) {
    const std::vector<Rect> one = {{10, 10, 50, 50}};
    for (NavKey key : ALL_KEYS) {
        EXPECT_EQ(move_rect_focus(one, 0, key), 0);
        EXPECT_EQ(move_rect_focus(one, 7, key), 0);
    }
}

TEST(MoveRectFocus, TiesGoToTheRectangleEarlierInTheList) {
    // From the centre one, one rectangle lies to the right and above, one to the right and
    // below, both equally far on either axis.
    const Rect current{0, 100, 40, 40};
    const Rect above{100, 50, 40, 40};
    const Rect below{100, 150, 40, 40};
    const std::vector<Rect> above_first = {current, above, below};
    const std::vector<Rect> below_first = {current, below, above};
    EXPECT_EQ(move_rect_focus(above_first, 0, NavKey::RIGHT), 1);
    EXPECT_EQ(move_rect_focus(below_first, 0, NavKey::RIGHT), 1);
}

TEST(MoveRectFocus, RanksByTheKeysAxisBeforeTheOffsetAcrossIt) {
    const std::vector<Rect> rects = {
        {0, 0, 10, 10},      // current, centre (5, 5)
        {300, 0, 10, 10},    // straight right, far along the axis
        {100, 400, 10, 10},  // nearer along the axis, far below
        {100, 100, 10, 10},  // as near along the axis, less far below
    };
    EXPECT_EQ(move_rect_focus(rects, 0, NavKey::RIGHT), 3);
    EXPECT_EQ(move_rect_focus(rects, 1, NavKey::LEFT), 3);
    EXPECT_EQ(move_rect_focus(rects, 0, NavKey::DOWN), 3);
}

TEST(MoveRectFocus, CentreLevelWithTheCurrentOneIsNoCandidate) {
    // The second rectangle is wider, but its centre is level on x, so up and down lead nowhere
    // along x and left and right find nothing either.
    const std::vector<Rect> rects = {{0, 0, 100, 40}, {-50, 100, 200, 40}};
    EXPECT_EQ(move_rect_focus(rects, 0, NavKey::DOWN), 1);
    EXPECT_EQ(move_rect_focus(rects, 0, NavKey::LEFT), 0);
    EXPECT_EQ(move_rect_focus(rects, 1, NavKey::RIGHT), 1);
}

TEST(MoveRectFocus, AtTheEdgeAnEarlierRectangleWithTheSameCentreTakesTheFocus) {
    const std::vector<Rect> rects = {{0, 0, 100, 40}, {10, 10, 80, 20}, {0, 100, 100, 40}};
    EXPECT_EQ(move_rect_focus(rects, 1, NavKey::LEFT), 0);
    EXPECT_EQ(move_rect_focus(rects, 1, NavKey::RIGHT), 0);
    EXPECT_EQ(move_rect_focus(rects, 1, NavKey::UP), 0);
    EXPECT_EQ(move_rect_focus(rects, 0, NavKey::UP), 0);
    EXPECT_EQ(move_rect_focus(rects, 1, NavKey::DOWN), 2);
}

TEST(MoveRectFocus, ExtremeRectanglesGiveAnIndexInTheList) {
    const std::vector<Rect> rects = {
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {0, 0, -5, -5},
        {INT_MAX, INT_MIN, INT_MIN, INT_MAX},
        {0, 0, 0, 0},
        {INT_MIN, INT_MAX, -1, INT_MIN},
    };
    const int n = static_cast<int>(rects.size());
    for (int index = -2; index <= n + 1; ++index) {
        for (NavKey key : ALL_KEYS) {
            const int got = move_rect_focus(rects, index, key);
            EXPECT_GE(got, 0);
            EXPECT_LT(got, n);
        }
    }
    // Centres beyond the range of int still rank by their true distances.
    EXPECT_EQ(move_rect_focus(rects, 4, NavKey::RIGHT), 3);
    EXPECT_EQ(move_rect_focus(rects, 4, NavKey::DOWN), 5);
    EXPECT_EQ(move_rect_focus(rects, 4, NavKey::LEFT), 2);
    EXPECT_EQ(move_rect_focus(rects, 1, NavKey::RIGHT), 1);
    EXPECT_EQ(move_rect_focus(rects, 5, NavKey::LEFT), 5);
}

TEST(RectCenter, RoundsHalvesDownWithoutOverflow) {
    EXPECT_EQ(_rect_center({10, 20, 5, 7}), (NavPoint{12, 23}));
    EXPECT_EQ(_rect_center({0, 0, -3, -1}), (NavPoint{-2, -1}));
    EXPECT_EQ(_rect_center({INT_MAX, INT_MAX, INT_MAX, 1}),
              (NavPoint{std::int64_t{INT_MAX} + INT_MAX / 2, std::int64_t{INT_MAX}}));
}

TEST(DrawRectFocus, RingIsYellowNextToTheRectangleAndDarkAtItsOuterEdge) {
    constexpr Color bg{255, 255, 255};
    constexpr Color ring{250, 191, 96};
    SurfacePtr s = make_surface(400, 300, bg);
    const Rect button{100, 100, 200, 80};
    draw_rect_focus(s.get(), button, ring);
    const int mid_y = button.centery();
    const int mid_x = button.centerx();
    for (int d = 1; d <= 8; ++d) {
        const Color want = d <= 4 ? ring : d <= 6 ? FOCUS_RING_EDGE_COLOR : bg;
        EXPECT_EQ(pixel_at(s.get(), button.x - d, mid_y), want) << "left, " << d;
        EXPECT_EQ(pixel_at(s.get(), button.right() - 1 + d, mid_y), want) << "right, " << d;
        EXPECT_EQ(pixel_at(s.get(), mid_x, button.y - d), want) << "top, " << d;
        EXPECT_EQ(pixel_at(s.get(), mid_x, button.bottom() - 1 + d), want) << "bottom, " << d;
    }
    // Nothing is filled: the button's own area stays untouched.
    EXPECT_EQ(pixel_at(s.get(), mid_x, mid_y), bg);
}

TEST(DrawRectFocus, CornerRadiusFollowsTheGrownRectangleWithAFloorOfEight) {
    struct Case {
        const char* name;
        Rect rect;
        int radius;
        int want_radius;
    };
    const Case cases[] = {
        {"defaults on a button", {100, 100, 200, 80}, 18, 18},
        {"small radius raised to eight", {100, 100, 60, 60}, 2, 8},
        {"half the grown height", {100, 100, 200, 8}, 18, 10},
        {"tiny rectangle keeps eight", {100, 100, 2, 2}, 18, 8},
    };
    constexpr Color bg{255, 255, 255};
    constexpr Color ring{250, 191, 96};
    for (const Case& c : cases) {
        SurfacePtr focus = make_surface(400, 300, bg);
        SurfacePtr expected = make_surface(400, 300, bg);
        draw_rect_focus(focus.get(), c.rect, ring, 6, 4, c.radius);
        outline_rounded_rect(expected.get(), c.rect.inflate(12, 12), ring, c.want_radius, 4);
        outline_rounded_rect(expected.get(), c.rect.inflate(12, 12), FOCUS_RING_EDGE_COLOR,
                             c.want_radius, FOCUS_RING_DARK_EDGE);
        EXPECT_TRUE(same_pixels(focus.get(), expected.get())) << c.name;
    }
}

}  // namespace
}  // namespace salim
