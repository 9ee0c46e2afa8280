// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "presentation/ui.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/constants.h"
#include "content/language.h"
#include "surface_probe.h"

namespace salim {
namespace {

using testing::difference_bounds;
using testing::make_surface;
using testing::pixel_at;
using testing::same_pixels;

// Every test draws on a screen of the settings' size filled with the background colour. The
// renderer needs real fonts; the tests skip when none can be opened.
class UIRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        screen_ = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT, COLORS.BACKGROUND);
        ASSERT_NE(screen_, nullptr);
        try {
            ui_ = std::make_unique<UIRenderer>(screen_.get(), lang_);
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no font: " << e.what();
        }
    }

    // The screen as a given drawing leaves it, on a fresh background.
    template <class Draw>
    SurfacePtr frame(Draw draw, Color background = COLORS.BACKGROUND) {
        SDL_FillRect(screen_.get(), nullptr,
                     SDL_MapRGB(screen_->format, background.r, background.g, background.b));
        draw(*ui_);
        SurfacePtr copy(SDL_ConvertSurface(screen_.get(), screen_->format, 0));
        return copy;
    }

    SurfacePtr blank() { return make_surface(SCREEN_WIDTH, SCREEN_HEIGHT, COLORS.BACKGROUND); }

    LanguageManager lang_;
    SurfacePtr screen_;
    std::unique_ptr<UIRenderer> ui_;
};

TEST_F(UIRendererTest, TitleScreenLeavesTheMiddleEmpty) {
    const SurfacePtr menu = frame([](UIRenderer& ui) { ui.draw_menu(); });
    const SurfacePtr empty = blank();
    const Rect ink = difference_bounds(menu.get(), empty.get());
    ASSERT_GT(ink.h, 0);
    // The title is centred at y = 120 and the guide hint at H - 85: nothing lies beyond them.
    EXPECT_LT(ink.y, 120);
    EXPECT_GT(ink.bottom(), SCREEN_HEIGHT - 85);
    EXPECT_LT(ink.bottom(), SCREEN_HEIGHT - 85 + ui_->font_small.height());
    for (int y = 190 + ui_->font_medium.height();
         y < SCREEN_HEIGHT - 170 - ui_->font_medium.height(); y += 7) {
        for (int x = 0; x < SCREEN_WIDTH; x += 3) {
            ASSERT_EQ(pixel_at(menu.get(), x, y), COLORS.BACKGROUND) << x << "," << y;
        }
    }
}

