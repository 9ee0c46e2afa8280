// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the table from which the browser build measures texts (platform/font_metrics.h) as a
// C++ source file: every character of a font with its glyph's advance and outline box in font
// units, the ligatures that HarfBuzz's default features make of them, and the kerning pairs.
// Run on the build machine, with FreeType reading the font and HarfBuzz shaping it unscaled.
//
// Usage: make_font_metrics FONT.ttf OUTPUT.cpp
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Glyph {
    char32_t code = 0;
    std::u32string ligature;
    unsigned index = 0;
    long advance = 0;
    long x_min = 0;
    long x_max = 0;
    long y_min = 0;
    long y_max = 0;
};

// Ligatures are looked for up to this many characters; the font's longest is three ("ffi").
constexpr std::size_t LONGEST_LIGATURE = 4;

struct Shaped {
    std::vector<unsigned> glyphs;
    std::vector<long> advances;
    bool moved = false;  // a glyph is offset, or a later glyph's advance changed
};

class Font {
  public:
    explicit Font(const char* path) {
        if (FT_Init_FreeType(&library_) != 0 || FT_New_Face(library_, path, 0, &face_) != 0) {
            throw std::runtime_error(std::string("cannot open the font ") + path);
        }
        // HarfBuzz reads the font itself, unscaled: every position comes out in font units.
        hb_blob_t* const blob = hb_blob_create_from_file(path);
        hb_face_t* const face = hb_face_create(blob, 0);
        shaper_ = hb_font_create(face);
        hb_face_destroy(face);
        hb_blob_destroy(blob);
        hb_font_set_scale(shaper_, face_->units_per_EM, face_->units_per_EM);
    }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font() {
        hb_font_destroy(shaper_);
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }

    FT_Face face() const { return face_; }

    Glyph glyph(unsigned index) const {
        if (FT_Load_Glyph(face_, index, FT_LOAD_NO_SCALE) != 0) {
            throw std::runtime_error("cannot load glyph " + std::to_string(index));
        }
        const FT_GlyphSlot slot = face_->glyph;
        Glyph glyph;
        glyph.index = index;
        glyph.advance = slot->metrics.horiAdvance;
        if (slot->outline.n_points > 0) {
            FT_BBox box;
            FT_Outline_Get_CBox(&slot->outline, &box);
            glyph.x_min = box.xMin;
            glyph.x_max = box.xMax;
            glyph.y_min = box.yMin;
            glyph.y_max = box.yMax;
        }
        return glyph;
    }

    // Shapes as SDL_ttf does: left to right, script left unknown, default features.
    Shaped shape(const std::u32string& text) const {
        hb_buffer_t* const buffer = hb_buffer_create();
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, HB_SCRIPT_UNKNOWN);
        std::vector<std::uint32_t> codes(text.begin(), text.end());
        hb_buffer_add_utf32(buffer, codes.data(), static_cast<int>(codes.size()), 0, -1);
        hb_shape(shaper_, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* const info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* const position = hb_buffer_get_glyph_positions(buffer, &count);
        Shaped shaped;
        for (unsigned i = 0; i < count; ++i) {
            shaped.glyphs.push_back(info[i].codepoint);
            shaped.advances.push_back(position[i].x_advance);
            shaped.moved = shaped.moved || position[i].x_offset != 0 || position[i].y_offset != 0 ||
                           position[i].y_advance != 0;
        }
        hb_buffer_destroy(buffer);
        return shaped;
    }

    long advance_of(unsigned glyph) const { return hb_font_get_glyph_h_advance(shaper_, glyph); }

  private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    hb_font_t* shaper_ = nullptr;
};

std::int16_t font_units(long value) {
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max()) {
        throw std::runtime_error("a font value does not fit 16 bits: " + std::to_string(value));
    }
    return static_cast<std::int16_t>(value);
}

std::string code_literal(char32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(code));
    return text;
}

std::string u32_literal(const std::u32string& text) {
    std::string literal = "U\"";
    for (const char32_t code : text) {
        char escaped[16];
        std::snprintf(escaped, sizeof escaped, "\\U%08X", static_cast<unsigned>(code));
        literal += escaped;
    }
    return literal + "\"";
}

