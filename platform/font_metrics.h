// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace salim {

struct TextSize {
    int w = 0;
    int h = 0;
};

// One glyph of the game's font in font units, as the font file has it before scaling and
// hinting: its advance and the box of its outline's points.
struct GlyphUnits {
    char32_t code = 0;  // 0 for the missing glyph and for ligatures
    std::int16_t advance = 0;
    std::int16_t x_min = 0;
    std::int16_t x_max = 0;
    std::int16_t y_min = 0;
    std::int16_t y_max = 0;
};

// A run of characters that the font's default features draw as one glyph ("fi").
struct LigatureUnits {
    std::u32string_view characters;
    std::uint16_t glyph = 0;
};

// A character that the font draws as another glyph between certain neighbours: a space
// between two Hangul syllables is wider than other spaces.
struct ContextUnits {
    std::uint16_t glyph = 0;
    std::uint16_t replacement = 0;
    std::span<const std::uint16_t> before;  // the glyphs on its left that bring it about, sorted
    std::span<const std::uint16_t> after;   // and on its right
};

// The change of the first glyph's advance when the second follows it, in font units.
struct KerningUnits {
    std::uint16_t first = 0;
    std::uint16_t second = 0;
    std::int16_t value = 0;
};

// What measuring a text needs of the font, without the font: made when the game is built
// (tools/font_metrics) from the browser's cut of the font.
struct FontMetricsTable {
    int units_per_em = 0;
    int ascender = 0;
    int descender = 0;
    int line_height = 0;
    // The missing glyph first, then the ligatures' glyphs and the contextual replacements,
    // then one glyph per character from first_character on, by code.
    std::span<const GlyphUnits> glyphs;
    std::size_t first_character = 0;
    // Longer runs before their beginnings.
    std::span<const LigatureUnits> ligatures;
    std::span<const ContextUnits> contexts;
    // By first glyph, then second.
    std::span<const KerningUnits> kerning;
};

// The table of the game's font (generated).
const FontMetricsTable& game_font_metrics();

// A text's size in pixels at one pixel size, exactly as SDL_ttf (2.20, shaping with HarfBuzz,
// normal hinting) gives it for the font the table was made from: HarfBuzz's advances, hinted
// to whole pixels, with the ligatures and contextual replacements of its default features and
// the kerning pairs added, and the box that holds every glyph's image,
// whose edges FreeType puts on the pixels outside the scaled outline. The browser draws no
// text, so it measures with this instead of carrying the font engine.
class FontMetrics {
  public:
    FontMetrics(const FontMetricsTable& table, int pixel_size);

    int ascent() const { return ascent_; }
    int height() const { return height_; }
    int line_skip() const { return line_skip_; }

    // The empty text is zero wide and the font's height high.
    TextSize size(std::string_view utf8) const;

  private:
    struct PixelBox {
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
    };

    std::size_t glyph_of(char32_t code) const;
    long advance_26_6(std::size_t glyph) const;
    long kerning_26_6(std::size_t first, std::size_t second) const;
    PixelBox box_of(std::size_t glyph) const;

    const FontMetricsTable* table_;
    long scale_ = 0;                 // FreeType's 16.16 scale of font units to 26.6 pixels
    std::int64_t layout_scale_ = 0;  // HarfBuzz's scale of layout values to 26.6 pixels
    int ascent_ = 0;
    int height_ = 0;
    int line_skip_ = 0;
};

}  // namespace salim
