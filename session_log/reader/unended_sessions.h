// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session_log/reader/session_log_reader.h"

namespace salim {

// A change to one player's session log that gives a session which was never ended (the program
// killed, the power gone, the tab crashed) the row it would have had if it had been left:
// status "stopped", its answers counted.
struct SessionRowRepair {
    // The row to replace, exactly as the game wrote it; empty when the row is new.
    std::string old_row;
    // The row to put in its place, or to append.
    std::string new_row;

    friend bool operator==(const SessionRowRepair&, const SessionRowRepair&) = default;
};

// What is known of one player's sessions in one folder.
struct UnendedSessionInputs {
    // The texts of the session log and of the answer log beside it.
    std::string_view session_log;
    std::string_view answer_log;
    // Rows written ahead for sessions while they were played (the desktop keeps the open
    // session's row current in a file of its own), each a session log row, header or not.
    std::vector<std::string> open_rows;
    // The same of sessions that another running program still plays: left to it.
    std::vector<std::string> still_played;
    // Sessions whose rows are in another of the player's logs (the fallback folder): they have
    // their row already.
    std::vector<SessionRecord> logged_elsewhere;
    // When given, only the sessions that started at these moments are looked at: the ones this
    // device is known to have played (the browser's log also holds rows brought in from files,
    // whose sessions may have their rows in a file not brought in yet).
    std::optional<std::vector<LocalTime>> only_sessions;
};

// The repairs that leave exactly one row for every session of `game` that has answers or an
// open row with answers:
// - a session with no row gets one: its open row, or else one made from its answers, started
//   when it started and ended at the last moment known (the open row's end, or the start plus
//   the answers' own times, whichever is later);
// - a session whose one row is "stopped" and counts fewer answers than the answer log holds
//   (the program ended between writing an answer and its row) gets that row with the answers'
//   counts;
// - anything else is left as it is: a session with rows enough, with two rows already, or with a
//   "completed" row, or a session still played. A session with no answer anywhere gets
//   nothing.
// Answers are counted once per level and question, so an answer row written twice counts once.
std::vector<SessionRowRepair> unended_session_repairs(const UnendedSessionInputs& inputs,
                                                      std::string_view game);

// The row text (with its CR LF) that the game writes for `session`.
std::string session_row_text(const SessionRecord& session);

}  // namespace salim
