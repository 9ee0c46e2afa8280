// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>

namespace salim {

// The folder, under either base directory, that holds the session log files.
inline constexpr const char* SESSION_LOG_FOLDER = "session_logs";

// The organisation and application names under which the per-user data folder is found.
inline constexpr const char* USER_DATA_ORGANISATION = "salimsem";
inline constexpr const char* USER_DATA_APPLICATION = "salimsem";

// Where the game keeps its log, fixed when it is built: a build from source keeps it beside the
// executable, where its developer finds it; an installed game keeps it only in the per-user data
// folder, because the folder of an installed program belongs to the system and must not change
// at run time, not even when the game runs as root.
enum class LogHome { beside_executable, user_data_folder };
extern const LogHome LOG_HOME;

// The file that the Windows installer puts beside the installed executable. A copy of the game
// with this file beside it is an installed one, whatever its build; a portable copy (unpacked
// from the zip) has none and keeps its log beside itself.
inline constexpr const char* INSTALLED_MARKER_FILE = "installed.txt";

// Where the game whose executable lies in `executable_folder` keeps its log: LOG_HOME, except on
// Windows, where a copy that was installed (INSTALLED_MARKER_FILE beside it) or that lies under a
// Program Files folder keeps it in the per-user data folder, because those folders are no
// place for a player's records.
LogHome log_home_for(const std::filesystem::path& executable_folder);

// log_home_for the folder of this program's executable.
LogHome log_home();

// "session_logs" in the per-user data folder that the media layer gives for
// USER_DATA_ORGANISATION / USER_DATA_APPLICATION. The media layer creates the per-user folder
// when asked for it. An empty path means there is no such folder.
std::filesystem::path user_log_dir();

// Where rows go first, by log_home(). Beside the executable ("session_logs" beside the current
// directory when the executable's folder cannot be found), which reads no file and creates nothing;
// or, for an installed game, user_log_dir(), empty when there is no per-user folder.
std::filesystem::path default_log_dir();

// Where a row goes when default_log_dir() cannot take it: user_log_dir() for a copy that keeps
// its log beside the executable, called only when it is needed; an installed game has no second
// place, so there it is the empty path, which means none.
std::filesystem::path default_fallback_log_dir();

}  // namespace salim
