// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace salim {

// Which of the game's two logs a file is.
enum class LogKind { sessions, answers };

// What bringing a log file from elsewhere (another device, a backup) into the kept logs comes
// to: the rows to append to one of them and a message for the player.
struct LogImport {
    // The file is one of the game's logs with at least one readable row.
    bool ok = false;
    LogKind file = LogKind::sessions;
    // Complete rows as the game writes them (CR LF ended, no header), only the new ones, in the
    // order of the file; empty when there is nothing new.
    std::string rows;
    long long sessions_added = 0;
    long long answers_added = 0;
    // Rows of the file that are kept already, or stood in the file before.
    long long already_kept = 0;
    long long skipped_rows = 0;
    // In Korean, calm, for the dialog.
    std::string message;
};

// Compares the file `incoming` with what the device keeps (the whole texts of its session log
// and answer log, either possibly empty): a session log from elsewhere adds the sessions that
// are not kept, an answer log the answers; repeats within the file count once and damaged
// lines are skipped. A file that is not text, has no log header on its first line, or holds no
// readable row is refused.
LogImport import_log(std::string_view kept_sessions, std::string_view kept_answers,
                     std::string_view incoming);

}  // namespace salim
