// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/platform_utils.h"

#include <cstdlib>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

#if !defined(__EMSCRIPTEN__) && defined(SALIM_HAS_EMBEDDED_FONT)
#include "assets/fonts/embedded_font.h"
#endif

namespace salim {

namespace {

#if !defined(__EMSCRIPTEN__)
// SDL and SDL_ttf take file names as UTF-8, whatever the platform's own encoding is.
std::string utf8_path(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}
#endif

#if defined(_WIN32)
// Without this call Windows scales the whole window up on high-density screens and the
// texts come out blurred. Older systems may lack the function, so it is looked up by name.
void declare_dpi_aware() {
    const HMODULE user32 = LoadLibraryW(L"user32.dll");
    if (user32 == nullptr) {
        return;
    }
    using SetProcessDpiAwareFn = BOOL(WINAPI*)();
    const FARPROC proc = GetProcAddress(user32, "SetProcessDPIAware");
    if (proc != nullptr) {
        reinterpret_cast<SetProcessDpiAwareFn>(reinterpret_cast<void*>(proc))();
    }
    FreeLibrary(user32);
}
#endif

#if !defined(__EMSCRIPTEN__)
TtfFontPtr open_font_file(const std::filesystem::path& path, int size, long index) {
    return TtfFontPtr(TTF_OpenFontIndex(utf8_path(path).c_str(), size, index));
}

void ensure_ttf_init() {
    if (TTF_WasInit() == 0) {
        // A failure here shows as every font failing to open, which ends in a throw.
        TTF_Init();
    }
}
#endif

}  // namespace

void setup_media_environment() {
#if defined(_WIN32)
    declare_dpi_aware();
#elif defined(__linux__) && !defined(__EMSCRIPTEN__)
    // The game plays no sound; the choice only keeps SDL from probing slower back-ends.
    // The last argument keeps a value that is already set, even an empty one.
    setenv("SDL_AUDIODRIVER", "pulseaudio", 0);
#endif
}

std::uint64_t double_click_time_ms() {
#if defined(_WIN32)
    return GetDoubleClickTime();
#else
    return DEFAULT_DOUBLE_CLICK_MS;
#endif
}

std::filesystem::path get_resource_path(const std::filesystem::path& relative_path) {
    return resource_base_dir() / relative_path;
}

std::optional<std::filesystem::path> get_font_path_in(const std::filesystem::path& base) {
    for (const std::string_view candidate : FONT_CANDIDATES) {
        std::filesystem::path full = base / candidate;
        std::error_code error;
        if (std::filesystem::exists(full, error)) {
            return full;
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> get_font_path() {
    return get_font_path_in(resource_base_dir());
}

#if !defined(__EMSCRIPTEN__)
FontSources default_font_sources() {
    return {resource_base_dir(), std::string(get_font_name()), &find_system_font};
}

TtfFontPtr open_default_font(int size) {
#if defined(SALIM_HAS_EMBEDDED_FONT)
    const std::span<const unsigned char> data = embedded_font_data();
    TtfFontPtr font;
    if (SDL_RWops* const memory = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
        memory != nullptr) {
        // The font reads these bytes for as long as it lives; they never go away.
        font.reset(TTF_OpenFontRW(memory, 1, size));
    }
#else
    TtfFontPtr font;
#endif
    if (font == nullptr) {
        throw std::runtime_error(std::string("the built-in font cannot be opened: ") +
                                 TTF_GetError());
    }
    return font;
}

Font load_ui_font_from(int size, const FontSources& sources) {
    ensure_ttf_init();
    if (const std::optional<std::filesystem::path> file = get_font_path_in(sources.base_dir)) {
        if (TtfFontPtr font = open_font_file(*file, size, 0)) {
            return Font(std::move(font), size);
        }
    }
    if (sources.find_system_font) {
        if (const std::optional<SystemFontFile> installed =
                sources.find_system_font(sources.system_font_name)) {
            if (TtfFontPtr font = open_font_file(installed->path, size, installed->index)) {
                return Font(std::move(font), size);
            }
        }
    }
    return Font(open_default_font(size), size);
}
#endif

Font load_ui_font(int size) {
#if defined(__EMSCRIPTEN__)
    // The browser measures with the game's own font, from its table, and draws no text.
    return Font(size);
#else
    return load_ui_font_from(size, default_font_sources());
#endif
}

}  // namespace salim
