// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/log_text_file.h"

#include <fstream>
#include <iterator>
#include <system_error>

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
    if (std::filesystem::is_directory(status)) {
        file.error = "a folder, not a file";
        return file;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        file.error = "cannot be opened";
        return file;
    }
    file.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        file.text.clear();
        file.error = "cannot be read";
        return file;
    }
    file.status = LogText::Status::read;
    return file;
}

}  // namespace salim
