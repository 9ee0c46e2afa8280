// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "session_log/shared_session_logger.h"

namespace salim {

// A row written for a session that is still open, because the program may be put away and
// never run again (a browser page kept in its back/forward cache and later thrown out of it). If
// the program does run again, the row is taken back and the session goes on, so that it ends up
// in the log once.
struct ProvisionalRow {
    std::filesystem::path file;
    // Whether the row made the file, which then got its header line with the row.
    bool made_file = false;
    // Where the row begins in the file, and its bytes.
    long long offset = 0;
    std::string bytes;
};

// Writes the row that `logger`'s open session would leave if it were finished now with
// `status`, leaving `logger` itself as it is. Nothing when no session is open, or when the row
// did not go into the logger's own log file (then it could not be found to be taken back).
std::optional<ProvisionalRow> write_provisional_row(const SessionLogger& logger,
                                                    std::string_view status);

// Takes a provisional row back out of its file, keeping whatever was appended after it; a file
// that the row made and that holds nothing but its header and the row is removed. False, with
// the file left as it is, when the row is no longer where it was written.
bool retract_provisional_row(const ProvisionalRow& row);

}  // namespace salim
