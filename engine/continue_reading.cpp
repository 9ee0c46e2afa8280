// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop reads the logs afresh at each look: other copies of the game and the report may
// write them between two looks.

#include "engine/choice_engine.h"
#include "session_log/reader/continue_point.h"
#include "session_log/reader/training_days.h"

namespace salim {

std::optional<int> ChoiceGame::_read_continue_level() {
    return continue_level_of_log(session_logger.log_file_path(), session_logger.game_key);
}

std::optional<std::map<std::chrono::local_days, long long>> ChoiceGame::_read_played_days() {
    LogReadCache logs(session_logger.log_file_path());
    return played_ms_by_day(logs.records(), session_logger.game_key);
}

}  // namespace salim