// A character that the font draws as another glyph between certain neighbours (a space
// between two Hangul syllables is wider).
struct Context {
    std::size_t glyph = 0;        // table index of the character's own glyph
    std::size_t replacement = 0;  // table index of the glyph it becomes
    std::vector<std::size_t> before;
    std::vector<std::size_t> after;
};

struct Table {
    // The missing glyph, the ligatures, the contextual replacements, the characters.
    std::vector<Glyph> glyphs;
    std::size_t first_character = 0;
    std::size_t ligature_count = 0;
    std::vector<Context> contexts;
    std::map<std::pair<std::size_t, std::size_t>, long> kerning;
};

std::u32string text_of(const Glyph& glyph) {
    return glyph.ligature.empty() ? std::u32string(1, glyph.code) : glyph.ligature;
}

// The contextual replacements: a character that shapes into another glyph when the same
// character stands on both sides of it; the neighbours that bring it about are then found on
// each side alone, and every pair of them is checked, so that the rule is one of a left and a
// right set. The replacement glyphs go into the table before the characters.
void find_contexts(const Font& font, Table& table) {
    const std::size_t first = table.first_character;
    const std::size_t end = table.glyphs.size();
    const auto replaced = [&](std::size_t left, std::size_t middle, std::size_t right) {
        const Shaped shaped =
            font.shape(text_of(table.glyphs[left]) + text_of(table.glyphs[middle]) +
                       text_of(table.glyphs[right]));
        return shaped.glyphs.size() == 3 && shaped.glyphs[1] != table.glyphs[middle].index
                   ? std::optional<unsigned>(shaped.glyphs[1])
                   : std::nullopt;
    };
    std::vector<Glyph> replacements;
    for (std::size_t middle = first; middle < end; ++middle) {
        std::optional<std::size_t> left_example;
        std::optional<unsigned> replacement;
        for (std::size_t side = first; side < end && !replacement; ++side) {
            replacement = replaced(side, middle, side);
            left_example = side;
        }
        if (!replacement) {
            continue;
        }
        Context context;
        context.glyph = middle;
        for (std::size_t side = first; side < end; ++side) {
            if (replaced(side, middle, *left_example) == replacement) {
                context.before.push_back(side);
            }
            if (replaced(*left_example, middle, side) == replacement) {
                context.after.push_back(side);
            }
        }
        for (std::size_t left = first; left < end; ++left) {
            const bool in_before =
                std::binary_search(context.before.begin(), context.before.end(), left);
            for (std::size_t right = first; right < end; ++right) {
                const bool expected = in_before && std::binary_search(context.after.begin(),
                                                                      context.after.end(), right);
                const std::optional<unsigned> found = replaced(left, middle, right);
                if (found.has_value() != expected || (found && *found != *replacement)) {
                    throw std::runtime_error("character " +
                                             code_literal(table.glyphs[middle].code) +
                                             " is replaced by a rule of more than its neighbours");
                }
            }
        }
        replacements.push_back(font.glyph(*replacement));
        table.contexts.push_back(std::move(context));
    }
    // Inserting the replacements moves every character up by their number.
    const std::size_t shift = replacements.size();
    for (Context& context : table.contexts) {
        context.glyph += shift;
        for (std::size_t& index : context.before) {
            index += shift;
        }
        for (std::size_t& index : context.after) {
            index += shift;
        }
    }
    for (std::size_t i = 0; i < replacements.size(); ++i) {
        table.contexts[i].replacement = first + i;
    }
    table.glyphs.insert(table.glyphs.begin() + static_cast<std::ptrdiff_t>(first),
                        replacements.begin(), replacements.end());
    table.first_character += shift;
}

