#pragma once

#include <filesystem>

namespace salim {

// The folder, under either base directory, that holds the session log files.
inline constexpr const char* SESSION_LOG_FOLDER = "session_logs";

// The organisation and application names under which the per-user data folder is found.
inline constexpr const char* USER_DATA_ORGANISATION = "salimsem";
inline constexpr const char* USER_DATA_APPLICATION = "salimsem";

// "session_logs" beside the executable; beside the current directory when the executable's
// folder cannot be found. Reads no file and creates nothing.
std::filesystem::path default_log_dir();

// "session_logs" in the per-user data folder that the media layer gives for
// USER_DATA_ORGANISATION / USER_DATA_APPLICATION, used when the log folder beside the program
// cannot take a row. The media layer creates the per-user folder when asked for it, so this is
// called only when it is needed. An empty path means there is no such folder.
std::filesystem::path default_fallback_log_dir();

}  // namespace salim
