// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes word wrapping with the real built-in font: any bytes (invalid UTF-8 included) at any
// pixel size and any width limit, however absurd. The lines must never be an empty list, must
// hold exactly the text's words in order joined by single spaces, keep every paragraph apart,
// fit the limit wherever a line has more than one word, and be filled greedily.
#include <SDL_ttf.h>
#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_require.h"
#include "platform/font.h"
#include "platform/platform_utils.h"
#include "presentation/senior_helpers.h"

using salim::fuzz::require;

namespace {

// The white-space characters of Unicode other than the line feed, which splits paragraphs.
bool is_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D && c != 0x0A) || c == 0x20 || c == 0x85 || c == 0xA0 ||
           c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

// Decodes the character at `pos`; a byte that does not start a well-formed UTF-8 sequence is
// taken alone and stands for no character. Returns the length taken.
std::size_t decode(std::string_view text, std::size_t pos, char32_t& out) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    out = 0xFFFFFFFF;
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        out = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1Fu, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0Fu, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07u, minimum = 0x10000;
    } else {
        return 1;
    }
    if (pos + length > text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0u) != 0x80u) {
            return 1;
        }
        value = (value << 6u) | (byte(pos + i) & 0x3Fu);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 1;
    }
    out = value;
    return length;
}

std::vector<std::string> words_of(std::string_view paragraph) {
    std::vector<std::string> words;
    std::string word;
    for (std::size_t pos = 0; pos < paragraph.size();) {
        char32_t c = 0;
        const std::size_t length = decode(paragraph, pos, c);
        if (is_space(c)) {
            if (!word.empty()) {
                words.push_back(word);
                word.clear();
            }
        } else {
            word.append(paragraph.substr(pos, length));
        }
        pos += length;
    }
    if (!word.empty()) {
        words.push_back(word);
    }
    return words;
}

const salim::Font& font_at(int size) {
    static std::map<int, std::unique_ptr<salim::Font>> fonts;
    auto& font = fonts[size];
    if (!font) {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            std::abort();
        }
        font = std::make_unique<salim::Font>(salim::open_default_font(size), size);
    }
    return *font;
}

int width_limit(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange<int>(0, 5)) {
        case 0:
            return in.ConsumeIntegral<int>();
        case 1:
            return in.PickValueInArray({INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX - 1, INT_MAX});
        default:
            return in.ConsumeIntegralInRange<int>(-10, 2000);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const int pixel_size = in.ConsumeIntegralInRange<int>(1, 160);
    const int max_width = width_limit(in);
    const std::string text = in.ConsumeRemainingBytesAsString();
    const salim::Font& font = font_at(pixel_size);

    const std::vector<std::string> lines = salim::wrap_text(text, font, max_width);
    require(!lines.empty());

    std::size_t next = 0;
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = text.find('\n', from);
        const std::string_view paragraph =
            std::string_view(text).substr(from, end == std::string::npos ? end : end - from);
        const std::vector<std::string> words = words_of(paragraph);
        if (words.empty()) {
            // A paragraph without words is one empty line.
            require(next < lines.size() && lines[next].empty());
            ++next;
        } else {
            std::size_t word = 0;
            while (word < words.size()) {
                require(next < lines.size());
                const std::string& line = lines[next];
                const std::vector<std::string> line_words = words_of(line);
                require(!line_words.empty());
                std::string joined;
                for (const std::string& w : line_words) {
                    require(word < words.size() && words[word] == w);
                    ++word;
                    joined += joined.empty() ? w : " " + w;
                }
                require(line == joined);
                if (line_words.size() > 1) {
                    require(font.text_width(line) <= max_width);
                }
                if (word < words.size()) {
                    // The next word did not fit beside this line, or it would be on it.
                    require(font.text_width(line + " " + words[word]) > max_width);
                }
                ++next;
            }
        }
        if (end == std::string::npos) {
            break;
        }
        from = end + 1;
    }
    require(next == lines.size());
    return 0;
}
