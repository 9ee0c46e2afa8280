// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace salim {

// The game whose rows an import takes (the game's session key, which the tests hold it to).
inline constexpr std::string_view IMPORT_GAME_KEY = "torvek_68_salimsem";

// The most answers one session holds: 20 levels of 4 questions.
inline constexpr long long MAX_SESSION_ANSWERS = 80;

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
    // Readable rows that the game itself could not have written (another game's, a status or a
    // count it never writes), left out.
    long long refused_rows = 0;
    // In Korean, calm, for the dialog.
    std::string message;
};

// Compares the file `incoming` with what the device keeps (the whole texts of its session log
// and answer log, either possibly empty): a session log from elsewhere adds the sessions that
// are not kept, an answer log the answers; repeats within the file count once and damaged
// lines are skipped. Only rows that the game itself could have written are taken: its own game
// name, a status it writes, the times in the log's form with a duration that the logger could
// have worked out from them, language "ko", and counts within a game's; the others are left
// out and the message says how many and why. A file that is not text, has no log header on its
// first line, or holds no readable row is refused.
LogImport import_log(std::string_view kept_sessions, std::string_view kept_answers,
                     std::string_view incoming, std::string_view game = IMPORT_GAME_KEY);

}  // namespace salim
