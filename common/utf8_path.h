// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace salim {

// Paths meet text as UTF-8 everywhere in the program: SDL's paths, command lines and messages.
// On Windows a path is held in UTF-16, and its narrow string() would go through the local code
// page and lose Hangul, so these conversions are used instead; elsewhere they copy the bytes.

// The path named by UTF-8 text.
inline std::filesystem::path path_from_utf8(std::string_view text) {
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

// The path as UTF-8 text.
inline std::string utf8_of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

}  // namespace salim
