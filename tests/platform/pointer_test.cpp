// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/pointer.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl_owners.h"

namespace salim {
namespace {

// Checks how a press becomes a pixel on a 1440 by 900 screen. Tables of named cases feed the
// mapping with mouse pixels, touch fractions and page measurements, and compare the point, or its
// absence, with the expected one. A mouse pixel wins; in the browser a full page pointer comes
// next, then the touch placed in the viewport, and last the plain fractions of the screen. Later
// tests feed in missing, non-finite and extreme numbers to show which step takes over and that
// results stay on the screen. The last test enters through SDL events instead.
constexpr int W = 1440;
constexpr int H = 900;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// The canvas of the browser examples: a half-size canvas placed at (100, 50) on the page.
CanvasMetrics canvas() {
    CanvasMetrics m;
    m.left = 100.0;
    m.top = 50.0;
    m.width = 720.0;
    m.height = 450.0;
    return m;
}

// Takes its metrics by value and returns the changed copy, so calls can be nested:
// with_viewport(with_client(...)) gives metrics that hold both, which the tests of precedence
// need.
CanvasMetrics with_client(CanvasMetrics m, double x, double y) {
    m.client_x = x;
    m.client_y = y;
    return m;
}

CanvasMetrics with_viewport(CanvasMetrics m, double w, double h) {
    m.viewport_width = w;
    m.viewport_height = h;
    return m;
}

// Leaves the pixel empty, so the mapping has to work from the fractions: 0.5 is the middle of the
// window.
PointerInput touch(double x, double y) {
    return {std::nullopt, x, y};
}
PointerInput mouse(int x, int y) {
    return {Point{x, y}, std::nullopt, std::nullopt};
}

// An empty `want` means the press has no position at all, which differs from a press at (0, 0).
struct Case {
    const char* name;
    PointerInput input;
    bool web;
    std::optional<CanvasMetrics> metrics;
    std::optional<Point> want;
};

// Comparing optionals checks both the point and whether there is one. EXPECT lets the remaining
// cases run after a failure, and the name tells which one failed.
void expect_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(map_pointer(c.input, W, H, c.web, c.metrics), c.want) << c.name;
    }
}

TEST(MapPointer, DesktopPressesUseTheirOwnPositionOrFractionsOfTheWindow) {
    // Complete page metrics that would place a browser press at (720, 450). The desktop case must
    // still give (720, 225), from the fractions alone.
    const CanvasMetrics page = with_viewport(with_client(canvas(), 460, 275), 1000, 800);
    // Fractions outside 0 to 1 are held at the edge, and the far edge is the full size: 1.2 gives
    // x 1440, not 1439. Truncation shows in 0.3333 * 1440 = 479.952, which becomes 479.
    expect_cases({
        {"mouse pixel passes through", mouse(300, 200), false, std::nullopt, Point{300, 200}},
        {"touch in the window", touch(0.5, 0.25), false, std::nullopt, Point{720, 225}},
        {"touch right of the window", touch(1.2, 0.5), false, std::nullopt, Point{1440, 450}},
        {"touch above the window", touch(0.5, -0.1), false, std::nullopt, Point{720, 0}},
        {"fractions truncate toward zero", touch(0.3333, 0.999), false, std::nullopt,
         Point{479, 899}},
        {"the page is ignored on the desktop", touch(0.5, 0.25), false, page, Point{720, 225}},
        {"neither pixel nor fractions", PointerInput{}, false, std::nullopt, std::nullopt},
        {"only one fraction", PointerInput{std::nullopt, 0.5, std::nullopt}, false, std::nullopt,
         std::nullopt},
    });
}

