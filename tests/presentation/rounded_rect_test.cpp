// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "presentation/rounded_rect.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "presentation/senior_helpers.h"
#include "surface_probe.h"

namespace salim {
namespace {

using testing::make_surface;
using testing::pixel_at;
using testing::same_pixels;
using testing::strictly_between;

constexpr Color BG{250, 250, 250};
constexpr Color FILL{40, 60, 200};
constexpr Color BORDER{200, 30, 30};

// A surface with a 10-pixel margin around a 100 x 60 rectangle.
constexpr Rect SHAPE{10, 10, 100, 60};

int channel_distance(Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(FittedRadius, ReducesTheRadiusSoThatTheCornersFit) {
    struct Case {
        Rect rect;
        int radius;
        int want;
    };
    const Case cases[] = {
        {{0, 0, 100, 60}, 20, 20}, {{0, 0, 40, 20}, 100, 10}, {{0, 0, 41, 21}, 100, 10},
        {{0, 0, 100, 60}, -4, 0},  {{0, 0, 0, 60}, 20, 0},    {{0, 0, -10, -10}, 20, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitted_radius(c.rect, c.radius), c.want) << c.rect.w << "x" << c.rect.h;
    }
}

TEST(FillRoundedRect, CutsTheCornersAndFillsTheRest) {
    SurfacePtr s = make_surface(120, 80, BG);
    fill_rounded_rect(s.get(), SHAPE, FILL, 20);
    const struct {
        int x, y;
        Color want;
    } probes[] = {
        {10, 10, BG},    {109, 10, BG},  {10, 69, BG},    {109, 69, BG},   // corners cut
        {60, 40, FILL},  {60, 10, FILL}, {60, 69, FILL},  {10, 40, FILL},  // edges filled
        {109, 40, FILL}, {9, 40, BG},    {110, 40, BG},   {60, 9, BG},     // nothing outside
        {60, 70, BG},    {16, 16, FILL}, {103, 63, FILL},
    };
    for (const auto& p : probes) {
        EXPECT_EQ(pixel_at(s.get(), p.x, p.y), p.want) << p.x << "," << p.y;
    }
}

TEST(FillRoundedRect, AntialiasesTheArcSmoothlyAndSymmetrically) {
    SurfacePtr s = make_surface(120, 80, BG);
    fill_rounded_rect(s.get(), SHAPE, FILL, 20);
    // Along the top row and the left column the colour moves from the background to the fill
    // without stepping back, passing through blended pixels on the way.
    int blended = 0;
    for (int i = 0; i < 30; ++i) {
        const Color row_now = pixel_at(s.get(), SHAPE.x + i, SHAPE.y);
        const Color row_next = pixel_at(s.get(), SHAPE.x + i + 1, SHAPE.y);
        EXPECT_GE(channel_distance(row_now, FILL), channel_distance(row_next, FILL)) << i;
        const Color col_now = pixel_at(s.get(), SHAPE.x, SHAPE.y + i);
        const Color col_next = pixel_at(s.get(), SHAPE.x, SHAPE.y + i + 1);
        EXPECT_GE(channel_distance(col_now, FILL), channel_distance(col_next, FILL)) << i;
        blended += strictly_between(row_now, BG, FILL) ? 1 : 0;
    }
    EXPECT_GE(blended, 2);
    // Every corner square holds blended pixels, and the four corners mirror each other.
    int corner_blends = 0;
    for (int j = 0; j < 20; ++j) {
        for (int i = 0; i < 20; ++i) {
            const Color c = pixel_at(s.get(), SHAPE.x + i, SHAPE.y + j);
            EXPECT_EQ(pixel_at(s.get(), SHAPE.right() - 1 - i, SHAPE.y + j), c) << i << "," << j;
            EXPECT_EQ(pixel_at(s.get(), SHAPE.x + i, SHAPE.bottom() - 1 - j), c) << i << "," << j;
            EXPECT_EQ(pixel_at(s.get(), SHAPE.right() - 1 - i, SHAPE.bottom() - 1 - j), c)
                << i << "," << j;
            if (strictly_between(c, BG, FILL)) {
                ++corner_blends;
            } else {
                EXPECT_TRUE(c == BG || c == FILL) << i << "," << j;
            }
        }
    }
    // A quarter circle of radius 20 crosses about 20 * pi / 2 pixels.
    EXPECT_GE(corner_blends, 20);
}

TEST(OutlineRoundedRect, DrawsABandAlongTheInsideOfTheEdge) {
    constexpr int width = 4;
    SurfacePtr s = make_surface(120, 80, BG);
    draw_panel(s.get(), SHAPE, FILL, BORDER, 20, width);
    const int mid_y = SHAPE.centery();
    const int mid_x = SHAPE.centerx();
    const struct {
        int x, y;
        Color want;
    } probes[] = {
        {SHAPE.x + width / 2, mid_y, BORDER},
        {SHAPE.x, mid_y, BORDER},
        {SHAPE.x + width - 1, mid_y, BORDER},
        {SHAPE.x - 1, mid_y, BG},
        {SHAPE.x + width, mid_y, FILL},
        {SHAPE.x + width + 2, mid_y, FILL},
        {SHAPE.right() - 1, mid_y, BORDER},
        {SHAPE.right() - width, mid_y, BORDER},
        {SHAPE.right() - width - 1, mid_y, FILL},
        {SHAPE.right(), mid_y, BG},
        {mid_x, SHAPE.y, BORDER},
        {mid_x, SHAPE.y + width - 1, BORDER},
        {mid_x, SHAPE.y + width, FILL},
        {mid_x, SHAPE.y - 1, BG},
        {mid_x, SHAPE.bottom() - 1, BORDER},
        {mid_x, SHAPE.bottom(), BG},
        {SHAPE.x, SHAPE.y, BG},
    };
    for (const auto& p : probes) {
        EXPECT_EQ(pixel_at(s.get(), p.x, p.y), p.want) << p.x << "," << p.y;
    }
}

TEST(OutlineRoundedRect, LeavesTheInsideUntouchedAndBlendsBothArcs) {
    SurfacePtr s = make_surface(120, 80, BG);
    outline_rounded_rect(s.get(), SHAPE, BORDER, 20, 4);
    EXPECT_EQ(pixel_at(s.get(), SHAPE.centerx(), SHAPE.centery()), BG);
    // In the top-left corner the band's outer arc (radius 20) and inner arc (radius 16) share
    // their centre; both are antialiased against the untouched background.
    int outer_blends = 0;
    int inner_blends = 0;
    for (int j = 0; j < 20; ++j) {
        for (int i = 0; i < 20; ++i) {
            const Color c = pixel_at(s.get(), SHAPE.x + i, SHAPE.y + j);
            if (!strictly_between(c, BG, BORDER)) {
                EXPECT_TRUE(c == BG || c == BORDER) << i << "," << j;
                continue;
            }
            const double d = std::hypot(19.5 - i, 19.5 - j);
            (d > 18.0 ? outer_blends : inner_blends) += 1;
        }
    }
    EXPECT_GE(outer_blends, 10);
    EXPECT_GE(inner_blends, 8);
    // Along the diagonal the band shows once: untouched, then the band, then untouched again.
    int changes = 0;
    for (int i = 0; i + 1 < 20; ++i) {
        const bool here = pixel_at(s.get(), SHAPE.x + i, SHAPE.y + i) != BG;
        const bool next = pixel_at(s.get(), SHAPE.x + i + 1, SHAPE.y + i + 1) != BG;
        changes += here != next ? 1 : 0;
    }
    EXPECT_EQ(changes, 2);
}

TEST(OutlineRoundedRect, BandWiderThanHalfTheRectangleFillsIt) {
    struct Case {
        int radius, width;
    };
    const Case cases[] = {{20, 30}, {20, 1000}, {5, 30}, {0, 31}};
    for (const Case& c : cases) {
        SurfacePtr outlined = make_surface(120, 80, BG);
        SurfacePtr filled = make_surface(120, 80, BG);
        outline_rounded_rect(outlined.get(), SHAPE, BORDER, c.radius, c.width);
        fill_rounded_rect(filled.get(), SHAPE, BORDER, c.radius);
        EXPECT_TRUE(same_pixels(outlined.get(), filled.get())) << c.radius << "/" << c.width;
    }
}

TEST(RoundedRect, OversizedRadiusDrawsAsTheLargestThatFits) {
    const Rect pill{10, 10, 80, 30};
    SurfacePtr huge = make_surface(120, 80, BG);
    SurfacePtr fitting = make_surface(120, 80, BG);
    draw_panel(huge.get(), pill, FILL, BORDER, 500, 3);
    draw_panel(fitting.get(), pill, FILL, BORDER, 15, 3);
    EXPECT_TRUE(same_pixels(huge.get(), fitting.get()));
    // The ends are half circles: the middle of the left end is reached, its corners are not.
    EXPECT_NE(pixel_at(huge.get(), pill.x, pill.centery()), BG);
    EXPECT_EQ(pixel_at(huge.get(), pill.x, pill.y), BG);
}

TEST(RoundedRect, EmptyOrNegativeSizesDrawNothing) {
    const Rect rects[] = {{10, 10, 0, 40},
                          {10, 10, 40, 0},
                          {10, 10, -20, 40},
                          {10, 10, 40, -20},
                          {50, 50, -100, -100}};
    SurfacePtr untouched = make_surface(120, 80, BG);
    for (const Rect& r : rects) {
        SurfacePtr s = make_surface(120, 80, BG);
        fill_rounded_rect(s.get(), r, FILL, 10);
        outline_rounded_rect(s.get(), r, FILL, 10, 3);
        blend_rect(s.get(), r, ColorA{0, 0, 0, 128});
        EXPECT_TRUE(same_pixels(s.get(), untouched.get())) << r.w << "x" << r.h;
    }
    SurfacePtr s = make_surface(120, 80, BG);
    outline_rounded_rect(s.get(), SHAPE, FILL, 10, 0);
    outline_rounded_rect(s.get(), SHAPE, FILL, 10, -3);
    blend_rect(s.get(), SHAPE, ColorA{0, 0, 0, 0});
    EXPECT_TRUE(same_pixels(s.get(), untouched.get()));
    // A missing surface is not touched at all.
    fill_rounded_rect(nullptr, SHAPE, FILL, 10);
    outline_rounded_rect(nullptr, SHAPE, FILL, 10, 3);
    blend_rect(nullptr, SHAPE, ColorA{0, 0, 0, 128});
    blit_image(nullptr, s.get(), {0, 0});
}

TEST(RoundedRect, ShapesPartlyOrFarOffTheSurfaceAreClipped) {
    SurfacePtr s = make_surface(120, 80, BG);
    const Rect beyond{INT_MAX - 10, INT_MAX - 10, INT_MAX, INT_MAX};
    fill_rounded_rect(s.get(), beyond, FILL, 20);
    outline_rounded_rect(s.get(), beyond, FILL, 20, 5);
    blend_rect(s.get(), beyond, ColorA{0, 0, 0, 100});
    EXPECT_TRUE(same_pixels(s.get(), make_surface(120, 80, BG).get()));

    // A rectangle far larger than the surface covers it completely.
    fill_rounded_rect(s.get(), {INT_MIN / 2, INT_MIN / 2, INT_MAX, INT_MAX}, FILL, 30);
    EXPECT_EQ(pixel_at(s.get(), 0, 0), FILL);
    EXPECT_EQ(pixel_at(s.get(), 119, 79), FILL);

    // A panel hanging over the top-left edge draws its visible part, corner included.
    SurfacePtr edge = make_surface(120, 80, BG);
    draw_panel(edge.get(), {-30, -30, 100, 80}, FILL, BORDER, 20, 3);
    EXPECT_EQ(pixel_at(edge.get(), 10, 10), FILL);
    EXPECT_EQ(pixel_at(edge.get(), 69, 10), BORDER);
    EXPECT_EQ(pixel_at(edge.get(), 70, 10), BG);
    EXPECT_EQ(pixel_at(edge.get(), 69, 49), BG);
}

TEST(BlendRect, MixesTheColourByItsOpacity) {
    struct Case {
        Color under;
        ColorA over;
        Color want;
    };
    const Case cases[] = {
        {{0, 0, 0}, {255, 255, 255, 215}, {215, 215, 215}},
        {{110, 104, 160}, {255, 255, 255, 225}, {238, 238, 244}},
        {{200, 100, 0}, {0, 0, 0, 128}, {100, 50, 0}},
        {{12, 34, 56}, {255, 0, 0, 255}, {255, 0, 0}},
    };
    for (const Case& c : cases) {
        SurfacePtr s = make_surface(40, 30, c.under);
        blend_rect(s.get(), {5, 5, 20, 10}, c.over);
        const Color got = pixel_at(s.get(), 10, 10);
        EXPECT_NEAR(got.r, c.want.r, 1);
        EXPECT_NEAR(got.g, c.want.g, 1);
        EXPECT_NEAR(got.b, c.want.b, 1);
        EXPECT_EQ(pixel_at(s.get(), 4, 10), c.under);
        EXPECT_EQ(pixel_at(s.get(), 25, 10), c.under);
        EXPECT_EQ(pixel_at(s.get(), 10, 15), c.under);
    }
}

TEST(BlendRect, WorksOnSurfacesOfOtherPixelOrders) {
    const Uint32 formats[] = {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ABGR8888,
                              SDL_PIXELFORMAT_RGB565, SDL_PIXELFORMAT_BGR24};
    for (Uint32 format : formats) {
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, format));
        ASSERT_NE(s, nullptr) << SDL_GetPixelFormatName(format);
        SDL_FillRect(s.get(), nullptr, SDL_MapRGB(s->format, 0, 0, 0));
        blend_rect(s.get(), {0, 0, 40, 30}, ColorA{255, 255, 255, 128});
        fill_rounded_rect(s.get(), {0, 0, 40, 30}, {255, 0, 0}, 10);
        Uint8 r = 0;
        Uint8 g = 0;
        Uint8 b = 0;
        Uint32 corner = 0;
        Uint32 centre = 0;
        const auto* pixels = static_cast<const Uint8*>(s->pixels);
        const int bpp = s->format->BytesPerPixel;
        SDL_memcpy(&corner, pixels, static_cast<size_t>(bpp));
        SDL_memcpy(&centre, pixels + 15 * s->pitch + 20 * bpp, static_cast<size_t>(bpp));
        SDL_GetRGB(corner, s->format, &r, &g, &b);
        EXPECT_NEAR(r, 128, 8) << SDL_GetPixelFormatName(format);
        EXPECT_NEAR(g, 128, 8) << SDL_GetPixelFormatName(format);
        SDL_GetRGB(centre, s->format, &r, &g, &b);
        EXPECT_EQ(r, 255) << SDL_GetPixelFormatName(format);
        EXPECT_EQ(g, 0) << SDL_GetPixelFormatName(format);
    }
}

TEST(BlitImage, BlendsTheImageByItsAlphaAndIgnoresNull) {
    SurfacePtr s = make_surface(20, 20, {0, 0, 0});
    blit_image(s.get(), nullptr, {0, 0});
    EXPECT_TRUE(same_pixels(s.get(), make_surface(20, 20, {0, 0, 0}).get()));

    SurfacePtr image(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_NE(image, nullptr);
    SDL_FillRect(image.get(), nullptr, SDL_MapRGBA(image->format, 255, 255, 255, 128));
    SDL_SetSurfaceBlendMode(image.get(), SDL_BLENDMODE_BLEND);
    blit_image(s.get(), image.get(), {5, 6});
    const Color inside = pixel_at(s.get(), 5, 6);
    EXPECT_NEAR(inside.r, 128, 2);
    EXPECT_EQ(pixel_at(s.get(), 4, 6), (Color{0, 0, 0}));
    EXPECT_EQ(pixel_at(s.get(), 9, 6), (Color{0, 0, 0}));
    EXPECT_NEAR(pixel_at(s.get(), 8, 9).r, 128, 2);
    // Hanging off the surface is clipped, not refused.
    blit_image(s.get(), image.get(), {18, -2});
    EXPECT_NEAR(pixel_at(s.get(), 19, 0).r, 128, 2);
}

}  // namespace
}  // namespace salim