TEST_F(UIRendererTest, TopBarIsAWhiteOutlinedBarWithItsLines) {
    const std::vector<std::string> left = {"단계 3", "문항 2 / 4"};
    const SurfacePtr bar = frame([&](UIRenderer& ui) {
        ui.draw_top_bar(left, std::string("알맞은 것을 골라 주세요."),
                        std::vector<std::string>{"점수 1"});
    });
    // The bar (20, 16, W - 40, 96) has a 2-pixel border and a white inside.
    const int mid_y = 16 + 48;
    EXPECT_EQ(pixel_at(bar.get(), 19, mid_y), COLORS.BACKGROUND);
    EXPECT_EQ(pixel_at(bar.get(), 20, mid_y), COLORS.PANEL_BORDER);
    EXPECT_EQ(pixel_at(bar.get(), 21, mid_y), COLORS.PANEL_BORDER);
    EXPECT_EQ(pixel_at(bar.get(), 22, mid_y), COLORS.WHITE);
    EXPECT_EQ(pixel_at(bar.get(), SCREEN_WIDTH - 21, mid_y), COLORS.PANEL_BORDER);
    EXPECT_EQ(pixel_at(bar.get(), SCREEN_WIDTH - 20, mid_y), COLORS.BACKGROUND);
    EXPECT_EQ(pixel_at(bar.get(), 200, 16), COLORS.PANEL_BORDER);
    EXPECT_EQ(pixel_at(bar.get(), 200, 111), COLORS.PANEL_BORDER);
    EXPECT_EQ(pixel_at(bar.get(), 200, 112), COLORS.BACKGROUND);

    // An empty or absent centre line, and an empty or absent right list, draw nothing.
    const auto bar_only = [&](std::optional<std::string> centre,
                              std::optional<std::vector<std::string>> right) {
        return frame([&](UIRenderer& ui) { ui.draw_top_bar(left, centre, right); });
    };
    const SurfacePtr bare = bar_only(std::nullopt, std::nullopt);
    EXPECT_TRUE(same_pixels(bar_only(std::string(), std::nullopt).get(), bare.get()));
    EXPECT_TRUE(same_pixels(bar_only(std::nullopt, std::vector<std::string>{}).get(), bare.get()));
    // The centre line is centred across the screen; the right lines end at W - 40.
    const Rect centre_ink =
        difference_bounds(bar_only(std::string("가운데"), std::nullopt).get(), bare.get());
    EXPECT_NEAR(centre_ink.x + centre_ink.w / 2.0, SCREEN_WIDTH / 2.0, 3.0);
    const Rect right_ink = difference_bounds(
        bar_only(std::nullopt, std::vector<std::string>{"점수 1"}).get(), bare.get());
    EXPECT_LE(right_ink.right(), SCREEN_WIDTH - 40);
    EXPECT_GT(right_ink.right(), SCREEN_WIDTH - 50);
    EXPECT_GE(right_ink.y, 30);
}

TEST_F(UIRendererTest, TopBarDrawsEveryLeftLineThirtyPixelsApart) {
    const SurfacePtr two = frame([](UIRenderer& ui) {
        ui.draw_top_bar({"하나", "둘"}, std::nullopt, std::nullopt);
    });
    const SurfacePtr three = frame([](UIRenderer& ui) {
        ui.draw_top_bar({"하나", "둘", "셋"}, std::nullopt, std::nullopt);
    });
    const Rect third = difference_bounds(three.get(), two.get());
    ASSERT_GT(third.h, 0);
    EXPECT_GE(third.y, 90);
    EXPECT_GE(third.x, 40);
    EXPECT_LT(third.x, 50);
}

TEST_F(UIRendererTest, FeedbackBoxIsOutlinedInTheFeedbackColour) {
    const std::string text = "맞았습니다.";
    const SurfacePtr shot = frame([&](UIRenderer& ui) { ui.draw_feedback(text, COLORS.SUCCESS); });
    const TextSize size = ui_->font_medium.size(text);
    const Rect text_rect = Rect::centered_at({SCREEN_WIDTH / 2, 16 + 96 / 2}, size.w, size.h);
    const Rect box = text_rect.inflate(36, 20);
    const int mid_y = box.centery();
    EXPECT_EQ(pixel_at(shot.get(), box.x - 1, mid_y), COLORS.BACKGROUND);
    EXPECT_EQ(pixel_at(shot.get(), box.x, mid_y), COLORS.SUCCESS);
    EXPECT_EQ(pixel_at(shot.get(), box.x + 2, mid_y), COLORS.SUCCESS);
    EXPECT_EQ(pixel_at(shot.get(), box.x + 3, mid_y), COLORS.WHITE);
    EXPECT_EQ(pixel_at(shot.get(), box.right() - 1, mid_y), COLORS.SUCCESS);
    EXPECT_EQ(pixel_at(shot.get(), box.right(), mid_y), COLORS.BACKGROUND);
    EXPECT_EQ(pixel_at(shot.get(), box.centerx(), box.y), COLORS.SUCCESS);
    EXPECT_EQ(pixel_at(shot.get(), box.centerx(), box.bottom() - 1), COLORS.SUCCESS);
    // Nothing is drawn outside the box.
    const Rect ink = difference_bounds(shot.get(), blank().get());
    EXPECT_EQ(ink, box);
}

