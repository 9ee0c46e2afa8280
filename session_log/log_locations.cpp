// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/log_locations.h"

#include <memory>
#include <string_view>
#include <system_error>

#include <SDL.h>

#if defined(_WIN32)
#include <windows.h>

#include <shlobj.h>
#endif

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

// The folder of this program's executable, or nothing when it cannot be found.
std::filesystem::path executable_folder() {
    const SdlString base(SDL_GetBasePath());
    return base != nullptr ? utf8_path(base.get()) : std::filesystem::path();
}

#if defined(_WIN32)

bool same_name(const std::filesystem::path& a, const std::filesystem::path& b) {
    const std::wstring& left = a.native();
    const std::wstring& right = b.native();
    return CompareStringOrdinal(left.c_str(), static_cast<int>(left.size()), right.c_str(),
                                static_cast<int>(right.size()), TRUE) == CSTR_EQUAL;
}

// Whether `folder` lies in `root` or below it; Windows compares names without regard to case.
bool lies_under(const std::filesystem::path& folder, const std::filesystem::path& root) {
    const std::filesystem::path inner = folder.lexically_normal();
    const std::filesystem::path outer = root.lexically_normal();
    auto here = inner.begin();
    for (auto there = outer.begin(); there != outer.end(); ++there, ++here) {
        if (there->empty()) {
            continue;  // the empty last part of a root written with a trailing separator
        }
        if (here == inner.end() || !same_name(*here, *there)) {
            return false;
        }
    }
    return true;
}

bool under_program_files(const std::filesystem::path& folder) {
    for (const KNOWNFOLDERID* id : {&FOLDERID_ProgramFiles, &FOLDERID_ProgramFilesX86}) {
        PWSTR text = nullptr;
        const bool found = SUCCEEDED(SHGetKnownFolderPath(*id, KF_FLAG_DEFAULT, nullptr, &text));
        const std::filesystem::path root = found && text != nullptr ? text : L"";
        CoTaskMemFree(text);
        if (!root.empty() && lies_under(folder, root)) {
            return true;
        }
    }
    return false;
}

#endif

}  // namespace

#if defined(SALIM_LOG_IN_USER_DIR) && SALIM_LOG_IN_USER_DIR
const LogHome LOG_HOME = LogHome::user_data_folder;
#else
const LogHome LOG_HOME = LogHome::beside_executable;
#endif

LogHome log_home_for([[maybe_unused]] const std::filesystem::path& executable_folder) {
#if defined(_WIN32)
    if (LOG_HOME == LogHome::beside_executable && !executable_folder.empty()) {
        std::error_code error;
        if (std::filesystem::exists(executable_folder / INSTALLED_MARKER_FILE, error) ||
            under_program_files(executable_folder)) {
            return LogHome::user_data_folder;
        }
    }
#endif
    return LOG_HOME;
}

LogHome log_home() {
#if defined(_WIN32)
    return log_home_for(executable_folder());
#else
    // Elsewhere the build alone decides, and the executable's folder need not be looked up.
    return LOG_HOME;
#endif
}

std::filesystem::path user_log_dir() {
    const SdlString pref(SDL_GetPrefPath(USER_DATA_ORGANISATION, USER_DATA_APPLICATION));
    if (pref == nullptr) {
        return {};
    }
    return utf8_path(pref.get()) / SESSION_LOG_FOLDER;
}

std::filesystem::path default_log_dir() {
    if (log_home() == LogHome::user_data_folder) {
        return user_log_dir();
    }
    if (const std::filesystem::path base = executable_folder(); !base.empty()) {
        return base / SESSION_LOG_FOLDER;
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
    if (log_home() == LogHome::user_data_folder) {
        return {};
    }
    return user_log_dir();
}

}  // namespace salim
