// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/answer_clock.h"

namespace salim {

namespace {

// `later - earlier`, or 0 when the clock went back in between.
std::uint64_t span(std::uint64_t earlier, std::uint64_t later) {
    return later > earlier ? later - earlier : 0;
}

}  // namespace

void AnswerClock::shown(std::uint64_t now) {
    _shown_at = now;
    _away_total = 0;
    if (_away_since) {
        // Away spells before the question belong to no question.
        _away_since = now;
    }
}

void AnswerClock::away(std::uint64_t now) {
    if (!_away_since) {
        _away_since = now;
    }
}

void AnswerClock::back(std::uint64_t now) {
    if (!_away_since) {
        return;
    }
    if (_shown_at) {
        _away_total += span(*_away_since, now);
    }
    _away_since.reset();
}

std::uint64_t AnswerClock::elapsed(std::uint64_t now) const {
    if (!_shown_at) {
        return 0;
    }
    std::uint64_t away = _away_total;
    if (_away_since) {
        away += span(*_away_since, now);
    }
    const std::uint64_t total = span(*_shown_at, now);
    return total > away ? total - away : 0;
}

}  // namespace salim
