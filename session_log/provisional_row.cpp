// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/provisional_row.h"

#include <system_error>
#include <utility>

#include "session_log/file_bytes.h"

namespace salim {

namespace {

std::optional<std::string> read_file(const std::filesystem::path& path) {
    FileBytes file = read_file_bytes(path);
    if (!file.ok()) {
        return std::nullopt;
    }
    return std::move(file.bytes);
}

}  // namespace

std::optional<ProvisionalRow> write_provisional_row(const SessionLogger& logger,
                                                    std::string_view status) {
    if (!logger.active) {
        return std::nullopt;
    }
    ProvisionalRow row;
    row.file = logger.log_file_path();
    const std::optional<std::string> before = read_file(row.file);
    row.made_file = !before;
    row.offset = before ? static_cast<long long>(before->size()) : 0;
    // A copy finishes, so that the logger's own session stays open to go on with.
    SessionLogger copy = logger;
    copy.finish(status);
    const std::optional<std::string> after = read_file(row.file);
    if (!after || static_cast<long long>(after->size()) <= row.offset ||
        (before && after->compare(0, before->size(), *before) != 0)) {
        return std::nullopt;
    }
    if (row.made_file) {
        // The header line came first; the row is what follows it.
        const std::size_t header_end = after->find("\r\n");
        if (header_end != std::string::npos && header_end + 2 < after->size()) {
            row.offset = static_cast<long long>(header_end) + 2;
        }
    }
    row.bytes = after->substr(static_cast<std::size_t>(row.offset));
    return row;
}

bool retract_provisional_row(const ProvisionalRow& row) {
    std::optional<std::string> content = read_file(row.file);
    const auto offset = static_cast<std::size_t>(row.offset);
    if (!content || content->size() < offset + row.bytes.size() ||
        content->compare(offset, row.bytes.size(), row.bytes) != 0) {
        return false;
    }
    std::error_code error;
    if (row.made_file && content->size() == offset + row.bytes.size()) {
        return std::filesystem::remove(row.file, error);
    }
    content->erase(offset, row.bytes.size());
    // A failed write loses nothing that was logged.
    return replace_file_bytes(row.file, *content, ".retract");
}

}  // namespace salim
