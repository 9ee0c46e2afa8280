// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace salim {

// The largest file that is read whole. A log of years of daily play is a few megabytes; a
// file past this is not one the game wrote, and reading it would only exhaust the memory.
inline constexpr std::uintmax_t MAX_FILE_BYTES = std::uintmax_t{1} << 30;

// A whole file read at once.
struct FileBytes {
    // not_a_file: a folder, a FIFO, a device or a socket, which is never read (a FIFO or a
    // terminal would wait for a writer for ever, a device such as /dev/zero never ends).
    enum class Outcome { read, cannot_open, not_a_file, too_large, cannot_read };
    Outcome outcome = Outcome::cannot_open;
    // Why the file was not read, in English and Korean for a message; empty when it was.
    std::string error;
    // Every byte of the file when it was read; empty otherwise.
    std::string bytes;

    bool ok() const { return outcome == Outcome::read; }
};

// The files of the logs and the players' list are read and written whole through C's stdio
// rather than the C++ streams: the streams bring their locale machinery with them, which is
// tens of kilobytes of the browser's download for nothing that the game formats.
// Only a regular file (after following links) is read, and only up to `max_bytes`.
FileBytes read_file_bytes(const std::filesystem::path& path,
                          std::uintmax_t max_bytes = MAX_FILE_BYTES);

// Writes `bytes` to `path`, replacing what it held. False when the file could not be opened or
// not every byte reached it.
bool write_file_bytes(const std::filesystem::path& path, std::string_view bytes);

// The same through a file beside `path` (named `path` + `suffix`) that then takes its place, so
// that a write that fails half-way, or a program killed in the middle of it, leaves the old
// file whole. False, with the old file as it was, when it did not happen.
bool replace_file_bytes(const std::filesystem::path& path, std::string_view bytes,
                        std::string_view suffix);

}  // namespace salim
