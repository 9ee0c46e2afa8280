// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/report_sources.h"

#include <algorithm>
#include <system_error>

#include "common/utf8_path.h"
#include "session_log/log_locations.h"
#include "session_log/shared_session_logger.h"

namespace salim {

namespace {

// Finds the log files that a report is made from. One way expands given paths: a file is taken as
// it is, a folder is searched with its subfolders for .csv files, and problems are collected as
// messages beside the files found. The other way looks for one fixed file name in two known
// folders and leaves out what is absent. Neither looks inside a file to see what it holds.
constexpr const char* GAME_KEY = "torvek_68_salimsem";

bool is_csv(const std::filesystem::path& file) {
    std::string extension = utf8_of(file.extension());
    // Lower-cased so that LOG.CSV counts too. The parameter is an unsigned char because tolower is
    // undefined for negative values, which the bytes of a non-ASCII extension can be where char is
    // signed.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".csv";
}

}  // namespace

LogFileList log_files_in(const std::vector<std::filesystem::path>& paths) {
    LogFileList list;
    for (const std::filesystem::path& path : paths) {
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::status(path, error);
        // Tested before the error code, so that a missing path gets its own message even if the
        // call sets the code as well.
        if (status.type() == std::filesystem::file_type::not_found) {
            list.errors.push_back(utf8_of(path) + ": no such file or folder");
            continue;
        }
        if (error) {
            list.errors.push_back(utf8_of(path) + ": " + error.message());
            continue;
        }
        // A path given directly is kept whatever its extension; the .csv test applies only to what
        // a folder search finds.
        if (!std::filesystem::is_directory(status)) {
            list.files.push_back(path);
            continue;
        }
        std::vector<std::filesystem::path> found;
        std::filesystem::recursive_directory_iterator walk(
            path, std::filesystem::directory_options::skip_permission_denied, error);
        for (; !error && walk != std::filesystem::recursive_directory_iterator();
             walk.increment(error)) {
            // An error from this test skips the entry without ending the walk, because increment
            // sets `error` anew.
            if (walk->is_regular_file(error) && is_csv(walk->path())) {
                found.push_back(walk->path());
            }
        }
        // A walk that broke off adds none of its files, so a partly read folder is not mistaken
        // for a complete one.
        if (error) {
            list.errors.push_back(utf8_of(path) + ": " + error.message());
            continue;
        }
        // Directory order is unspecified; sorting gives the same sequence on each run. Only this
        // folder's files are sorted, and the given paths keep their order.
        std::sort(found.begin(), found.end());
        list.files.insert(list.files.end(), found.begin(), found.end());
    }
    return list;
}

std::vector<std::filesystem::path> default_log_files() {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path name = session_log_file_name(GAME_KEY);
    // An installed game keeps its log in the per-user folder only; then both places are one.
    for (const std::filesystem::path& dir : {default_log_dir(), user_log_dir()}) {
        std::error_code error;
        const std::filesystem::path file = dir / name;
        // An empty folder path is passed over, since joining it with the name would point into the
        // current folder.
        if (!dir.empty() && std::filesystem::exists(file, error) &&
            std::find(files.begin(), files.end(), file) == files.end()) {
            files.push_back(file);
        }
    }
    return files;
}

}  // namespace salim
