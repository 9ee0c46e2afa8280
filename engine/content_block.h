// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "common/color.h"
#include "common/rect.h"

namespace salim {

// A value of a content block as the page receives it: a whole number, a fraction or a text.
using BlockValue = std::variant<long long, double, std::string>;

// A style field as the play screen passes it; colours become "#rrggbb" when recorded.
using StyleValue = std::variant<long long, double, std::string, Color>;

// One positioned text block recorded for the page in the browser build. The fields keep
// their order ("x", "y", "w", "h", "text", then the style fields as given), because the page
// payload lists them in that order.
struct ContentBlock {
    std::vector<std::pair<std::string, BlockValue>> fields;

    friend bool operator==(const ContentBlock&, const ContentBlock&) = default;
};

// "#rrggbb" with lower-case digits for a colour; any other value is returned unchanged.
BlockValue _css_color(const StyleValue& value);

// The record of a block: rectangle, text and the style fields in the order given.
ContentBlock make_content_block(const Rect& rect, const std::string& text,
                                const std::vector<std::pair<std::string, StyleValue>>& style);

}  // namespace salim
