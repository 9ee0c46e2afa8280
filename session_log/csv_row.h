// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace salim {

// Gives one value as a field of the common CSV dialect: the value as it is, or in double quotes
// (with inner double quotes doubled) when it holds a comma, a double quote, a CR or an LF.
std::string csv_field(std::string_view value);

// Gives one CSV row: the fields joined by commas, ended by CR LF on every platform.
std::string csv_row(const std::vector<std::string>& fields);

}  // namespace salim
