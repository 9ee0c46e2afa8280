// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/log_locations.h"

#include <memory>
#include <string_view>
#include <system_error>

#include <SDL.h>

namespace salim {

namespace {

// Frees strings that the media layer allocated for us.
struct SdlStringDeleter {
    void operator()(char* text) const { SDL_free(text); }
};
using SdlString = std::unique_ptr<char, SdlStringDeleter>;

// The media layer speaks UTF-8 on every platform, so its paths are read as UTF-8 rather than in
// the local code page.
std::filesystem::path utf8_path(const char* text) {
    const std::string_view view(text);
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(view.data()), view.size()));
}

}  // namespace

#if defined(SALIM_LOG_IN_USER_DIR) && SALIM_LOG_IN_USER_DIR
const LogHome LOG_HOME = LogHome::user_data_folder;
#else
const LogHome LOG_HOME = LogHome::beside_executable;
#endif

std::filesystem::path user_log_dir() {
    const SdlString pref(SDL_GetPrefPath(USER_DATA_ORGANISATION, USER_DATA_APPLICATION));
    if (pref == nullptr) {
        return {};
    }
    return utf8_path(pref.get()) / SESSION_LOG_FOLDER;
}

std::filesystem::path default_log_dir() {
    if (LOG_HOME == LogHome::user_data_folder) {
        return user_log_dir();
    }
    const SdlString base(SDL_GetBasePath());
    if (base != nullptr) {
        return utf8_path(base.get()) / SESSION_LOG_FOLDER;
    }
    std::error_code error;
    std::filesystem::path here = std::filesystem::current_path(error);
    if (error) {
        // A relative path still resolves against the current directory when the log is written.
        return std::filesystem::path(SESSION_LOG_FOLDER);
    }
    return here / SESSION_LOG_FOLDER;
}

std::filesystem::path default_fallback_log_dir() {
    if (LOG_HOME == LogHome::user_data_folder) {
        return {};
    }
    return user_log_dir();
}

}  // namespace salim
