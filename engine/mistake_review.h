// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <vector>

#include "content/levels.h"

namespace salim {

// One wrong answer, kept so that the player can go over it after the level or the game.
struct Mistake {
    // The level and question as the screen showed them (from 1).
    int level = 1;
    int question = 1;
    // The trial as it was shown: its ledger, question, options and right answer.
    Trial trial{"", "", {}};
    // The option the player chose, in button order (from 0).
    int chosen_index = 0;

    friend bool operator==(const Mistake&, const Mistake&) = default;
};

// The wrong answers of the current level and of the current game, and the review of them that the
// level-complete and game-complete screens open: one mistake at a time, forward and back, until
// the player leaves it. It knows nothing of screens or input; the engine drives it.
class MistakeReview {
  public:
    // Which wrong answers a review goes over.
    enum class Scope { LEVEL, GAME };

    // A new game (a new session) begins: both lists are emptied and any review closed.
    void start_game();
    // A level begins: its list is emptied and any review closed; the game's list stays.
    void start_level();
    // A wrong answer was given.
    void record(Mistake mistake);

    // The wrong answers of a scope, in the order they were given.
    const std::vector<Mistake>& mistakes(Scope scope) const;

    // Opens the review of a scope at its first wrong answer; false, and nothing opened, when
    // the scope has none.
    bool open(Scope scope);
    // Moves to the next wrong answer; past the last the review closes. False when it closed.
    bool next();
    // Moves to the previous wrong answer; at the first it stays there.
    void previous();
    void close();

    bool is_open() const { return scope_.has_value(); }
    // The wrong answer shown, or nullptr when the review is closed.
    const Mistake* current() const;
    // Where the review stands: the index of the shown answer (from 0) and how many there are;
    // both 0 when closed.
    int index() const { return is_open() ? index_ : 0; }
    int count() const;

  private:
    std::vector<Mistake> level_;
    std::vector<Mistake> game_;
    std::optional<Scope> scope_;
    int index_ = 0;
};

}  // namespace salim
