// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/font_metrics.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace salim {

namespace {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// FreeType's fixed-point product and quotient (16.16), rounding as FreeType does, so that the
// scaled values are FreeType's to the last bit.
long mul_fix(long a, long b) {
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    return static_cast<long>((product + 0x8000 - (product < 0 ? 1 : 0)) >> 16);
}

long div_fix(long a, long b) {
    const bool negative = (a < 0) != (b < 0);
    const std::int64_t magnitude_a = a < 0 ? -static_cast<std::int64_t>(a) : a;
    const std::int64_t magnitude_b = b < 0 ? -static_cast<std::int64_t>(b) : b;
    const std::int64_t quotient = ((magnitude_a << 16) + (magnitude_b >> 1)) / magnitude_b;
    return static_cast<long>(negative ? -quotient : quotient);
}

// Whole pixels of a 26.6 value, as SDL_ttf's FT_FLOOR and FT_CEIL take them.
int floor_pixels(long value) {
    return static_cast<int>((value & -64) / 64);
}
int ceil_pixels(long value) {
    return static_cast<int>(((value + 63) & -64) / 64);
}
long round_26_6(long value) {
    return (value + 32) & -64;
}

// The code points of a UTF-8 text; a broken sequence counts as one replacement character per
// byte, as HarfBuzz reads it.
std::vector<char32_t> code_points(std::string_view text) {
    std::vector<char32_t> codes;
    codes.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            length = 2;
            code = lead & 0x1FU;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3;
            code = lead & 0x0FU;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            length = 4;
            code = lead & 0x07U;
        }
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0U) == 0x80U;
            code = (code << 6) | (next & 0x3FU);
        }
        // Overlong forms, surrogates and values beyond Unicode are broken sequences too.
        static constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid &&
            (code < SMALLEST[length] || (code >= 0xD800 && code < 0xE000) || code > 0x10FFFF)) {
            valid = false;
        }
        if (!valid) {
            codes.push_back(REPLACEMENT_CHARACTER);
            ++i;
            continue;
        }
        codes.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return codes;
}

}  // namespace

FontMetrics::FontMetrics(const FontMetricsTable& table, int pixel_size) : table_(&table) {
    // FT_Set_Char_Size at 72 dots per inch, and the scale that HarfBuzz takes from it.
    scale_ = div_fix(static_cast<long>(pixel_size) * 64, table.units_per_em);
    const auto upem = static_cast<std::uint64_t>(table.units_per_em);
    const auto layout_pixels =
        static_cast<std::int64_t>((static_cast<std::uint64_t>(scale_) * upem + (1U << 15)) >> 16);
    layout_scale_ = (layout_pixels << 16) / table.units_per_em;
    ascent_ = ceil_pixels(mul_fix(table.ascender, scale_));
    height_ = ceil_pixels(mul_fix(table.ascender - table.descender, scale_));
    line_skip_ = ceil_pixels(mul_fix(table.line_height, scale_));
}

std::size_t FontMetrics::glyph_of(char32_t code) const {
    const auto characters = table_->glyphs.subspan(table_->first_character);
    const auto found = std::lower_bound(
        characters.begin(), characters.end(), code,
        [](const GlyphUnits& glyph, char32_t wanted) { return glyph.code < wanted; });
    if (found == characters.end() || found->code != code) {
        return 0;
    }
    return table_->first_character + static_cast<std::size_t>(found - characters.begin());
}

long FontMetrics::advance_26_6(std::size_t glyph) const {
    // Hinting puts the advance on whole pixels.
    return round_26_6(mul_fix(table_->glyphs[glyph].advance, scale_));
}

long FontMetrics::kerning_26_6(std::size_t first, std::size_t second) const {
    const KerningUnits wanted{static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(second),
                              0};
    const auto by_pair = [](const KerningUnits& a, const KerningUnits& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    };
    const auto found =
        std::lower_bound(table_->kerning.begin(), table_->kerning.end(), wanted, by_pair);
    if (found == table_->kerning.end() || found->first != first || found->second != second) {
        return 0;
    }
    return static_cast<long>((found->value * layout_scale_ + (1 << 15)) >> 16);
}

FontMetrics::PixelBox FontMetrics::box_of(std::size_t glyph) const {
    const GlyphUnits& units = table_->glyphs[glyph];
    return {floor_pixels(mul_fix(units.x_min, scale_)), ceil_pixels(mul_fix(units.x_max, scale_)),
            ceil_pixels(mul_fix(units.y_max, scale_)), floor_pixels(mul_fix(units.y_min, scale_))};
}

TextSize FontMetrics::size(std::string_view utf8) const {
    if (utf8.empty()) {
        return {0, height_};
    }
    const std::vector<char32_t> codes = code_points(utf8);
    std::vector<std::size_t> glyphs;
    glyphs.reserve(codes.size());
    for (std::size_t i = 0; i < codes.size();) {
        const std::u32string_view rest(codes.data() + i, codes.size() - i);
        const auto ligature = std::find_if(
            table_->ligatures.begin(), table_->ligatures.end(),
            [&](const LigatureUnits& run) { return rest.starts_with(run.characters); });
        if (ligature != table_->ligatures.end()) {
            glyphs.push_back(ligature->glyph);
            i += ligature->characters.size();
        } else {
            glyphs.push_back(glyph_of(codes[i]));
            ++i;
        }
    }

    // The replacements look at the glyphs as the characters and ligatures gave them.
    std::vector<std::size_t> shown = glyphs;
    for (std::size_t i = 1; i + 1 < glyphs.size(); ++i) {
        for (const ContextUnits& context : table_->contexts) {
            if (context.glyph == glyphs[i] &&
                std::binary_search(context.before.begin(), context.before.end(), glyphs[i - 1]) &&
                std::binary_search(context.after.begin(), context.after.end(), glyphs[i + 1])) {
                shown[i] = context.replacement;
            }
        }
    }
    glyphs = std::move(shown);

    // SDL_ttf's bounding box: the pen runs on in 26.6 and each glyph's image sits at the whole
    // pixel below its pen position; the box holds the images and the pen's last position.
    long pen = 0;
    int min_x = 0;
    int max_x = 0;
    int min_y = 0;
    int max_y = height_;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const PixelBox box = box_of(glyphs[i]);
        const int left = floor_pixels(pen) + box.left;
        min_x = std::min(min_x, left);
        max_x = std::max(max_x, left + (box.right - box.left));
        min_y = std::min(min_y, ascent_ - box.top);
        max_y = std::max(max_y, ascent_ - box.bottom);
        pen += advance_26_6(glyphs[i]);
        if (i + 1 < glyphs.size()) {
            pen += kerning_26_6(glyphs[i], glyphs[i + 1]);
        }
    }
    max_x = std::max(max_x, floor_pixels(pen));
    return {max_x - min_x, max_y - min_y};
}

}  // namespace salim
