// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

#if defined(_WIN32) || defined(__APPLE__)
// Where the system keeps installed fonts, in the order they are searched: on Windows the
// system's Fonts folder, then the user's own (both asked of the shell, so a Hangul user name or a
// Windows folder on another drive is found as it is).
std::vector<std::filesystem::path> system_font_folders();

// The file of a family, given in normalised form, in the first of `folders` that holds it. These
// systems name the file of each family this program asks for ("malgun.ttf" for Malgun Gothic).
std::optional<SystemFontFile> find_system_font_in(const std::vector<std::filesystem::path>& folders,
                                                  std::string_view normalised_family);
#endif

}  // namespace salim
