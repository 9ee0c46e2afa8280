// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <vector>

#include "content/levels.h"

namespace salim {

// Where the player stands in the current level, as the top bar and summary show it (from 1).
struct LevelInfo {
    int level = 1;
    int question = 1;
    int total_questions = 0;
    int score = 0;

    friend bool operator==(const LevelInfo&, const LevelInfo&) = default;
};

// Runs one level at a time: builds its trials when it starts, hands out the current trial,
// judges answers and counts the level's score. The engine reads and drives its public members.
class LevelManager {
  public:
    // Starts the level with this zero-based index: resets the trial index and score and builds
    // TRIALS_PER_LEVEL new trials, each of a kind drawn uniformly from the level's band.
    void start_level(int level_index);

    // The trial being shown, or nullptr before the first level has started.
    const Trial* get_current_trial() const;

    // True when the index is that of the right option; a right answer adds 1 to the score.
    bool check_answer(int option_index);

    // Moves to the next trial and tells whether there was one. Past the last trial the index
    // stays one past it and the last trial stays current.
    bool next_trial();

    // True from the index of the last level of the game on.
    bool is_last_level() const;

    // Steps the level index on without building trials; start_level does that.
    void next_level();

    LevelInfo get_level_info() const;

    int current_level = 0;
    int current_trial_index = 0;
    int score = 0;
    std::vector<Trial> trials;
    std::optional<Trial> current_trial;
};

}  // namespace salim
