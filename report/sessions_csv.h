// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

#include "session_log/reader/session_log_reader.h"

namespace salim {

// The sessions as a CSV file for spreadsheets: a UTF-8 byte-order mark, without which common
// office software shows Korean as garbage, then the log's own header and rows, so that the file
// can be read back like a log.
std::string sessions_csv(const std::vector<SessionRecord>& sessions);

}  // namespace salim
