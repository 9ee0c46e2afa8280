// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser's font (platform/font.h): measures from the table of the game's font, and draws
// nothing, since the page shows every text.
#include "platform/font.h"

namespace salim {

Font::Font(int pixel_size) : metrics_(game_font_metrics(), pixel_size), pixel_size_(pixel_size) {}

int Font::height() const {
    return metrics_.height();
}

int Font::line_skip() const {
    return metrics_.line_skip();
}

TextSize Font::size(std::string_view text) const {
    return metrics_.size(text);
}

SDL_Surface* Font::render(std::string_view /*text*/, Color /*color*/) const {
    return nullptr;
}

SDL_Surface* Font::render_over(std::string_view /*text*/, Color /*color*/, Color /*backdrop*/,
                               std::uint32_t /*screen_format*/) const {
    return nullptr;
}

}  // namespace salim
