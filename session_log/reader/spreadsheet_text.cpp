// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/spreadsheet_text.h"

namespace salim {

bool starts_spreadsheet_formula(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    switch (text.front()) {
        case '=':
        case '+':
        case '-':
        case '@':
        case '\t':
        case '\r':
            return true;
        default:
            return false;
    }
}

std::string spreadsheet_safe_text(std::string_view text) {
    std::string safe;
    if (starts_spreadsheet_formula(text)) {
        safe.push_back(SPREADSHEET_TEXT_MARK);
    }
    safe += text;
    return safe;
}

std::string_view spreadsheet_plain_text(std::string_view text) {
    if (text.size() >= 2 && text.front() == SPREADSHEET_TEXT_MARK &&
        starts_spreadsheet_formula(text.substr(1))) {
        text.remove_prefix(1);
    }
    return text;
}

}  // namespace salim
