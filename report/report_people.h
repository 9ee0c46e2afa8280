// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace salim {

// The name a log file bears where the page or the game put the player's name in a file it
// sent or downloaded: "NAME" of "..._sessions-NAME.csv" or "..._answers-NAME.csv"; empty for
// any other file name.
std::string name_in_file_name(std::string_view file_name);

// What tells one person's name from another's: Hangul spelled as separate letters (as some
// file systems keep file names) composed into syllables, spaces at either end dropped, and the
// characters a file system refuses in a file's name as "_", as they are in the files sent.
// Case is kept: "Kim" and "kim" may be two people.
std::string person_key(std::string_view name);

// The log files of one person, and the name the report heads them with.
struct PersonLogs {
    std::string name;
    std::vector<std::filesystem::path> files;
    // Log texts already read, with the file each came from: a person's part of a CSV export of
    // an earlier report.
    std::vector<std::pair<std::filesystem::path, std::string>> texts{};
};

// The files behind the command line's paths, told apart by whose they are.
struct PeopleLogs {
    // The people by name in 가나다 order, each with the files in the order found.
    std::vector<PersonLogs> people;
    // The files that bear no name at all.
    std::vector<std::filesystem::path> unnamed;
    // The given paths that do not exist or cannot be looked into, each with its reason.
    std::vector<std::string> errors;
    // Names that differ only in the case of their letters, reported apart, for a message.
    std::vector<std::pair<std::string, std::string>> case_only;
};

// Whose each file is, in this order: the players.csv of the game in the folder of the file
// (the list's first player) or in the folder above it (the player of that folder); a folder
// that holds one person's logs (a folder inside a given folder, or a given folder when several
// paths are given), named after the one name its files bear or else after the folder; the
// name in the file's name. A folder whose files bear two people's names holds no one person's
// logs. A file given by itself goes by its name.
PeopleLogs people_of(const std::vector<std::filesystem::path>& paths);

}  // namespace salim
