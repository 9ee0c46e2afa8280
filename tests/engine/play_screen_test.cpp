// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstring>
#include <string>

#include "presentation/keyboard_nav.h"
#include "tests/engine/game_harness.h"

namespace salim::testing {
namespace {

Color pixel(SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + x * surface->format->BytesPerPixel, sizeof(value));
    Color c;
    SDL_GetRGB(value, surface->format, &c.r, &c.g, &c.b);
    return c;
}

struct LayoutCase {
    ScreenSize screen;
    Rect board;
    Rect text;
    std::vector<Rect> buttons;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.screen.width << "x" << c.screen.height;
}

class Layout : public GameHarness, public ::testing::WithParamInterface<LayoutCase> {
  protected:
    void SetUp() override {
        load_screen_settings(GetParam().screen);
        GameHarness::SetUp();
    }
    void TearDown() override {
        GameHarness::TearDown();
        load_screen_settings(DEFAULT_SCREEN_SIZE);
    }
};

TEST_P(Layout, ATallPromptWithFourOptionsFollowsTheLayoutRules) {
    const LayoutCase& c = GetParam();
    key(SDLK_SPACE);
    frame();
    ASSERT_EQ(game->state, GameState::PLAYING);
    EXPECT_EQ(game->board_rect, c.board);
    EXPECT_EQ(game->prompt_rect, c.text);
    EXPECT_EQ(game->option_rects, c.buttons);
    EXPECT_EQ(game->option_rects.back().bottom(), c.buttons.back().bottom());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Layout,
    ::testing::Values(
        LayoutCase{
            {1440, 900},
            {160, 130, 1120, 460},
            {188, 150, 1064, 420},
            {{160, 616, 548, 96}, {732, 616, 548, 96}, {160, 736, 548, 96}, {732, 736, 548, 96}}},
        LayoutCase{
            {1100, 740},
            {40, 130, 1020, 328},
            {68, 150, 964, 288},
            {{40, 484, 498, 96}, {562, 484, 498, 96}, {40, 604, 498, 96}, {562, 604, 498, 96}}}));

using PlayScreen = GameHarness;

TEST_F(PlayScreen, ShortPromptsAndOtherOptionCountsUseTheirCaps) {
    key(SDLK_SPACE);
    frame();
    // A prompt of four lines or fewer is not tall: buttons up to 126, board up to 380.
    game->level_manager.current_trial->prompt = "a\nb\nc\nd";
    game->level_manager.trials[0].prompt = "a\nb\nc\nd";
    game->_layout(4);
    EXPECT_EQ(game->board_rect.h, 380);
    EXPECT_EQ(game->option_rects[0].h, 126);
    game->_layout(0);
    EXPECT_TRUE(game->option_rects.empty());
    game->_layout(3);
    ASSERT_EQ(game->option_rects.size(), 3u);
    EXPECT_EQ(game->option_rects[2].x, game->board_rect.x);
    EXPECT_EQ(game->option_rects[2].y, game->option_rects[0].bottom() + 24);
}

TEST_F(PlayScreen, TheQuestionShrinksInTwoPixelStepsDownToOneBelowTheFloor) {
    // On a 900-high screen the sizes tried are 49, 47, ..., 31, and 29 when nothing fits.
    const Rect area{188, 150, 1064, 420};
    EXPECT_EQ(game->_fitted_size(area, "남은 돈은 얼마일까요?"), FONT_SIZE_MEDIUM);
    std::string tall;
    for (int i = 0; i < 30; ++i) {
        tall += "연금  152,000원\n";
    }
    EXPECT_EQ(game->_fitted_size(area, tall), 29);
    const int seven_lines = game->_fitted_size(
        area,
        "연금  152,000원\n약값  23,000원\n장보기  41,000원\n교통비  18,000원\n관리비  "
        "62,000원\n쌀값  35,000원\n돈이 얼마나 모자랄까요?");
    EXPECT_LT(seven_lines, FONT_SIZE_MEDIUM);
    EXPECT_EQ((FONT_SIZE_MEDIUM - seven_lines) % 2, 0);
    const Font& font = game->_sized_font(seven_lines);
    EXPECT_LE(7 * (font.line_skip() + 8) - 8, area.h);
}

TEST_F(PlayScreen, FontsAreLoadedOncePerSize) {
    const Font& first = game->_sized_font(33);
    const Font& again = game->_sized_font(33);
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(game->_font_cache.count(33), 1u);
}

TEST_F(PlayScreen, BordersAndTheFocusRingHaveTheirColours) {
    key(SDLK_SPACE);
    frame();
    SDL_Surface* s = game->screen;
    const Rect board = game->board_rect;
    const Rect button = game->option_rects[1];
    const Rect focused = game->option_rects[0];
    EXPECT_EQ(pixel(s, board.x, board.centery()), COLORS.PANEL_BORDER);
    EXPECT_EQ(pixel(s, board.right() - 1, board.centery()), COLORS.PANEL_BORDER);
    EXPECT_EQ(pixel(s, board.centerx(), board.y + 1), COLORS.PANEL_BORDER);
    EXPECT_EQ(pixel(s, board.x + 2, board.centery()), COLORS.WHITE);
    EXPECT_EQ(pixel(s, button.x + 1, button.centery()), COLORS.PANEL_BORDER);
    EXPECT_EQ(pixel(s, button.x + 3, button.centery()), COLORS.WHITE);
    // The ring runs up to 6 pixels outside the focused button: yellow next to its border, dark
    // at its outer edge, so that it shows against the light page too.
    EXPECT_EQ(pixel(s, focused.x - 6, focused.centery()), FOCUS_RING_EDGE_COLOR);
    EXPECT_EQ(pixel(s, focused.x - 5, focused.centery()), FOCUS_RING_EDGE_COLOR);
    EXPECT_EQ(pixel(s, focused.x - 4, focused.centery()), COLORS.ACCENT);
    EXPECT_EQ(pixel(s, focused.x - 1, focused.centery()), COLORS.ACCENT);
    EXPECT_EQ(pixel(s, focused.x - 7, focused.centery()), COLORS.BACKGROUND);
    EXPECT_EQ(pixel(s, button.x - 4, button.centery()), COLORS.BACKGROUND);

    key(SDLK_DOWN);
    frame();
    EXPECT_EQ(game->keyboard_focus_index, 2);
    EXPECT_EQ(pixel(s, focused.x - 4, focused.centery()), COLORS.BACKGROUND);
    EXPECT_EQ(pixel(s, game->option_rects[2].x - 4, game->option_rects[2].centery()),
              COLORS.ACCENT);
}

TEST_F(PlayScreen, TheFeedbackBoxIsOutlinedInTheFeedbackColour) {
    key(SDLK_SPACE);
    frame();
    focus_option((correct_index() + 1) % 4);
    key(SDLK_SPACE);
    frame();
    ASSERT_EQ(game->feedback_color, COLORS.ERROR);
    // A wrong answer's box names the right answer.
    const std::string shown = right_answer_line(*game->level_manager.get_current_trial());
    const TextSize text = game->ui_renderer->font_medium.size(shown);
    const Rect box =
        Rect::centered_at({SCREEN_WIDTH / 2, 16 + 96 / 2}, text.w, text.h).inflate(36, 20);
    SDL_Surface* s = game->screen;
    EXPECT_EQ(pixel(s, box.x + 1, box.centery()), COLORS.ERROR);
    EXPECT_EQ(pixel(s, box.right() - 2, box.centery()), COLORS.ERROR);
    EXPECT_EQ(pixel(s, box.x + 4, box.centery()), COLORS.WHITE);
    // Beside the box, the top bar it lies on.
    EXPECT_EQ(pixel(s, box.x - 2, box.centery()), COLORS.WHITE);
    // During the feedback the focus ring stays on the focused button.
    const Rect focused = game->option_rects[static_cast<std::size_t>(game->keyboard_focus_index)];
    EXPECT_EQ(pixel(s, focused.x - 4, focused.centery()), COLORS.ACCENT);
}

TEST_F(PlayScreen, TheDesktopBuildRecordsNoContentBlocks) {
    key(SDLK_SPACE);
    frame();
    EXPECT_TRUE(game->_web_content_blocks.empty());
}

TEST_F(PlayScreen, TheBrowserBuildRecordsTheQuestionAndFourLabels) {
    game->web_platform = true;
    key(SDLK_SPACE);
    frame();
    const auto blocks = game->_build_web_content_blocks();
    ASSERT_EQ(blocks.size(), 5u);
    const Trial* trial = game->level_manager.get_current_trial();
    const auto& question = blocks[0].fields;
    ASSERT_EQ(question.size(), 11u);
    const std::vector<std::string> keys{"x",        "y",        "w",          "h",
                                        "text",     "fontSize", "fontWeight", "color",
                                        "paddingX", "paddingY", "lineHeight"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(question[i].first, keys[i]);
    }
    EXPECT_EQ(std::get<long long>(question[0].second), game->prompt_rect.x);
    EXPECT_EQ(std::get<std::string>(question[4].second), trial->prompt);
    EXPECT_EQ(std::get<std::string>(question[7].second), "#30323e");
    EXPECT_EQ(std::get<long long>(question[8].second), 16);
    EXPECT_DOUBLE_EQ(std::get<double>(question[10].second), 1.25);
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& label = blocks[i + 1].fields;
        EXPECT_EQ(std::get<std::string>(label[4].second), trial->options[i]);
        EXPECT_EQ(std::get<long long>(label[5].second), FONT_SIZE_MEDIUM);
        EXPECT_EQ(std::get<long long>(label[8].second), 14);
        EXPECT_DOUBLE_EQ(std::get<double>(label[10].second), 1.15);
    }
    // The next frame rebuilds the same list, and an earlier copy is not affected by it.
    frame();
    EXPECT_EQ(game->_build_web_content_blocks(), blocks);
    game->_reset_web_content_blocks();
    EXPECT_EQ(blocks.size(), 5u);
}

TEST_F(PlayScreen, TheBrowserFeedbackLastsOneSecond) {
    game->web_platform = true;
    key(SDLK_SPACE);
    frame();
    key(SDLK_SPACE);
    frame();
    EXPECT_EQ(game->feedback_timer, FPS - 1);
}

TEST(CssColor, WritesLowerCaseHexAndPassesOtherValues) {
    EXPECT_EQ(std::get<std::string>(_css_color(COLORS.BLACK)), "#30323e");
    EXPECT_EQ(std::get<std::string>(_css_color(Color{255, 0, 10})), "#ff000a");
    EXPECT_EQ(std::get<std::string>(_css_color(std::string("red"))), "red");
    EXPECT_EQ(std::get<long long>(_css_color(7LL)), 7);
}

}  // namespace
}  // namespace salim::testing