TEST(MapPointer, BrowserTouchesArePlacedThroughTheCanvasMetrics) {
    CanvasMetrics top_missing = with_client(canvas(), 460, 275);
    top_missing.top.reset();
    // Has a client x but no client y. Half a pair can't place the press, so the viewport is used
    // next.
    CanvasMetrics only_client_x = with_viewport(canvas(), 1000, 800);
    only_client_x.client_x = 460;
    // A page pointer at 460 gives (460 - 100) / 720 = 0.5, so x is 720. Without one, a touch of
    // 0.5 in a viewport 1000 wide lies at page x 500, and (500 - 100) / 720 * 1440 = 800.
    expect_cases({
        {"page pointer at the canvas centre", touch(0.9, 0.1), true,
         with_client(canvas(), 460, 275), Point{720, 450}},
        {"page pointer left of and below the canvas", touch(0.9, 0.1), true,
         with_client(canvas(), 50, 600), Point{0, 900}},
        {"page pointer right of and below the canvas", touch(0.9, 0.1), true,
         with_client(canvas(), 820, 500), Point{1440, 900}},
        {"a page pointer at zero counts as present", touch(0.5, 0.5), true,
         with_client(canvas(), 0, 0), Point{0, 0}},
        {"touch placed in the viewport", touch(0.5, 0.5), true, with_viewport(canvas(), 1000, 800),
         Point{800, 700}},
        {"half a page pointer uses the viewport", touch(0.5, 0.5), true, only_client_x,
         Point{800, 700}},
        {"zero canvas width falls back to fractions", touch(0.5, 0.25), true,
         [] {
             // Both the page pointer and the viewport are given, but each way divides by the
             // canvas width. A width of zero therefore rules out both and leaves the fractions.
             CanvasMetrics m = with_viewport(with_client(canvas(), 460, 275), 1000, 800);
             m.width = 0.0;
             return m;
         }(),
         Point{720, 225}},
        {"missing top falls back to fractions", touch(0.5, 0.25), true, top_missing,
         Point{720, 225}},
        {"zero viewport falls back to fractions", touch(0.5, 0.25), true,
         with_viewport(canvas(), 0, 800), Point{720, 225}},
        {"no page metrics falls back to fractions", touch(0.5, 0.25), true, std::nullopt,
         Point{720, 225}},
        {"a mouse press keeps its pixel", mouse(300, 200), true, with_client(canvas(), 460, 275),
         Point{300, 200}},
        {"a page pointer needs no touch fractions", PointerInput{}, true,
         with_client(canvas(), 460, 275), Point{720, 450}},
        {"nothing to place", PointerInput{}, true, with_viewport(canvas(), 1000, 800),
         std::nullopt},
    });
}

TEST(MapPointer, NumbersFromThePageThatAreNotFiniteCountAsMissing) {
    const auto changed = [](auto change) {
        // Unchanged, these metrics would give (720, 450). A result of (720, 225) thus proves that
        // the altered number sent the press on to its fractions.
        CanvasMetrics m = with_client(canvas(), 460, 275);
        change(m);
        return m;
    };
    expect_cases({
        {"NaN left", touch(0.5, 0.25), true, changed([](CanvasMetrics& m) { m.left = NaN; }),
         Point{720, 225}},
        {"infinite width", touch(0.5, 0.25), true, changed([](CanvasMetrics& m) { m.width = INF; }),
         Point{720, 225}},
        {"NaN client x uses the viewport", touch(0.5, 0.5), true, changed([](CanvasMetrics& m) {
             // The viewport is filled in here so that the next step after the page pointer can
             // succeed: the result is (800, 700), not the fractions' (720, 450).
             m.client_x = NaN;
             m.viewport_width = 1000;
             m.viewport_height = 800;
         }),
         Point{800, 700}},
        {"infinite viewport", touch(0.5, 0.25), true, with_viewport(canvas(), -INF, 800),
         Point{720, 225}},
        {"NaN touch fraction", touch(NaN, 0.5), false, std::nullopt, std::nullopt},
        {"infinite touch fraction", touch(0.5, INF), false, std::nullopt, std::nullopt},
    });
}

