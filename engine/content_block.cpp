// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/content_block.h"

#include <array>

namespace salim {

BlockValue _css_color(const StyleValue& value) {
    if (const Color* c = std::get_if<Color>(&value)) {
        static constexpr std::array<char, 16> HEX{'0', '1', '2', '3', '4', '5', '6', '7',
                                                  '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
        std::string text = "#";
        for (const std::uint8_t part : {c->r, c->g, c->b}) {
            text += HEX[part >> 4U];
            text += HEX[part & 0x0FU];
        }
        return text;
    }
    return std::visit(
        [](const auto& v) -> BlockValue {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Color>) {
                return std::string{};
            } else {
                return v;
            }
        },
        value);
}

ContentBlock make_content_block(const Rect& rect, const std::string& text,
                                const std::vector<std::pair<std::string, StyleValue>>& style) {
    ContentBlock block;
    block.fields.reserve(5 + style.size());
    block.fields.emplace_back("x", static_cast<long long>(rect.x));
    block.fields.emplace_back("y", static_cast<long long>(rect.y));
    block.fields.emplace_back("w", static_cast<long long>(rect.w));
    block.fields.emplace_back("h", static_cast<long long>(rect.h));
    block.fields.emplace_back("text", text);
    for (const auto& [key, value] : style) {
        // Only "color", "bgColor" and "borderColor" carry colours; other values pass unchanged.
        block.fields.emplace_back(key, _css_color(value));
    }
    return block;
}

}  // namespace salim
