// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string>

namespace salim {

// The whole text of a log file, or why it could not be had.
struct LogText {
    enum class Status { read, missing, unreadable };
    Status status = Status::missing;
    // Why the file could not be read, for a message; empty when it was read or is missing.
    std::string error;
    std::string text;
};

// Reads the file at `path` whole. A missing file is no error: it holds nothing yet. Anything
// but a regular file (after following links), or a file past MAX_FILE_BYTES, is unreadable,
// with the reason.
LogText read_log_text(const std::filesystem::path& path);

}  // namespace salim
