// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "session_log/reader/answer_log_reader.h"
#include "session_log/reader/log_read_cache.h"
#include "session_log/reader/session_log_reader.h"

namespace salim {

// The level, counted from 1, from which the player's last game can go on: the level after the
// last one completed in it. Nothing when the last game ended (completed), when no game was
// played, or when that would be level 1. `game` is the game's key in the log rows.
//
// - Only rows whose game equals `game` count. A session is known by its start, from its session
//   row or rows, or from its answers alone (a game that was killed may have answers and no row).
// - A session with no answers at all (opened and left before the first one) is passed over: the
//   continue point stays that of the game before it. A session whose row counts answers that
//   the answer log does not hold still had answers; its levels are unknown, so it gives nothing.
// - The last game is the remaining session with the latest start. If any of its rows has the
//   status "completed" (a provisional "stopped" row may stand beside the final one), nothing is
//   offered.
// - Otherwise a level counts as completed in it when its last question (TRIALS_PER_LEVEL) was
//   answered. The game goes on from the level after the highest completed one; with none
//   completed, from the lowest level answered in it, the level that game started from, so a
//   continued game left early offers the same level again. Nothing when that level is 1 or
//   beyond TOTAL_LEVELS.
std::optional<int> continue_level(const std::vector<SessionRecord>& sessions,
                                  const std::vector<AnswerEntry>& answers, std::string_view game);

// The same, read from the session log at `session_log` and the answer log beside it
// (answer_log_beside); nothing when neither can be read. A log that is missing or cannot be
// read counts as holding no rows.
std::optional<int> continue_level_of_log(const std::filesystem::path& session_log,
                                         std::string_view game);

// The same, from the logs as read.
std::optional<int> continue_level_of_records(const LoggedRecords& logs, std::string_view game);

}  // namespace salim
