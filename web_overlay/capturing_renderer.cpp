// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web_overlay/capturing_renderer.h"

#include <utility>

#include "web_overlay/review_dialog.h"

namespace salim {

CapturingRenderer::CapturingRenderer(SDL_Surface* surface, const LanguageManager& language_manager,
                                     std::shared_ptr<WebDomOverlay> overlay)
    : UIRenderer(surface, language_manager), overlay_(std::move(overlay)) {}

void CapturingRenderer::draw_menu() {
    // The page shows its own title menu whenever the payload says so.
}

void CapturingRenderer::draw_top_bar(const std::vector<std::string>& left_lines,
                                     const std::optional<std::string>& center_line,
                                     const std::optional<std::vector<std::string>>& right_lines) {
    capture().hud =
        OverlayHud{_safe_lines(left_lines), _safe_text(center_line), _safe_lines(right_lines)};
}

void CapturingRenderer::draw_feedback(const std::string& text, Color /*color*/) {
    // The page styles the message itself, so the colour is not passed on.
    capture().toast = _safe_text(text);
}

void CapturingRenderer::draw_level_complete(const std::vector<std::string>& summary_lines,
                                            bool /*is_last_level*/) {
    capture().modal = _capture_level_complete(summary_lines);
}

void CapturingRenderer::draw_game_complete(const std::vector<std::string>& summary_lines) {
    capture().modal = _capture_game_complete(summary_lines);
}

void CapturingRenderer::draw_license(int /*scroll_offset*/) {
    // The guide text is not sent; the page's dialog only leads back to the menu.
    capture().modal = _capture_license();
}

void CapturingRenderer::draw_review(const ReviewView& view) {
    capture().modal = _capture_review(view);
}

}  // namespace salim