TEST_F(UIRendererTest, CompleteOverlaysBlendWhiteOverTheFrame) {
    struct Case {
        const char* name;
        bool game;
        int opacity;
    };
    const Case cases[] = {{"level complete", false, 215}, {"game complete", true, 225}};
    const Color under = COLORS.HEADER;
    for (const Case& c : cases) {
        const SurfacePtr shot = frame(
            [&](UIRenderer& ui) {
                if (c.game) {
                    ui.draw_game_complete({"총점 70 / 80"});
                } else {
                    ui.draw_level_complete({"점수 3 / 4"}, false);
                }
            },
            under);
        const auto expect = [&](int channel) {
            return (255 * c.opacity + channel * (255 - c.opacity)) / 255.0;
        };
        for (const Point p : {Point{5, 5}, Point{SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1}}) {
            const Color got = pixel_at(shot.get(), p.x, p.y);
            EXPECT_NEAR(got.r, expect(under.r), 1.0) << c.name;
            EXPECT_NEAR(got.g, expect(under.g), 1.0) << c.name;
            EXPECT_NEAR(got.b, expect(under.b), 1.0) << c.name;
        }
    }
}

TEST_F(UIRendererTest, AnOverlayOverAPlainBackdropHasTheSamePixelsAsTheBlend) {
    // The fast path paints the blended colour in one fill; it must match the blend over a
    // filled screen exactly, in the window formats of the desktop and of the browser, and on a
    // window made larger than the game, around the overlay too.
    for (const auto& [width, height] : {std::pair{SCREEN_WIDTH, SCREEN_HEIGHT},
                                        std::pair{SCREEN_WIDTH + 40, SCREEN_HEIGHT + 30}}) {
        for (const Uint32 format :
             {Uint32{SDL_PIXELFORMAT_RGB888}, Uint32{SDL_PIXELFORMAT_ARGB8888},
              Uint32{SDL_PIXELFORMAT_ABGR8888}}) {
            for (const Color under : {COLORS.BACKGROUND, COLORS.HEADER, COLORS.BLACK}) {
                for (const bool game : {false, true}) {
                    const auto draw = [game](UIRenderer& ui) {
                        if (game) {
                            ui.draw_game_complete({"전체 점수 80 / 80"});
                        } else {
                            ui.draw_level_complete({"이번 단계 점수 3 / 4"}, false);
                        }
                    };
                    SurfacePtr blended(
                        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
                    SurfacePtr filled(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
                    ASSERT_TRUE(blended && filled);
                    SDL_FillRect(blended.get(), nullptr,
                                 SDL_MapRGB(blended->format, under.r, under.g, under.b));
                    ui_->screen = blended.get();
                    draw(*ui_);
                    // Something other than the backdrop, which the fill must cover.
                    SDL_FillRect(filled.get(), nullptr, SDL_MapRGB(filled->format, 1, 2, 3));
                    ui_->screen = filled.get();
                    ui_->plain_backdrop = under;
                    draw(*ui_);
                    EXPECT_FALSE(ui_->plain_backdrop.has_value());
                    EXPECT_TRUE(same_pixels(blended.get(), filled.get()))
                        << SDL_GetPixelFormatName(format) << (game ? " game" : " level") << " over "
                        << int{under.r} << "," << int{under.g} << "," << int{under.b} << " on "
                        << width << "x" << height;
                }
            }
        }
    }
    ui_->screen = screen_.get();
}

TEST_F(UIRendererTest, LevelCompleteTextsSitAroundTheMiddle) {
    const int my = SCREEN_HEIGHT / 2;
    const SurfacePtr overlay =
        frame([](UIRenderer& ui) { ui.draw_level_complete({}, false); }, COLORS.WHITE);
    const SurfacePtr white = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT, COLORS.WHITE);
    const Rect ink = difference_bounds(overlay.get(), white.get());
    ASSERT_GT(ink.h, 0);
    EXPECT_GT(ink.y, my - 80 - ui_->font_large.height());
    EXPECT_LT(ink.bottom(), my + 110 + ui_->font_small.height());

    // A second summary line is drawn 42 pixels below the first.
    const SurfacePtr one =
        frame([](UIRenderer& ui) { ui.draw_level_complete({"가"}, false); }, COLORS.WHITE);
    const SurfacePtr two = frame(
        [](UIRenderer& ui) {
            ui.draw_level_complete({"가", "가"}, false);
        },
        COLORS.WHITE);
    const SurfacePtr alone =
        frame([](UIRenderer& ui) { ui.draw_level_complete({}, false); }, COLORS.WHITE);
    const Rect first = difference_bounds(one.get(), alone.get());
    const Rect second = difference_bounds(two.get(), one.get());
    ASSERT_GT(first.h, 0);
    ASSERT_GT(second.h, 0);
    EXPECT_EQ(second.y - first.y, 42);

    // After the last level the hint leads back to the title screen instead.
    const SurfacePtr last =
        frame([](UIRenderer& ui) { ui.draw_level_complete({}, true); }, COLORS.WHITE);
    const Rect hint = difference_bounds(last.get(), alone.get());
    ASSERT_GT(hint.h, 0);
    EXPECT_GE(hint.y, my + 110 - ui_->font_small.height());
}

TEST_F(UIRendererTest, GuideLinesAreDrawnOnlyInsideTheBandAndFollowTheOffset) {
    // Far enough down, every line lies above the band: only the title and the hint remain.
    const SurfacePtr frame_only = frame([](UIRenderer& ui) { ui.draw_license(1000); });
    const auto lines_at = [&](int offset) {
        const SurfacePtr shot = frame([&](UIRenderer& ui) { ui.draw_license(offset); });
        return difference_bounds(shot.get(), frame_only.get());
    };
    const int band_bottom = SCREEN_HEIGHT - 60;
    const int small = ui_->font_small.height();

    // The lines never print over one another, whatever the font size.
    const int step = ui_->guide_line_step();
    EXPECT_GE(step, 24);
    EXPECT_GE(step, ui_->font_small.line_skip());

    // Offset 0: the first line's top is at 110.
    const Rect at0 = lines_at(0);
    ASSERT_GT(at0.h, 0);
    EXPECT_GE(at0.y, 110);
    EXPECT_LT(at0.y, 110 + small);
    EXPECT_GE(at0.x, 42);
    EXPECT_LE(at0.bottom(), band_bottom + small);
    // Offset 1 moves every line up by one step; the first line stays only while its top is
    // still inside the band, otherwise the blank second line comes first and shows nothing.
    const Rect at1 = lines_at(1);
    if (110 - step >= 80) {
        EXPECT_GE(at1.y, 110 - step);
        EXPECT_LT(at1.y, 110);
    } else {
        EXPECT_GE(at1.y, 110 + step);
        EXPECT_LT(at1.y, 110 + step + small);
    }
    // Scrolled the other way, lines whose tops pass H - 60 are skipped: the first line is the
    // only one left at the lowest offset that keeps it, and none is left one step further.
    const int down = (band_bottom - 110) / step;
    const Rect low = lines_at(-down);
    ASSERT_GT(low.h, 0);
    EXPECT_GE(low.y, 110 + down * step);
    EXPECT_LE(low.bottom(), band_bottom + small);
    EXPECT_EQ(lines_at(-down - 1).h, 0);
    // The last of the 16 lines stays while its top is at 80 or below; one step further it
    // leaves the band too.
    const int last_offset = 15 + 30 / step;
    EXPECT_GT(lines_at(last_offset).h, 0);
    EXPECT_EQ(lines_at(last_offset + 1).h, 0);
}

}  // namespace
}  // namespace salim
