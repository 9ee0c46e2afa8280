// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/font.h"
#include "platform/resource_dir.h"
#include "platform/sdl_owners.h"
#include "platform/system_font.h"

namespace salim {

// True exactly in the browser build; every difference between the two builds tests it.
inline constexpr bool IS_WEB_PLATFORM =
#ifdef __EMSCRIPTEN__
    true;
#else
    false;
#endif

// The lower-case name of the platform this build targets, fixed at compile time.
inline constexpr std::string_view PLATFORM_IDENTIFIER =
#if defined(__EMSCRIPTEN__)
    "emscripten";
#elif defined(_WIN32)
    "win32";
#elif defined(__APPLE__)
        "darwin";
#elif defined(__linux__)
        "linux";
#else
        "unknown";
#endif

// The name shown to people for a platform identifier: "Windows", "macOS", "Linux", or the
// identifier itself for any other platform (so the browser build shows "emscripten").
constexpr std::string_view platform_name_for(std::string_view identifier) {
    if (identifier.starts_with("win")) {
        return "Windows";
    }
    if (identifier.starts_with("darwin")) {
        return "macOS";
    }
    if (identifier.starts_with("linux")) {
        return "Linux";
    }
    return identifier;
}

// The name of the platform this build runs on, as the start-up banner shows it.
constexpr std::string_view get_platform() {
    return platform_name_for(PLATFORM_IDENTIFIER);
}

constexpr bool is_windows() {
    return PLATFORM_IDENTIFIER.starts_with("win");
}
constexpr bool is_macos() {
    return PLATFORM_IDENTIFIER.starts_with("darwin");
}
constexpr bool is_linux() {
    return PLATFORM_IDENTIFIER.starts_with("linux");
}

// Prepares the process before the media layer starts: declares the process DPI-aware on
// Windows, and on the Linux desktop picks the PulseAudio back-end unless one is chosen
// already. Failures are ignored; nothing is reported.
void setup_media_environment();

// The double-click time where the system cannot be asked for its own.
inline constexpr std::uint64_t DEFAULT_DOUBLE_CLICK_MS = 500;

// The longest time in milliseconds between the two presses of a double click: the system's own
// setting on Windows, DEFAULT_DOUBLE_CLICK_MS elsewhere.
std::uint64_t double_click_time_ms();

// The resource base directory joined with a relative path; whether it exists is not tested.
std::filesystem::path get_resource_path(const std::filesystem::path& relative_path);

// The shipped font inside the resource folder, written with the platform's separator.
inline constexpr std::string_view FONT_RELATIVE_PATH =
#ifdef _WIN32
    "assets\\fonts\\malgun.ttf";
#else
    "assets/fonts/malgun.ttf";
#endif

// The font files looked for under the resource base directory, in the order they are tried.
inline constexpr std::array<std::string_view, 3> FONT_CANDIDATES{
    FONT_RELATIVE_PATH,
    "malgun.ttf",
    "NotoSansKR-VF.ttf",
};

// The first font candidate that exists under a base directory, or nothing. The file system
// is asked anew on every call, so a font added while the program runs is found.
std::optional<std::filesystem::path> get_font_path_in(const std::filesystem::path& base);

// The first font candidate that exists under the resource base directory, or nothing.
std::optional<std::filesystem::path> get_font_path();

// The installed font family of a platform, lower case without spaces.
constexpr std::string_view system_font_name_for(std::string_view identifier) {
    if (identifier.starts_with("win")) {
        return "malgungothic";
    }
    if (identifier.starts_with("darwin")) {
        return "applegothic";
    }
    return "notosanscjkkr";
}

// The installed font family looked for on this platform when no font file can be opened.
constexpr std::string_view get_font_name() {
    return system_font_name_for(PLATFORM_IDENTIFIER);
}

#if !defined(__EMSCRIPTEN__)
// The places a user-interface font may come from. load_ui_font uses the program's own;
// tests put in their own folder and system-font lookup to force each step of the chain.
struct FontSources {
    // The folder searched for the font candidates.
    std::filesystem::path base_dir;
    // The installed family to fall back on, lower case without spaces.
    std::string system_font_name;
    // Finds an installed font by normalised family name; when empty, no font is installed.
    std::function<std::optional<SystemFontFile>(std::string_view)> find_system_font;
};

// The program's own sources: the resource base directory, the platform's family name and
// the installed fonts of the system.
FontSources default_font_sources();

// The default font built into the program at a pixel size. Throws std::runtime_error when even
// that fails.
TtfFontPtr open_default_font(int size);

// Opens a user-interface font at a pixel size: the first existing font candidate; when
// that cannot be opened (the other candidates are not tried) the installed family; and
// when that is missing or fails, the built-in default font. Throws std::runtime_error only
// when the built-in font cannot be opened either.
Font load_ui_font_from(int size, const FontSources& sources);

#endif

// load_ui_font_from with the program's own sources (in the browser build, which has no font
// engine, the measures of the game's font: platform/font.h); never returns without a font.
Font load_ui_font(int size);

}  // namespace salim
