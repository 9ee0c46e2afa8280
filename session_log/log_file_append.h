// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string_view>

namespace salim {

// Appends `row` to the file at `path` with a single write, so that rows appended by several
// game processes at once never mix. When no file is there, it is created holding `header`
// followed by `row`, and a file that another process creates at the same moment gets exactly one
// header, at its top. An existing file, even an empty one, gets no header. Bytes go out as they
// are, with no translation of line ends. Returns false when the row could not be written whole,
// and then leaves no part of it behind for the next row to be glued to; the directory must exist
// already.
bool append_log_row(const std::filesystem::path& path, std::string_view header,
                    std::string_view row);

}  // namespace salim
