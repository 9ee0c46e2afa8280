// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/color.h"
#include "common/rect.h"
#include "content/review_texts.h"
#include "platform/font.h"
#include "presentation/feedback_view.h"
#include "presentation/players_view.h"

struct SDL_Surface;

namespace salim {

class LanguageManager;

// Draws every screen of the game but the body of the play screen: the title screen, the play
// screen's top bar, the feedback message, the level-complete and game-complete overlays and
// the scrolling guide. It never clears the screen and keeps nothing between frames. The six
// drawing operations are virtual so that the browser build can put a renderer in its place that
// records what would be shown for the page instead of painting it.
class UIRenderer {
  public:
    // Keeps the screen and the texts, and opens the three fonts, large first.
    UIRenderer(SDL_Surface* screen, const LanguageManager& language_manager);
    virtual ~UIRenderer() = default;
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    // The title screen: title, subtitle, start prompt, controls line and guide hint.
    virtual void draw_menu();

    // The play screen's top bar: a white rounded bar with lines on the left, an optional centre
    // line and optional lines on the right. An empty centre line or right list draws nothing.
    virtual void draw_top_bar(const std::vector<std::string>& left_lines,
                              const std::optional<std::string>& center_line,
                              const std::optional<std::vector<std::string>>& right_lines);

    // The feedback message over the top bar's centre line, clear of the answers, on a white box
    // outlined in its colour. After a wrong answer the box names the right answer instead
    // (feedback_extra), with the 다음 문제 button beside it while the message waits.
    virtual void draw_feedback(const std::string& text, Color color);

    // The level-complete overlay; the hint leads to the next level, or back to the title
    // screen after the last level.
    virtual void draw_level_complete(const std::vector<std::string>& summary_lines,
                                     bool is_last_level);

    // The game-complete overlay with the total-score lines.
    virtual void draw_game_complete(const std::vector<std::string>& summary_lines);

    // The guide screen, its text scrolled up by scroll_offset lines.
    virtual void draw_license(int scroll_offset = 0);

    // The review of one wrong answer, over the level-complete or game-complete screen: the
    // month's ledger and question as they were shown, the player's answer, the right answer
    // and why it is right, with the keys that move through the review.
    virtual void draw_review(const ReviewView& view);

    // The desktop's question of who plays, and the caregiver's screen of the players.
    virtual void draw_player_chooser(const PlayerChooserView& view);
    virtual void draw_players_manage(const PlayersManageView& view);

    // Blends the complete screens' translucent white over the whole screen.
    void blend_overlay(std::uint8_t opacity);

    // The distance between two guide lines, which is also one step of the scroll.
    int guide_line_step() const;

    // The lines that Page Up and Page Down scroll the guide by: what the visible band holds,
    // less one line that stays in view for the reader's bearings (never less than one).
    int guide_page_lines() const;

    // The screen areas that draw_top_bar and draw_feedback paint, so that the engine can present
    // just them when nothing else changed. Empty for a renderer that paints nothing there.
    virtual Rect top_bar_area() const;
    virtual Rect feedback_area(const std::string& text, Color color,
                               const FeedbackExtra& extra = {}) const;

    // Set by the engine, instead of filling the screen, when the whole screen under the next
    // complete-screen overlay is to be a plain fill of this colour. The overlay's blend over it
    // gives one plain colour, so the overlay paints the screen with that in one fill: the same
    // pixels for a fifth of the cost. The overlay clears it; a renderer that paints no overlay
    // leaves it set, and the engine then fills the screen with the plain colour itself.
    std::optional<Color> plain_backdrop;

    // Set by the engine before each frame is drawn: the level (from 1) the title offers to go on
    // from (0: none), and how many wrong answers the complete screen offers to review. The
    // title and complete screens name the keys for them.
    int continue_offer = 0;
    // Set by the engine before the message is drawn.
    FeedbackExtra feedback_extra;
    int review_offer = 0;
    // Set by the engine on the desktop with two players or more: whose game the title starts,
    // shown with the keys that change the player and manage the players. Empty: not shown.
    std::string title_player;
    // Set by the engine on the desktop: the title names the key of 틀려도 바로 넘어가기 and
    // whether it is on.
    bool quick_after_wrong = false;
    bool quick_after_wrong_offered = false;
    // Set by the engine on the desktop: the line of the days trained this week against the
    // player's goal, with the key W that changes the goal. Empty: not shown.
    std::string week_line;

    SDL_Surface* screen;
    const LanguageManager& lang;
    Font font_large;
    Font font_medium;
    Font font_small;

  private:
    // The line under a complete screen's hint that names the key of the review, when it has one.
    void draw_review_offer(int y);
    // The review's text fitted to the screen: fonts of other sizes than the three, opened once.
    const Font& review_font(int size);
    std::map<int, Font> review_fonts_;
};

}  // namespace salim
