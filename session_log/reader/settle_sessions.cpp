// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/settle_sessions.h"

#include <array>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "session_log/answer_log.h"
#include "session_log/csv_row.h"
#include "session_log/file_bytes.h"
#include "session_log/log_file_append.h"
#include "session_log/open_row_file.h"
#include "session_log/reader/log_text_file.h"
#include "session_log/reader/unended_sessions.h"
#include "session_log/shared_session_logger.h"

namespace salim {

namespace {

// Gives sessions that were never ended their row in one player's log folders. Both folders are
// read before either is settled, because the repairs of one depend on the rows and running games
// of the other. unended_session_repairs works out the rows from the texts alone; the code here
// appends or replaces them, counts what succeeded, and keeps a folder's open-row files when a read
// or write failed.
std::string session_header() {
    return csv_row(
        std::vector<std::string>(SESSION_LOG_COLUMNS.begin(), SESSION_LOG_COLUMNS.end()));
}

// One folder's logs and left rows.
struct Folder {
    std::filesystem::path dir;
    std::vector<LeftOpenRow> left;
    LogText sessions;
    LogText answers;
};

Folder read_folder(const std::filesystem::path& dir, std::string_view game_key) {
    Folder folder;
    folder.dir = dir;
    // Claimed before the logs are read: a row that another program appended before letting go
    // of its file is then in what is read, and is not made a second time.
    folder.left = claim_left_open_rows(dir, game_key);
    folder.sessions = read_log_text(dir / session_log_file_name(game_key));
    folder.answers = read_log_text(dir / answer_log_file_name(game_key));
    return folder;
}

bool readable(const LogText& text) {
    return text.status != LogText::Status::unreadable;
}

}  // namespace

bool replace_log_row(const std::filesystem::path& path, std::string_view old_row,
                     std::string_view new_row) {
    try {
        FileBytes file = read_file_bytes(path);
        // An empty old_row would match at the end of the text, and the replacement would become an
        // insertion there.
        if (!file.ok() || old_row.empty()) {
            return false;
        }
        std::string& text = file.bytes;
        std::size_t at = text.rfind(old_row);
        // A match counts only at the start of a line, at 0 or just after a line feed; one inside a
        // longer line sends the search on towards the front. As old_row brings its own line end,
        // such a match is a whole line.
        while (at != std::string::npos && at != 0 && text[at - 1] != '\n') {
            at = at == 0 ? std::string::npos : text.rfind(old_row, at - 1);
        }
        if (at == std::string::npos) {
            return false;
        }
        text.replace(at, old_row.size(), new_row);
        return replace_file_bytes(path, text, ".settle");
    } catch (...) {
        return false;
    }
}

SettleOutcome settle_unended_sessions(const std::filesystem::path& dir,
                                      const std::filesystem::path& fallback_dir,
                                      std::string_view game_key, bool replace_rows,
                                      const std::optional<std::vector<LocalTime>>& only_sessions) {
    SettleOutcome outcome;
    std::vector<Folder> folders;
    for (const std::filesystem::path& place : {dir, fallback_dir}) {
        // A folder that is not there holds nothing to settle, and reads as empty.
        const bool again = !folders.empty() && folders.front().dir == place;
        if (!place.empty() && !again) {
            folders.push_back(read_folder(place, game_key));
        }
    }
    for (std::size_t index = 0; index < folders.size(); ++index) {
        Folder& folder = folders[index];
        UnendedSessionInputs inputs;
        inputs.only_sessions = only_sessions;
        // A folder needs both of its own logs but only the session log of the other: a row hidden
        // in an unread one could be written here a second time.
        bool all_read = readable(folder.sessions) && readable(folder.answers);
        for (std::size_t other = 0; other < folders.size(); ++other) {
            if (other != index) {
                all_read = all_read && readable(folders[other].sessions);
                for (SessionRecord& session :
                     read_session_log(folders[other].sessions.text).sessions) {
                    inputs.logged_elsewhere.push_back(std::move(session));
                }
            }
        }
        if (!all_read) {
            // What is there cannot be known; the left rows wait for a later start.
            for (LeftOpenRow& left : folder.left) {
                if (left.file) {
                    left.file->keep();
                }
            }
            continue;
        }
        inputs.session_log = folder.sessions.text;
        inputs.answer_log = folder.answers.text;
        for (const LeftOpenRow& left : folder.left) {
            if (!left.still_played()) {
                inputs.open_rows.push_back(left.text);
            }
        }
        // Taken from both folders, so that a session in play is left alone in whichever of them
        // its answers lie.
        for (const Folder& any : folders) {
            for (const LeftOpenRow& left : any.left) {
                if (left.still_played()) {
                    inputs.still_played.push_back(left.text);
                }
            }
        }
        bool all_placed = true;
        const std::filesystem::path log = folder.dir / session_log_file_name(game_key);
        for (const SessionRowRepair& repair : unended_session_repairs(inputs, game_key)) {
            // An empty old_row marks a session with no row in this log yet. Other repairs are
            // passed over when replace_rows is false, which does not count as a failure.
            if (repair.old_row.empty()) {
                const bool added = append_log_row(log, session_header(), repair.new_row);
                outcome.rows_added += added ? 1 : 0;
                all_placed = all_placed && added;
            } else if (replace_rows) {
                const bool replaced = replace_log_row(log, repair.old_row, repair.new_row);
                outcome.rows_replaced += replaced ? 1 : 0;
                all_placed = all_placed && replaced;
            }
        }
        if (!all_placed) {
            // Which file belongs to the row that failed is not tracked, so all of the folder's
            // files stay. Rows that did get in are found in the log next time and not added again.
            for (LeftOpenRow& left : folder.left) {
                if (left.file) {
                    left.file->keep();
                }
            }
        }
        // The claims go here, and with them the files whose rows are in the log now.
    }
    return outcome;
}

}  // namespace salim
