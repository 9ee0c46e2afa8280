// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>

namespace salim {

// Times one question, from its being shown to its answer, leaving out the time the player was
// away (the window hidden, minimised or out of focus; the page hidden or put away). Readings
// are milliseconds of the engine's clock; a reading earlier than the one before (a clock that
// went back) counts as no time passing, never as negative time.
class AnswerClock {
  public:
    // A new question is shown: timing starts again. If the player is away at this moment, the
    // time until they are back is left out too.
    void shown(std::uint64_t now);
    // The player went away; a second call while away changes nothing.
    void away(std::uint64_t now);
    // The player is back; nothing when they were not away.
    void back(std::uint64_t now);

    // Milliseconds the player has had the question before them; 0 before any question.
    std::uint64_t elapsed(std::uint64_t now) const;
    bool is_away() const { return _away_since.has_value(); }

  private:
    std::optional<std::uint64_t> _shown_at;
    std::optional<std::uint64_t> _away_since;
    // Time away since the question was shown, ended spells only.
    std::uint64_t _away_total = 0;
};

}  // namespace salim
