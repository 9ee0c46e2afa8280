// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/log_text_file.h"

#include <system_error>
#include <utility>

#include "session_log/file_bytes.h"

namespace salim {

LogText read_log_text(const std::filesystem::path& path) {
    LogText file;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return file;
    }
    file.status = LogText::Status::unreadable;
    if (error) {
        file.error = error.message();
        return file;
    }
    // A folder, a FIFO or a device is refused there without waiting on it, and a file past
    // the size limit is not read.
    FileBytes bytes = read_file_bytes(path);
    if (!bytes.ok()) {
        file.error = bytes.error.empty() ? "cannot be read" : std::move(bytes.error);
        return file;
    }
    file.text = std::move(bytes.bytes);
    file.status = LogText::Status::read;
    return file;
}

}  // namespace salim