TEST(MapPointer, ExtremePageNumbersStayOnTheScreen) {
    // The inputs are finite but the sums may overflow: 360 / 1e-310 becomes infinity and is held
    // at 1440. Limiting must come before the conversion to int, which is undefined for values out
    // of range. A negative canvas size is not treated as missing: 360 / -720 = -0.5 is held at 0,
    // where the fractions would have given (720, 450).
    expect_cases({
        {"tiny canvas width", touch(0.5, 0.5), true,
         [] {
             CanvasMetrics m = with_client(canvas(), 460, 275);
             m.width = 1e-310;
             return m;
         }(),
         Point{1440, 450}},
        {"difference beyond the largest double", touch(0.5, 0.5), true,
         [] {
             CanvasMetrics m = with_client(canvas(), 1e308, -1e308);
             m.left = -1e308;
             m.top = 1e308;
             return m;
         }(),
         Point{1440, 0}},
        {"negative canvas size", touch(0.5, 0.5), true,
         [] {
             CanvasMetrics m = with_client(canvas(), 460, 275);
             m.width = -720.0;
             m.height = -450.0;
             return m;
         }(),
         Point{0, 0}},
        {"huge viewport", touch(0.5, 0.5), true, with_viewport(canvas(), 1e308, 1e308),
         Point{1440, 900}},
        {"huge touch times huge viewport", touch(1e300, -1e300), true,
         with_viewport(canvas(), 1e300, 1e300), Point{1440, 0}},
    });

    // Every field set alone, and all fields at once, to each awkward value: a result, when
    // there is one, lies on the screen.
    const double awkward[] = {NaN, INF, -INF, 1e308, -1e308, 0.0, -1.0, 1e-310, 5e-324, 100.0};
    using Field = std::optional<double> CanvasMetrics::*;
    // Pointers to members let one loop set any of these fields. A field added to CanvasMetrics has
    // to be listed here to be covered.
    const Field fields[] = {&CanvasMetrics::left,           &CanvasMetrics::top,
                            &CanvasMetrics::width,          &CanvasMetrics::height,
                            &CanvasMetrics::client_x,       &CanvasMetrics::client_y,
                            &CanvasMetrics::viewport_width, &CanvasMetrics::viewport_height};
    // None of these carries a mouse pixel, because a pixel would be passed through without looking
    // at the metrics.
    const PointerInput inputs[] = {touch(0.5, 0.5), touch(NaN, 0.5), touch(-1e308, 1e308),
                                   PointerInput{}};
    std::vector<CanvasMetrics> sets;
    for (const double value : awkward) {
        // Filled one field at a time by the inner loop and stored after it, when all eight fields
        // hold the same value.
        CanvasMetrics all;
        for (const Field field : fields) {
            // Starts from complete metrics each time, so a single field is awkward while the
            // others would give a usable result. Ten values make 8 + 1 sets each, 90 in all.
            CanvasMetrics one = with_viewport(with_client(canvas(), 460, 275), 1000, 800);
            one.*field = value;
            sets.push_back(one);
            all.*field = value;
        }
        sets.push_back(all);
    }
    for (const CanvasMetrics& metrics : sets) {
        for (const PointerInput& input : inputs) {
            const std::optional<Point> got = map_pointer(input, W, H, true, metrics);
            // No result is accepted too, since some combinations leave nothing to place. The upper
            // bounds include W and H, as the far edge is a valid result.
            if (got) {
                EXPECT_GE(got->x, 0);
                EXPECT_LE(got->x, W);
                EXPECT_GE(got->y, 0);
                EXPECT_LE(got->y, H);
            }
        }
    }
}

// Calls the canvas step directly, so there are no fractions to fall back on and an unusable
// rectangle gives no point.
TEST(MapWebClientToScreen, NeedsACompleteCanvasRectangle) {
    CanvasMetrics no_left = canvas();
    no_left.left.reset();
    CanvasMetrics no_height = canvas();
    no_height.height.reset();
    CanvasMetrics zero_height = canvas();
    zero_height.height = 0.0;
    struct MapCase {
        const char* name;
        std::optional<CanvasMetrics> metrics;
        double x, y;
        std::optional<Point> want;
    };
    // The first point lies a quarter of the way in: (280 - 100) / 720 = 0.25 gives x 360. An
    // infinite point still has a direction and goes to an edge, while NaN has none and gives no
    // result.
    const MapCase cases[] = {
        {"inside the canvas", canvas(), 280, 162.5, Point{360, 225}},
        {"no metrics", std::nullopt, 460, 275, std::nullopt},
        {"no left", no_left, 460, 275, std::nullopt},
        {"no height", no_height, 460, 275, std::nullopt},
        {"zero height", zero_height, 460, 275, std::nullopt},
        {"NaN point", canvas(), NaN, 275, std::nullopt},
        {"infinite point", canvas(), INF, -INF, Point{1440, 0}},
    };
    for (const MapCase& c : cases) {
        EXPECT_EQ(_map_web_client_to_screen(W, H, c.metrics, c.x, c.y), c.want) << c.name;
    }
}

TEST(Clamp, HoldsAValueWithinItsBounds) {
    EXPECT_EQ(_clamp(-0.5, 0.0, 1.0), 0.0);
    EXPECT_EQ(_clamp(0.25, 0.0, 1.0), 0.25);
    EXPECT_EQ(_clamp(7.0, 0.0, 1.0), 1.0);
}

TEST(GetTouchPos, ReadsThePressAndTheScreenSize) {
    // The surface stands for the window: its width and height are what the finger's fractions are
    // multiplied by.
    const SurfacePtr screen(SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_NE(screen, nullptr) << SDL_GetError();

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.x = 300;
    press.button.y = 200;
    EXPECT_EQ(get_touch_pos(press, screen.get()), (Point{300, 200}));

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // SDL reports fingers as float fractions. 0.5 and 0.25 are exact in binary, so truncation
    // can't take a pixel off 720 or 225.
    finger.tfinger.x = 0.5F;
    finger.tfinger.y = 0.25F;
    EXPECT_EQ(get_touch_pos(finger, screen.get()), (Point{720, 225}));

    // An event that is neither a press nor a touch has no position, so callers must handle an
    // empty result.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_EQ(get_touch_pos(key, screen.get()), std::nullopt);
}

}  // namespace
}  // namespace salim
