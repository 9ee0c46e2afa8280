// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The player's weekly goal of days and the title's line of how the week stands against it.

#include "engine/choice_engine.h"
#include "session_log/reader/training_days.h"

namespace salim {

void ChoiceGame::_refresh_week_line() {
    try {
        if (const auto played = _read_played_days()) {
            const std::chrono::local_days day =
                today ? today() : local_day_of(std::chrono::system_clock::now());
            week_line = salim::week_line(week_progress(*played, day, weekly_goal));
        }
    } catch (...) {
        // Logs that cannot be read say nothing of the week.
        week_line.clear();
    }
}

void ChoiceGame::_next_weekly_goal() {
    weekly_goal = weekly_goal >= MAX_WEEKLY_GOAL ? MIN_WEEKLY_GOAL : weekly_goal + 1;
    // In the player's own settings.csv, its other setting kept; a goal that cannot be written
    // holds all the same while the program runs.
    GameSettings kept = read_settings(session_logger.player_log_dir());
    kept.weekly_goal = weekly_goal;
    write_settings(session_logger.player_log_dir(), kept);
    _refresh_week_line();
}

}  // namespace salim
