// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "presentation/ui.h"
#include "web_overlay/overlay_state.h"

namespace salim {

// The renderer of the browser build: its six drawing operations paint nothing and record what
// they would have shown in the overlay's capture, for the page to show instead. It still opens
// the renderer's fonts, because the play screen borrows the medium one for its buttons.
class CapturingRenderer : public UIRenderer {
  public:
    CapturingRenderer(SDL_Surface* surface, const LanguageManager& language_manager,
                      std::shared_ptr<WebDomOverlay> overlay);

    void draw_menu() override;
    void draw_top_bar(const std::vector<std::string>& left_lines,
                      const std::optional<std::string>& center_line,
                      const std::optional<std::vector<std::string>>& right_lines) override;
    void draw_feedback(const std::string& text, Color color) override;
    void draw_level_complete(const std::vector<std::string>& summary_lines,
                             bool is_last_level) override;
    void draw_game_complete(const std::vector<std::string>& summary_lines) override;
    void draw_license(int scroll_offset = 0) override;
    void draw_review(const ReviewView& view) override;

    // The overlay whose capture this renderer fills.
    const std::shared_ptr<WebDomOverlay>& overlay() const { return overlay_; }

  private:
    OverlayCapture& capture() { return overlay_->_zunto_overlay_capture; }

    std::shared_ptr<WebDomOverlay> overlay_;
};

}  // namespace salim