// The kerning of each replacement with its neighbours, read from the shaped contexts.
void find_context_kerning(const Font& font, Table& table) {
    for (const Context& context : table.contexts) {
        const Glyph& replacement = table.glyphs[context.replacement];
        const std::u32string middle = text_of(table.glyphs[context.glyph]);
        for (const std::size_t left : context.before) {
            const std::size_t right = context.after.front();
            const Shaped shaped =
                font.shape(text_of(table.glyphs[left]) + middle + text_of(table.glyphs[right]));
            if (const long value = shaped.advances[0] - font.advance_of(table.glyphs[left].index);
                value != 0) {
                table.kerning[{left, context.replacement}] = value;
            }
        }
        for (const std::size_t right : context.after) {
            const std::size_t left = context.before.front();
            const Shaped shaped =
                font.shape(text_of(table.glyphs[left]) + middle + text_of(table.glyphs[right]));
            if (shaped.moved) {
                throw std::runtime_error("a replaced glyph is placed other than by kerning");
            }
            if (const long value = shaped.advances[1] - font.advance_of(replacement.index);
                value != 0) {
                table.kerning[{context.replacement, right}] = value;
            }
        }
    }
}

Table make_table(const Font& font) {
    Table table;
    table.glyphs.push_back(font.glyph(0));
    std::vector<Glyph> characters;
    FT_UInt index = 0;
    for (FT_ULong code = FT_Get_First_Char(font.face(), &index); index != 0;
         code = FT_Get_Next_Char(font.face(), code, &index)) {
        Glyph glyph = font.glyph(index);
        glyph.code = static_cast<char32_t>(code);
        // A character must shape alone into its own glyph, at its own advance.
        const Shaped alone = font.shape(std::u32string(1, glyph.code));
        if (alone.glyphs != std::vector<unsigned>{index} || alone.advances[0] != glyph.advance ||
            alone.moved) {
            throw std::runtime_error("character " + code_literal(glyph.code) +
                                     " is not drawn by its own glyph alone");
        }
        characters.push_back(glyph);
    }

    // Ligatures: runs that shape into one glyph, grown one character at a time from the pairs.
    std::vector<std::u32string> runs;
    for (const Glyph& first : characters) {
        runs.push_back(std::u32string(1, first.code));
    }
    std::vector<Glyph> ligatures;
    for (std::size_t length = 2; length <= LONGEST_LIGATURE && !runs.empty(); ++length) {
        std::vector<std::u32string> merged;
        for (const std::u32string& run : runs) {
            for (const Glyph& next : characters) {
                const std::u32string longer = run + next.code;
                const Shaped shaped = font.shape(longer);
                if (shaped.glyphs.size() == 1) {
                    Glyph glyph = font.glyph(shaped.glyphs[0]);
                    glyph.ligature = longer;
                    ligatures.push_back(glyph);
                    merged.push_back(longer);
                } else if (shaped.glyphs.size() != longer.size() && length == 2) {
                    throw std::runtime_error("characters " + code_literal(run[0]) + " " +
                                             code_literal(next.code) +
                                             " shape into neither one glyph nor two");
                }
            }
        }
        runs = std::move(merged);
    }
    // Longer runs first, as the font's ligature sets try them.
    std::stable_sort(ligatures.begin(), ligatures.end(), [](const Glyph& a, const Glyph& b) {
        return a.ligature.size() > b.ligature.size();
    });
    table.glyphs.insert(table.glyphs.end(), ligatures.begin(), ligatures.end());
    table.ligature_count = ligatures.size();
    table.first_character = table.glyphs.size();
    table.glyphs.insert(table.glyphs.end(), characters.begin(), characters.end());
    find_contexts(font, table);

    // Kerning: every ordered pair of glyphs that shapes into the same two glyphs, with the
    // first one's advance changed.
    const auto has_text = [&](std::size_t glyph) {
        return glyph > table.ligature_count ? glyph >= table.first_character : glyph > 0;
    };
    for (std::size_t a = 1; a < table.glyphs.size(); ++a) {
        if (!has_text(a)) {
            continue;
        }
        const Glyph& first = table.glyphs[a];
        const std::u32string first_text =
            first.ligature.empty() ? std::u32string(1, first.code) : first.ligature;
        for (std::size_t b = 1; b < table.glyphs.size(); ++b) {
            if (!has_text(b)) {
                continue;
            }
            const Glyph& second = table.glyphs[b];
            const std::u32string second_text =
                second.ligature.empty() ? std::u32string(1, second.code) : second.ligature;
            const Shaped pair = font.shape(first_text + second_text);
            if (pair.glyphs != std::vector<unsigned>{first.index, second.index}) {
                continue;  // the two make another ligature, which is in the table itself
            }
            if (pair.moved || pair.advances[1] != font.advance_of(second.index)) {
                throw std::runtime_error("a pair of glyphs is placed other than by kerning: " +
                                         code_literal(first.code) + " " +
                                         code_literal(second.code));
            }
            if (const long value = pair.advances[0] - font.advance_of(first.index); value != 0) {
                table.kerning[{a, b}] = value;
            }
        }
    }
    find_context_kerning(font, table);
    return table;
}

