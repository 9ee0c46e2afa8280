// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/window_fit.h"
#include "tests/engine/game_harness.h"

namespace salim::testing {
namespace {

Color pixel(const SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + x * surface->format->BytesPerPixel, sizeof(value));
    Color c;
    SDL_GetRGB(value, surface->format, &c.r, &c.g, &c.b);
    return c;
}

SurfacePtr copy_of(SDL_Surface* surface) {
    return SurfacePtr(SDL_ConvertSurface(surface, surface->format, 0));
}

// The same colour, but for the inside of a text's strokes: the font at the window's scale is
// hinted and placed anew, so its stems may fall a pixel or two aside of the picture's enlarged.
bool alike(Color shown, Color drawn) {
    const bool ink = drawn.r < 128 && drawn.g < 128 && drawn.b < 128;
    return ink || shown == drawn;
}

// The play screen of a game, first at its start-up size and then in a window of another size.
class WindowScale : public GameHarness {
  protected:
    void start_playing() {
        key(SDLK_SPACE);
        frame();
        wait_ms(DOUBLE_CLICK_MS);
        ASSERT_EQ(game->state, GameState::PLAYING);
    }

    void resize(int w, int h) {
        SDL_SetWindowSize(game->window.get(), w, h);
        frame();
        ASSERT_EQ(game->screen->w, w);
        ASSERT_EQ(game->screen->h, h);
    }

    WindowFit fit() const {
        return fit_picture(SCREEN_WIDTH, SCREEN_HEIGHT, game->screen->w, game->screen->h);
    }

