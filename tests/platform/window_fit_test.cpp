// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/window_fit.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace salim {
namespace {

struct FitCase {
    const char* what;
    int picture_w, picture_h, window_w, window_h;
    Rect shown;
};

TEST(WindowFit, ShowsThePictureAsLargeAsFitsWithEvenBars) {
    const std::vector<FitCase> cases = {
        {"the picture's own size", 1440, 900, 1440, 900, {0, 0, 1440, 900}},
        {"twice the size", 1440, 900, 2880, 1800, {0, 0, 2880, 1800}},
        {"a 4K screen: bars at the sides", 1440, 900, 3840, 2160, {192, 0, 3456, 2160}},
        {"a tall window: bars above and below", 1440, 900, 1440, 1200, {0, 150, 1440, 900}},
        {"smaller than the picture", 1220, 740, 1280, 720, {46, 0, 1187, 720}},
        {"a fractional scale", 1100, 740, 1024, 600, {66, 0, 892, 600}},
        {"an odd bar: the extra pixel goes after", 1440, 900, 1441, 900, {0, 0, 1440, 900}},
        {"no window area", 1440, 900, 0, 0, {0, 0, 1440, 900}},
    };
    for (const FitCase& c : cases) {
        const WindowFit fit = fit_picture(c.picture_w, c.picture_h, c.window_w, c.window_h);
        EXPECT_EQ(fit.shown, c.shown) << c.what;
    }
}

TEST(WindowFit, MapsPictureShapesOntoTheWindowEdgeToEdge) {
    const WindowFit fit = fit_picture(1440, 900, 3840, 2160);  // 2.4 times, bars of 192
    EXPECT_EQ(to_window(fit, Rect{0, 0, 1440, 900}), (Rect{192, 0, 3456, 2160}));
    EXPECT_EQ(to_window(fit, Rect{100, 50, 10, 5}), (Rect{432, 120, 24, 12}));
    // Two neighbours share their edge at every scale: no gap and no overlap.
    const WindowFit odd = fit_picture(1220, 740, 1187, 720);
    for (int x = 0; x < 1220; x += 7) {
        const Rect left = to_window(odd, Rect{0, 0, x, 10});
        const Rect right = to_window(odd, Rect{x, 0, 1220 - x, 10});
        EXPECT_EQ(left.right(), right.x) << x;
        EXPECT_EQ(right.right(), odd.shown.right()) << x;
    }
    // The picture's own size changes nothing, negative places included.
    const WindowFit same = fit_picture(1440, 900, 1440, 900);
    EXPECT_TRUE(same.identity());
    EXPECT_EQ(to_window(same, Rect{-5, -3, 20, 30}), (Rect{-5, -3, 20, 30}));
    EXPECT_EQ(to_window_length(same, 3), 3);
}

TEST(WindowFit, PresentsAChangedAreaWithItsRoundingMarginWithinTheWindow) {
    const WindowFit fit = fit_picture(1440, 900, 3840, 2160);
    // Scaled to (432, 120, 24, 12), then 3 + 2 pixels more on each side.
    EXPECT_EQ(window_area(fit, Rect{100, 50, 10, 5}), (Rect{427, 115, 34, 22}));
    EXPECT_EQ(window_area(fit, Rect{0, 0, 1440, 900}), (Rect{187, 0, 3466, 2160}));
    const WindowFit same = fit_picture(1440, 900, 1440, 900);
    EXPECT_EQ(window_area(same, Rect{100, 50, 10, 5}), (Rect{100, 50, 10, 5}));
}

TEST(WindowFit, ScalesLengthsButKeepsThinLinesVisible) {
    const WindowFit up = fit_picture(1440, 900, 3840, 2160);
    const WindowFit down = fit_picture(1100, 740, 1024, 600);
    EXPECT_EQ(to_window_length(up, 18), 43);
    EXPECT_EQ(to_window_length(up, 2), 5);
    EXPECT_EQ(to_window_length(down, 1), 1);
    EXPECT_EQ(to_window_length(down, 0), 0);
}

struct PressCase {
    const char* what;
    Point window;
    std::optional<Point> picture;
};

TEST(WindowFit, ReadsAPressBackToThePicture) {
    // 1440 x 900 shown at 2.4 times between bars of 192 pixels on a 3840 x 2160 window.
    const WindowFit fit = fit_picture(1440, 900, 3840, 2160);
    const std::vector<PressCase> cases = {
        {"top left of the picture", {192, 0}, Point{0, 0}},
        {"the middle", {1920, 1080}, Point{720, 450}},
        {"last pixel", {3647, 2159}, Point{1439, 899}},
        {"the left bar", {191, 500}, std::nullopt},
        {"the right bar", {3648, 500}, std::nullopt},
        {"far left of the window", {0, 0}, std::nullopt},
        {"above the window", {1000, -1}, std::nullopt},
        {"the far bottom edge, where the picture reaches it", {1000, 2160}, Point{337, 900}},
    };
    for (const PressCase& c : cases) {
        EXPECT_EQ(to_picture(fit, c.window), c.picture) << c.what;
    }
    const WindowFit tall = fit_picture(1440, 900, 1440, 1200);
    EXPECT_EQ(to_picture(tall, {10, 149}), std::nullopt) << "the bar above";
    EXPECT_EQ(to_picture(tall, {10, 150}), (Point{10, 0}));
    EXPECT_EQ(to_picture(tall, {10, 1050}), std::nullopt) << "the first row of the bar below";
    // The unscaled window passes every point through, as before any scaling.
    const WindowFit same = fit_picture(1440, 900, 1440, 900);
    EXPECT_EQ(to_picture(same, {1440, -3}), (Point{1440, -3}));
}

TEST(WindowFit, EveryWindowPixelReadsBackToThePixelDrawnThere) {
    // At whole and fractional scales, up and down: a press lands on what is drawn under it.
    const std::vector<WindowFit> fits = {
        fit_picture(1440, 900, 3840, 2160), fit_picture(1440, 900, 2880, 1800),
        fit_picture(1220, 740, 1187, 720), fit_picture(1100, 740, 1024, 600),
        fit_picture(1440, 900, 1700, 1000)};
    for (const WindowFit& fit : fits) {
        for (int wx = fit.shown.x; wx < fit.shown.right(); ++wx) {
            const std::optional<Point> p = to_picture(fit, {wx, fit.shown.y});
            ASSERT_TRUE(p.has_value()) << wx;
            ASSERT_LE(to_window_x(fit, p->x), wx) << wx;
            ASSERT_GT(to_window_x(fit, p->x + 1), wx) << wx;
        }
        if (fit.shown.w >= fit.picture_w) {
            for (int x = 0; x < fit.picture_w; ++x) {
                ASSERT_EQ(to_picture(fit, to_window(fit, Point{x, 0})), (Point{x, 0})) << x;
            }
        }
    }
}

struct StartCase {
    const char* what;
    ScreenSize picture;
    DisplayArea area;
    double system_scale;
    ScreenSize window;
};

TEST(WindowFit, OpensAtASizeThatFitsTheDisplay) {
    const std::vector<StartCase> cases = {
        {"24-inch 1920 x 1080 less taskbar and title", {1440, 900}, {1920, 1010}, 1.0, {1440, 900}},
        {"the test screen of 1500 x 990", {1440, 900}, {1500, 990}, 1.0, {1440, 900}},
        {"a 1280 x 720 television", {1220, 740}, {1280, 720}, 1.0, {1187, 720}},
        {"a 1366 x 768 laptop", {1306, 740}, {1366, 698}, 1.0, {1231, 698}},
        {"a 1024 x 600 netbook", {1100, 740}, {1024, 560}, 1.0, {832, 560}},
        {"a 4K monitor at 100 %", {1440, 900}, {3840, 2160}, 1.0, {2764, 1728}},
        {"2560 x 1440 at 100 %", {1440, 900}, {2560, 1370}, 1.0, {1753, 1096}},
        {"2560 x 1600 at 150 %", {1440, 900}, {2560, 1480}, 1.5, {2160, 1350}},
        {"3840 x 2400 at 250 %", {1440, 900}, {3840, 2205}, 2.5, {3528, 2205}},
        {"no area read", {1440, 900}, {0, 0}, 1.0, {1440, 900}},
    };
    for (const StartCase& c : cases) {
        const ScreenSize window = startup_window_size(c.picture, c.area, c.system_scale);
        EXPECT_EQ(window, c.window) << c.what;
        if (c.area.w > 0) {
            EXPECT_LE(window.width, c.area.w) << c.what;
            EXPECT_LE(window.height, c.area.h) << c.what;
        }
    }
}

}  // namespace
}  // namespace salim