void write_table(const Font& font, const Table& table, const std::string& font_name,
                 std::ostream& out) {
    const FT_Face face = font.face();
    out << "// Made by tools/font_metrics from " << font_name << " when the game was built.\n"
        << "#include \"platform/font_metrics.h\"\n\n"
        << "namespace salim {\n\nnamespace {\n\n"
        << "constexpr GlyphUnits GLYPHS[] = {\n";
    for (const Glyph& glyph : table.glyphs) {
        out << "    {" << code_literal(glyph.code) << ", " << font_units(glyph.advance) << ", "
            << font_units(glyph.x_min) << ", " << font_units(glyph.x_max) << ", "
            << font_units(glyph.y_min) << ", " << font_units(glyph.y_max) << "},\n";
    }
    out << "};\n\nconstexpr LigatureUnits LIGATURES[] = {\n";
    for (std::size_t i = 1; i <= table.ligature_count; ++i) {
        out << "    {" << u32_literal(table.glyphs[i].ligature) << ", " << i << "},\n";
    }
    if (table.ligature_count == 0) {
        out << "    {U\"\", 0},\n";  // no ligatures: an empty run never matches (see below)
    }
    out << "};\n\n";
    for (std::size_t i = 0; i < table.contexts.size(); ++i) {
        for (const char* side : {"BEFORE", "AFTER"}) {
            const std::vector<std::size_t>& indexes =
                side[0] == 'B' ? table.contexts[i].before : table.contexts[i].after;
            out << "constexpr std::uint16_t " << side << "_" << i << "[] = {";
            for (const std::size_t index : indexes) {
                out << index << ",";
            }
            out << "};\n";
        }
    }
    out << "\nconstexpr ContextUnits CONTEXTS[] = {\n";
    for (std::size_t i = 0; i < table.contexts.size(); ++i) {
        out << "    {" << table.contexts[i].glyph << ", " << table.contexts[i].replacement
            << ", BEFORE_" << i << ", AFTER_" << i << "},\n";
    }
    if (table.contexts.empty()) {
        out << "    {0, 0, {}, {}},\n";
    }
    out << "};\n\nconstexpr KerningUnits KERNING[] = {\n";
    for (const auto& [pair, value] : table.kerning) {
        out << "    {" << pair.first << ", " << pair.second << ", " << font_units(value) << "},\n";
    }
    if (table.kerning.empty()) {
        out << "    {0, 0, 0},\n";
    }
    out << "};\n\n}  // namespace\n\n"
        << "const FontMetricsTable& game_font_metrics() {\n"
        << "    static constexpr FontMetricsTable TABLE{" << face->units_per_EM << ", "
        << face->ascender << ", " << face->descender << ", " << face->height << ", GLYPHS, "
        << table.first_character << ", std::span(LIGATURES, " << table.ligature_count
        << "), std::span(CONTEXTS, " << table.contexts.size() << "), std::span(KERNING, "
        << table.kerning.size() << ")};\n"
        << "    return TABLE;\n}\n\n}  // namespace salim\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_font_metrics FONT.ttf OUTPUT.cpp\n";
        return 2;
    }
    try {
        const Font font(argv[1]);
        const Table table = make_table(font);
        std::ostringstream text;
        const std::string path = argv[1];
        write_table(font, table, path.substr(path.find_last_of('/') + 1), text);
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out << text.str();
        if (!out.flush()) {
            std::cerr << "make_font_metrics: cannot write " << argv[2] << '\n';
            return 1;
        }
        std::cerr << "make_font_metrics: " << table.glyphs.size() << " glyphs, "
                  << table.ligature_count << " ligatures, " << table.contexts.size()
                  << " contextual replacements, " << table.kerning.size() << " kerning pairs\n";
    } catch (const std::exception& error) {
        std::cerr << "make_font_metrics: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
