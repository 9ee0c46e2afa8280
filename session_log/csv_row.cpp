// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/csv_row.h"

namespace salim {

// Builds CSV text in memory: csv_row passes each field through csv_field, which quotes only where
// needed, so a comma or line break inside a value cannot split the row.
std::string csv_field(std::string_view value) {
    if (value.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(value);
    }
    std::string quoted;
    quoted.reserve(value.size() + 2);
    quoted.push_back('"');
    for (const char c : value) {
        if (c == '"') {
            quoted.push_back('"');
        }
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

std::string csv_row(const std::vector<std::string>& fields) {
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // An empty field keeps its place: "a", "" and "b" give a,,b.
        if (i > 0) {
            row.push_back(',');
        }
        row += csv_field(fields[i]);
    }
    row += "\r\n";
    return row;
}

}  // namespace salim
