// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "session_log/reader/answer_log_reader.h"
#include "session_log/reader/answer_summary.h"
#include "session_log/reader/session_log_reader.h"

namespace salim {

// How many games at each end of a range the comparison takes, when there are enough.
inline constexpr std::size_t COMPARED_GAMES = 5;

// The figures of one group of games: right answers by kind in the game's order (only kinds
// answered), all of them, and the middle answer time.
struct GroupFigures {
    std::vector<KindTally> kinds;
    long long correct = 0;
    long long answers = 0;
    long long median_ms = 0;
};

// One line of the comparison's table, its cells in words.
struct ComparisonRow {
    std::string label;  // "남은 돈", "모든 문제", "답하는 데 걸린 시간(가운데 값)"
    std::string first;  // "17 / 20 (85%)", "8.1초", "—" where the group has none
    std::string recent;
};

// The first and the most recent games of a range side by side. A game is a session row with
// its answers in the answer log; sessions without answer rows (played before answers were
// logged, or left before the first one) are not games here.
struct GameComparison {
    long long games = 0;
    // Sessions of the range left out for having no answer rows.
    long long sessions_without_answers = 0;
    // Games in each group: COMPARED_GAMES from ten games on; below that half of them, so that
    // no game stands in both; 0 with fewer than two games, when there is no comparison.
    std::size_t group_size = 0;
    GroupFigures first;
    GroupFigures recent;
    std::string first_label;   // "처음 5번"
    std::string recent_label;  // "최근 5번"
    std::vector<ComparisonRow> rows;
    // What the numbers show, in one calm sentence that only describes.
    std::string sentence;
    // When the groups are small, or nothing can be compared, why, plainly; else empty.
    std::string note;

    bool compared() const { return group_size > 0; }
};

// Compares the first and the latest games among `sessions` (in the order they started) with
// their `answers` (those of the same range).
GameComparison compare_games(const std::vector<SessionRecord>& sessions,
                             const std::vector<AnswerEntry>& answers);
// The same with the answers grouped by session (group_answers).
GameComparison compare_grouped_games(const std::vector<SessionRecord>& sessions,
                                     const std::vector<SessionAnswers>& groups);

}  // namespace salim
