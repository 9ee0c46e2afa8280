// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace salim {

// A whole file read at once.
struct FileBytes {
    enum class Outcome { read, cannot_open, cannot_read };
    Outcome outcome = Outcome::cannot_open;
    // Every byte of the file when it was read; empty otherwise.
    std::string bytes;

    bool ok() const { return outcome == Outcome::read; }
};

// The files of the logs and the players' list are read and written whole through C's stdio
// rather than the C++ streams: the streams bring their locale machinery with them, which is
// tens of kilobytes of the browser's download for nothing that the game formats.
FileBytes read_file_bytes(const std::filesystem::path& path);

// Writes `bytes` to `path`, replacing what it held. False when the file could not be opened or
// not every byte reached it.
bool write_file_bytes(const std::filesystem::path& path, std::string_view bytes);

// The same through a file beside `path` (named `path` + `suffix`) that then takes its place, so
// that a write that fails half-way, or a program killed in the middle of it, leaves the old
// file whole. False, with the old file as it was, when it did not happen.
bool replace_file_bytes(const std::filesystem::path& path, std::string_view bytes,
                        std::string_view suffix);

}  // namespace salim
