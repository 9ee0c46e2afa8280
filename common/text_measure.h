// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

namespace salim {

// What text wrapping needs of a font: the width of a string in pixels. Kept apart from the
// TrueType font so that wrapping can be tested and fuzzed with a plain measure.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual int text_width(std::string_view text) const = 0;
};

}  // namespace salim
