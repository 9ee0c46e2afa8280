// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace salim {

// An installed font: its file, and which face inside that file when it holds several
// (font collections such as Noto Sans CJK keep one face per language).
struct SystemFontFile {
    std::filesystem::path path;
    long index = 0;
    friend bool operator==(const SystemFontFile&, const SystemFontFile&) = default;
};

// A family name in the form fonts are looked up by: ASCII letters in lower case and the
// spaces removed, so "Noto Sans CJK KR" becomes "notosanscjkkr".
std::string normalise_family_name(std::string_view family);

// The installed font of a family, given in normalised form. Of several faces of the family
// the upright face of regular weight and width is preferred. Nothing when none is installed
// or the installed fonts cannot be listed; the browser build has none.
std::optional<SystemFontFile> find_system_font(std::string_view normalised_family);

}  // namespace salim
