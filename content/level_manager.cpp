// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/level_manager.h"

#include <algorithm>

#include "content/constants.h"
#include "content/random.h"

namespace salim {

void LevelManager::start_level(int level_index) {
    current_level = level_index;
    current_trial_index = 0;
    score = 0;

    const LevelConfig config = get_level_config(level_index);
    trials.clear();
    trials.reserve(TRIALS_PER_LEVEL);
    for (int i = 0; i < TRIALS_PER_LEVEL; ++i) {
        std::string_view kind =
            config.kinds.empty() ? std::string_view() : random_choice(config.kinds);
        TrialBuilder build = kind.empty() ? nullptr : find_builder(kind);
        // The level table names only known kinds; should a band ever name none or another, the
        // level still gets a trial instead of stopping the game.
        if (build == nullptr) {
            kind = BUILDERS.front().kind;
            build = BUILDERS.front().build;
        }
        Trial trial = build(config);
        trial.kind = std::string(kind);
        trials.push_back(std::move(trial));
    }
    current_trial = trials.front();
}

const Trial* LevelManager::get_current_trial() const {
    return current_trial ? &*current_trial : nullptr;
}

bool LevelManager::check_answer(int option_index) {
    if (!current_trial || option_index != current_trial->correct_index) {
        return false;
    }
    ++score;
    return true;
}

bool LevelManager::next_trial() {
    const int trial_count = static_cast<int>(trials.size());
    current_trial_index = std::min(current_trial_index + 1, trial_count);
    if (current_trial_index < trial_count) {
        current_trial = trials[static_cast<std::size_t>(current_trial_index)];
        return true;
    }
    return false;
}

bool LevelManager::is_last_level() const {
    return current_level >= TOTAL_LEVELS - 1;
}

void LevelManager::next_level() {
    ++current_level;
}

LevelInfo LevelManager::get_level_info() const {
    return {current_level + 1, current_trial_index + 1, static_cast<int>(trials.size()), score};
}

}  // namespace salim
