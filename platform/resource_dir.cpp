// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/resource_dir.h"

#include <memory>
#include <string>
#include <system_error>

#include <SDL.h>

namespace salim {

std::filesystem::path resource_base_dir() {
#if defined(__EMSCRIPTEN__)
    return "/";
#elif defined(SALIM_DATA_DIR)
    // The build passes the folder as UTF-8 text, whatever the platform's own encoding is.
    return std::filesystem::path(std::u8string(u8"" SALIM_DATA_DIR));
#else
    if (char* const base = SDL_GetBasePath(); base != nullptr) {
        const std::unique_ptr<char, decltype(&SDL_free)> owner(base, &SDL_free);
        std::u8string text(owner.get(), owner.get() + std::char_traits<char>::length(owner.get()));
        return std::filesystem::path(text);
    }
    std::error_code error;
    std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".") : current;
#endif
}

}  // namespace salim
