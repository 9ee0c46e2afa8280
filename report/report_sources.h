// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace salim {

// The log files that a report reads, or why it cannot.
struct LogFileList {
    std::vector<std::filesystem::path> files;
    // The given paths that do not exist or cannot be looked into, each with its reason.
    std::vector<std::string> errors;
};

// The files behind the paths given on the command line: a file as it is, a folder as every
// ".csv" file in it and its subfolders, in name order (a care centre may collect the logs of
// many machines into one folder).
LogFileList log_files_in(const std::vector<std::filesystem::path>& paths);

// The game's log where it can be: beside the executable and in the per-user data folder; only
// the files that exist.
std::vector<std::filesystem::path> default_log_files();

}  // namespace salim
