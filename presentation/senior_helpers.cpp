// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "presentation/senior_helpers.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/font.h"
#include "presentation/rounded_rect.h"
#include "presentation/text_placement.h"

namespace salim {

namespace {

constexpr int BUTTON_MARGIN_X = 28;
constexpr int BUTTON_MARGIN_Y = 12;

// The UTF-8 encodings of the Unicode space characters other than the ASCII ones: next line
// (NEL), no-break space, ogham space mark, the typographic spaces U+2000 to U+200A, line and
// paragraph separators, narrow no-break space, medium mathematical space and the ideographic
// space.
constexpr std::string_view UNICODE_SPACES[] = {
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
    "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
    "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
    "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80",
};

// The number of bytes of the white-space character that starts at pos, or 0 when none does.
// Matching whole byte sequences keeps invalid UTF-8 harmless: a stray byte never matches and
// so stays part of its word. Line feeds never reach here; they split paragraphs.
std::size_t space_length(std::string_view text, std::size_t pos) {
    switch (text[pos]) {
        case ' ':
        case '\t':
        case '\r':
        case '\v':
        case '\f':
            return 1;
        default:
            break;
    }
    const std::string_view rest = text.substr(pos);
    for (std::string_view space : UNICODE_SPACES) {
        if (rest.starts_with(space)) {
            return space.size();
        }
    }
    return 0;
}

std::vector<std::string_view> split_words(std::string_view paragraph) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < paragraph.size()) {
        if (const std::size_t skip = space_length(paragraph, pos); skip > 0) {
            pos += skip;
            continue;
        }
        const std::size_t start = pos;
        while (pos < paragraph.size() && space_length(paragraph, pos) == 0) {
            ++pos;
        }
        words.push_back(paragraph.substr(start, pos - start));
    }
    return words;
}

void wrap_paragraph(std::string_view paragraph, const TextMeasure& font, int max_width,
                    std::vector<std::string>& lines) {
    const std::vector<std::string_view> words = split_words(paragraph);
    if (words.empty()) {
        lines.emplace_back();
        return;
    }
    // A line's first word is never measured: a word that does not fit anywhere still gets a
    // line of its own instead of being broken.
    std::string current(words.front());
    for (std::size_t i = 1; i < words.size(); ++i) {
        std::string candidate = current;
        candidate += ' ';
        candidate += words[i];
        if (font.text_width(candidate) <= max_width) {
            current = std::move(candidate);
        } else {
            lines.push_back(std::move(current));
            current = std::string(words[i]);
        }
    }
    lines.push_back(std::move(current));
}

}  // namespace

void draw_panel(SDL_Surface* screen, Rect rect, Color fill_color, Color border_color, int radius,
                int border_width) {
    fill_rounded_rect(screen, rect, fill_color, radius);
    outline_rounded_rect(screen, rect, border_color, radius, border_width);
}

void draw_button(SDL_Surface* screen, Rect rect, std::string_view label, const Font& font,
                 Color fill_color, Color border_color, Color text_color) {
    draw_panel(screen, rect, fill_color, border_color, BUTTON_RADIUS, BUTTON_BORDER);
    Backdrop over = panel_backdrop(rect, fill_color, BUTTON_RADIUS, BUTTON_BORDER);
    const int inner_width = rect.w - BUTTON_MARGIN_X;
    if (font.size(label).w <= inner_width) {
        draw_text(screen, font, label, text_color, rect.center(), TextAnchor::CENTER, &over);
        return;
    }
    std::vector<std::string> lines = wrap_text(label, font, inner_width);
    const int line_height = std::max(1, font.line_skip());
    const int limit = std::max(1, (rect.h - BUTTON_MARGIN_Y) / line_height);
    if (lines.size() > static_cast<std::size_t>(limit)) {
        lines.resize(static_cast<std::size_t>(limit));
    }
    const int block_height = static_cast<int>(lines.size()) * line_height;
    int y = rect.centery() - floor_half(block_height);
    for (const std::string& line : lines) {
        draw_text(screen, font, line, text_color, {rect.centerx(), y + floor_half(line_height)},
                  TextAnchor::CENTER, &over);
        y += line_height;
    }
}

std::vector<std::string> wrap_text(std::string_view text, const TextMeasure& font, int max_width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            wrap_paragraph(text.substr(start), font, max_width, lines);
            return lines;
        }
        wrap_paragraph(text.substr(start, end - start), font, max_width, lines);
        start = end + 1;
    }
}

void draw_wrapped_text(SDL_Surface* screen, std::string_view text, const Font& font, Color color,
                       Rect rect, int line_gap, std::string_view align, Backdrop* over) {
    const std::vector<std::string> lines = wrap_text(text, font, rect.w);
    const int line_step = font.line_skip() + line_gap;
    const int block_height = static_cast<int>(lines.size()) * line_step - line_gap;
    int y = rect.y + std::max(0, floor_half(rect.h - block_height));
    const bool left = align == "left";
    for (const std::string& line : lines) {
        if (left) {
            draw_text(screen, font, line, color, {rect.x, y}, TextAnchor::TOPLEFT, over);
        } else {
            // The centre anchor sits half the image's height below y, which puts its top at y.
            const int image_height = font.size(line).h;
            draw_text(screen, font, line, color, {rect.centerx(), y + floor_half(image_height)},
                      TextAnchor::CENTER, over);
        }
        y += line_step;
    }
}

}  // namespace salim