    // A picture pixel whose neighbours four pixels above and below and twelve to the sides all
    // share its colour: what is drawn there does not depend on where a scaled edge falls, nor
    // on a long line of text at the window's scale coming out a little wider or narrower than
    // the picture's line enlarged (the font's hinted widths do not scale exactly).
    static bool plain_around(const SDL_Surface* picture, int x, int y) {
        const Color c = pixel(picture, x, y);
        for (int dy = -4; dy <= 4; ++dy) {
            for (int dx = -12; dx <= 12; ++dx) {
                if (!(pixel(picture, x + dx, y + dy) == c)) {
                    return false;
                }
            }
        }
        return true;
    }
};

TEST_F(WindowScale, ThePictureFillsTheWindowBetweenEvenBarsInTheBackgroundColour) {
    start_playing();
    const SurfacePtr picture = copy_of(game->screen);
    for (const ScreenSize window : {ScreenSize{3840, 2160}, ScreenSize{2000, 1300},
                                    ScreenSize{1187, 720}, ScreenSize{1440, 1200}}) {
        resize(window.width, window.height);
        // Whatever the window held before is painted over, every pixel of it.
        const Color stale{255, 0, 255};
        SDL_FillRect(game->screen, nullptr, SDL_MapRGB(game->screen->format, 255, 0, 255));
        game->shown_frame.reset();
        frame();
        int unpainted = 0;
        for (int y = 0; y < window.height; ++y) {
            for (int x = 0; x < window.width; ++x) {
                unpainted += pixel(game->screen, x, y) == stale ? 1 : 0;
            }
        }
        EXPECT_EQ(unpainted, 0) << window.width << "x" << window.height;
        const WindowFit f = fit();
        // The bars: the same on both sides, and nothing but the background.
        EXPECT_LE(std::abs((f.shown.x) - (window.width - f.shown.right())), 1) << window.width;
        EXPECT_LE(std::abs((f.shown.y) - (window.height - f.shown.bottom())), 1) << window.height;
        int bar_faults = 0;
        for (int y = 0; y < window.height; y += 5) {
            for (int x = 0; x < window.width; x += 5) {
                if (!f.shown.collidepoint({x, y}) &&
                    !(pixel(game->screen, x, y) == COLORS.BACKGROUND)) {
                    ++bar_faults;
                }
            }
        }
        EXPECT_EQ(bar_faults, 0) << window.width << "x" << window.height;
        // Every plain place of the picture shows its colour where it lands in the window.
        int checked = 0;
        int wrong = 0;
        for (int y = 4; y < SCREEN_HEIGHT - 4; y += 7) {
            for (int x = 12; x < SCREEN_WIDTH - 12; x += 7) {
                if (!plain_around(picture.get(), x, y)) {
                    continue;
                }
                const Rect on_window = to_window(f, Rect{x, y, 1, 1});
                ++checked;
                if (!alike(pixel(game->screen, on_window.x, on_window.y),
                           pixel(picture.get(), x, y))) {
                    ++wrong;
                }
            }
        }
        EXPECT_GT(checked, 10000);
        EXPECT_EQ(wrong, 0) << window.width << "x" << window.height;
    }
}

struct ScreenCase {
    const char* what;
    void (*prepare)(Game&);
};

// Every screen, in a window of a fractional scale: all of it painted, the bars plain, and each
// plain place of the picture in its colour where it lands (the harness's frame audit holds the
// display against a fresh painting at that scale besides).
TEST_F(WindowScale, EveryScreenIsPaintedWholeAtTheWindowsScale) {
    const std::vector<ScreenCase> screens = {
        {"title", [](Game&) {}},
        {"play", [](Game& g) { g._start_new_game(); }},
        {"feedback after a wrong answer",
         [](Game& g) {
             g._start_new_game();
             g._handle_choice((g.level_manager.get_current_trial()->correct_index + 1) % 4);
         }},
        {"level complete",
         [](Game& g) {
             g._start_new_game();
             g.summary_lines = {"이번 단계 점수 3 / 4"};
             g.state = GameState::LEVEL_COMPLETE;
         }},
        {"review of a wrong answer",
         [](Game& g) {
             g._start_new_game();
             g._handle_choice((g.level_manager.get_current_trial()->correct_index + 1) % 4);
             g.state = GameState::LEVEL_COMPLETE;
             g.mistake_review.open(MistakeReview::Scope::LEVEL);
         }},
        {"game complete",
         [](Game& g) {
             g.total_score = 80;
             g.total_trials = 80;
             g.state = GameState::GAME_COMPLETE;
         }},
        {"guide", [](Game& g) { g.state = GameState::LICENSE; }},
    };
    for (const ScreenCase& screen : screens) {
        SCOPED_TRACE(screen.what);
        resize(SCREEN_WIDTH, SCREEN_HEIGHT);
        screen.prepare(*game);
        frame();
        const SurfacePtr picture = copy_of(game->screen);
        resize(2000, 1300);
        SDL_FillRect(game->screen, nullptr, SDL_MapRGB(game->screen->format, 255, 0, 255));
        game->shown_frame.reset();
        frame();
        const WindowFit f = fit();
        int unpainted = 0;
        for (int y = 0; y < 1300; ++y) {
            for (int x = 0; x < 2000; ++x) {
                unpainted += pixel(game->screen, x, y) == Color{255, 0, 255} ? 1 : 0;
            }
        }
        EXPECT_EQ(unpainted, 0);
        int wrong = 0;
        for (int y = 4; y < SCREEN_HEIGHT - 4; y += 5) {
            for (int x = 12; x < SCREEN_WIDTH - 12; x += 5) {
                if (plain_around(picture.get(), x, y)) {
                    const Rect at = to_window(f, Rect{x, y, 1, 1});
                    wrong +=
                        alike(pixel(game->screen, at.x, at.y), pixel(picture.get(), x, y)) ? 0 : 1;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
        game->_finish_session("stopped");
        game->mistake_review.close();
        game->state = GameState::MENU;
    }
}

// The share of a text's pixels that are neither its ink nor its ground: antialiased edges.
// Text drawn at twice the size has twice the outline around four times the ink, so the share
// halves; an image of the text enlarged has edges twice as wide and keeps it.
double edge_share(const SDL_Surface* surface, Rect area) {
    int ink = 0;
    int edge = 0;
    for (int y = area.y; y < area.bottom(); ++y) {
        for (int x = area.x; x < area.right(); ++x) {
            const Color c = pixel(surface, x, y);
            if (c == COLORS.WHITE) {
                continue;
            }
            if (c == COLORS.BLACK) {
                ++ink;
            } else {
                ++edge;
            }
        }
    }
    return ink == 0 ? 1.0 : static_cast<double>(edge) / static_cast<double>(ink);
}

TEST_F(WindowScale, TextIsDrawnAtTheWindowsScaleNotEnlarged) {
    start_playing();
    const Rect prompt = game->prompt_rect;
    const double at_start = edge_share(game->screen, prompt);
    resize(SCREEN_WIDTH * 2, SCREEN_HEIGHT * 2);
    const double at_twice = edge_share(game->screen, to_window(fit(), prompt));
    EXPECT_GT(at_start, 0.0);
    EXPECT_LT(at_twice, at_start * 0.75) << "start " << at_start << ", twice " << at_twice;
}

TEST_F(WindowScale, APressChoosesWhatIsDrawnUnderItAndABarHitsNothing) {
    start_playing();
    resize(3840, 2160);
    const WindowFit f = fit();
    const int wanted = correct_index();
    const Rect button = game->option_rects[static_cast<std::size_t>(wanted)];
    // The bar beside the answers, and the window pixel that is the button's place unscaled.
    click({f.shown.x / 2, to_window(f, button.center()).y});
    click(button.center());
    frame();
    EXPECT_EQ(game->state, GameState::PLAYING);
    EXPECT_EQ(game->total_trials, 0);
    click(to_window(f, button.center()));
    frame();
    EXPECT_EQ(game->state, GameState::FEEDBACK);
    EXPECT_EQ(game->total_score, 1);
    // The feedback runs out and the next question comes, every frame presented in part and
    // held against a fresh painting by the harness.
    while (game->state == GameState::FEEDBACK) {
        frame();
    }
    EXPECT_EQ(game->level_manager.get_level_info().question, 2);
}

TEST_F(WindowScale, ATouchIsReadThroughTheScaleToo) {
    start_playing();
    resize(3840, 2160);
    const Point at = to_window(fit(), game->option_rects[0].center());
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.x = static_cast<float>(at.x) / 3840.0F;
    touch.tfinger.y = static_cast<float>(at.y) / 2160.0F;
    push(touch);
    frame();
    EXPECT_EQ(game->state, GameState::FEEDBACK);
    EXPECT_EQ(game->total_trials, 1);
}

TEST_F(WindowScale, F11TurnsFullScreenOnAndOffAndIsNoAnswer) {
    start_playing();
    key(SDLK_F11);
    frame();
    EXPECT_NE(SDL_GetWindowFlags(game->window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0U);
    key(SDLK_F11);
    frame();
    EXPECT_EQ(SDL_GetWindowFlags(game->window.get()) & SDL_WINDOW_FULLSCREEN, 0U);
    EXPECT_EQ(game->state, GameState::PLAYING);
    EXPECT_EQ(game->total_trials, 0);
}

}  // namespace
}  // namespace salim::testing
