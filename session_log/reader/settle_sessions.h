// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "session_log/local_clock.h"

namespace salim {

// What settling one player's logs did.
struct SettleOutcome {
    int rows_added = 0;
    int rows_replaced = 0;
};

// Gives every session of one player that was never ended its one "stopped" row
// (unended_session_repairs), in the player's log folder `dir` and in their fallback folder
// `fallback_dir` (either may be empty): the rows that ended programs left in their open-row
// files (OpenRowFile), and rows made from the answer logs, are appended to the session log of
// the folder that holds them, and a row that counts too few answers is replaced. A folder whose
// session log cannot be read is left as it is, its open-row files with it, so that nothing is
// counted twice; an open-row file whose row found its place is removed. A session still being
// played by another program (its file held) is left to that program. `replace_rows` false
// leaves rows already in a log as they are and only appends (the browser's log file is a view of
// its storage that only grows). `only_sessions`, when given, limits it to the sessions that
// started at those moments (UnendedSessionInputs::only_sessions).
SettleOutcome settle_unended_sessions(
    const std::filesystem::path& dir, const std::filesystem::path& fallback_dir,
    std::string_view game_key, bool replace_rows = true,
    const std::optional<std::vector<LocalTime>>& only_sessions = std::nullopt);

// Replaces the row `old_row` (a whole line, with its CR LF) of the log at `path` with `new_row`,
// through a file beside it that then takes the log's place, so that a failed write loses
// nothing. Of several such lines the last is replaced. False, with the log as it was, when the
// line is not there or the log could not be written.
bool replace_log_row(const std::filesystem::path& path, std::string_view old_row,
                     std::string_view new_row);

}  // namespace salim
