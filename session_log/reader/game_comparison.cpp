// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/game_comparison.h"

#include <algorithm>
#include <array>
#include <set>
#include <span>
#include <string_view>
#include <utility>

#include "session_log/reader/answers_view.h"

namespace salim {

namespace {

// Shares closer than this many percentage points, and times within a tenth of each other,
// are called alike: a game or two can move them that much.
constexpr int ALIKE_PERCENT_POINTS = 5;

int rounded_percent(long long part, long long whole) {
    return whole > 0 ? static_cast<int>((part * 200 + whole) / (whole * 2)) : 0;
}

std::string share_text(long long correct, long long answers) {
    if (answers == 0) {
        return "—";
    }
    return std::to_string(correct) + " / " + std::to_string(answers) + " (" +
           std::to_string(rounded_percent(correct, answers)) + "%)";
}

using Games = std::span<const SessionAnswers* const>;

GroupFigures figures_of(Games games) {
    GroupFigures figures;
    std::vector<long long> times;
    std::array<KindTally, ANSWER_KINDS.size()> by_kind;
    for (const SessionAnswers* game : games) {
        for (std::size_t k = 0; k < ANSWER_KINDS.size(); ++k) {
            by_kind[k].answers += game->kind_answers[k];
            by_kind[k].correct += game->kind_correct[k];
        }
        figures.answers += static_cast<long long>(game->times_ms.size());
        figures.correct += game->correct;
        times.insert(times.end(), game->times_ms.begin(), game->times_ms.end());
    }
    for (std::size_t k = 0; k < ANSWER_KINDS.size(); ++k) {
        if (by_kind[k].answers > 0) {
            by_kind[k].kind = std::string(ANSWER_KINDS[k]);
            figures.kinds.push_back(by_kind[k]);
        }
    }
    figures.median_ms = median_of(std::move(times));
    return figures;
}

const KindTally* tally_of(const GroupFigures& figures, std::string_view kind) {
    for (const KindTally& tally : figures.kinds) {
        if (tally.kind == kind) {
            return &tally;
        }
    }
    return nullptr;
}

std::vector<ComparisonRow> rows_of(const GroupFigures& first, const GroupFigures& recent) {
    std::vector<ComparisonRow> rows;
    for (const std::string_view kind : ANSWER_KINDS) {
        const KindTally* before = tally_of(first, kind);
        const KindTally* after = tally_of(recent, kind);
        if (before == nullptr && after == nullptr) {
            continue;
        }
        rows.push_back({answer_kind_label(kind),
                        before ? share_text(before->correct, before->answers) : "—",
                        after ? share_text(after->correct, after->answers) : "—"});
    }
    rows.push_back({"모든 문제", share_text(first.correct, first.answers),
                    share_text(recent.correct, recent.answers)});
    rows.push_back({"답하는 데 걸린 시간(가운데 값)", answer_seconds_text(first.median_ms),
                    answer_seconds_text(recent.median_ms)});
    return rows;
}

std::string sentence_of(const GameComparison& c) {
    const int before = rounded_percent(c.first.correct, c.first.answers);
    const int after = rounded_percent(c.recent.correct, c.recent.answers);
    std::string text = c.first_label + "과 " + c.recent_label + "을 견주면, 맞힌 비율은 ";
    if (after - before >= ALIKE_PERCENT_POINTS) {
        text += std::to_string(before) + "%에서 " + std::to_string(after) + "%로 높아졌고";
    } else if (before - after >= ALIKE_PERCENT_POINTS) {
        text += std::to_string(before) + "%에서 " + std::to_string(after) + "%로 낮아졌고";
    } else {
        text += std::to_string(before) + "%와 " + std::to_string(after) + "%로 비슷하고";
    }
    text += ", 답하는 데 걸린 시간(가운데 값)은 ";
    const std::string first_time = answer_seconds_text(c.first.median_ms);
    const std::string recent_time = answer_seconds_text(c.recent.median_ms);
    if (c.recent.median_ms * 10 <= c.first.median_ms * 9) {
        text += first_time + "에서 " + recent_time + "로 짧아졌습니다.";
    } else if (c.recent.median_ms * 10 >= c.first.median_ms * 11) {
        text += first_time + "에서 " + recent_time + "로 길어졌습니다.";
    } else {
        text += first_time + "와 " + recent_time + "로 비슷합니다.";
    }
    return text;
}

}  // namespace

GameComparison compare_games(const std::vector<SessionRecord>& sessions,
                             const std::vector<AnswerEntry>& answers) {
    return compare_grouped_games(sessions, group_answers(answers));
}

GameComparison compare_grouped_games(const std::vector<SessionRecord>& sessions,
                                     const std::vector<SessionAnswers>& groups) {
    GameComparison comparison;
    // Each session once (a provisional row may stand beside the final one), in the order of
    // their starts; two starting in the same second keep the order they came in.
    std::vector<const SessionRecord*> ordered;
    for (const SessionRecord& session : sessions) {
        ordered.push_back(&session);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const SessionRecord* a, const SessionRecord* b) {
                         return a->started_at < b->started_at;
                     });
    using Key = std::pair<LocalTime, std::string_view>;
    std::set<Key> seen;
    std::vector<const SessionAnswers*> games;
    for (const SessionRecord* session : ordered) {
        if (!seen.insert(Key{session->started_at, session->game}).second) {
            continue;
        }
        const SessionAnswers* found =
            answers_of_session(groups, session->started_at, session->game);
        if (found == nullptr) {
            comparison.sessions_without_answers += 1;
            continue;
        }
        games.push_back(found);
    }
    comparison.games = static_cast<long long>(games.size());
    if (games.size() < 2) {
        comparison.note = games.empty()
                              ? "이 기간에는 문제마다의 기록이 있는 게임이 없어 견줄 수 없습니다."
                              : "이 기간에는 게임이 한 번뿐이라 견줄 수 없습니다. 두 번 "
                                "이상 하면 처음과 최근을 견주어 보여 드립니다.";
        return comparison;
    }
    const std::size_t size = std::min(COMPARED_GAMES, games.size() / 2);
    comparison.group_size = size;
    comparison.first_label = "처음 " + std::to_string(size) + "번";
    comparison.recent_label = "최근 " + std::to_string(size) + "번";
    const Games all(games.data(), games.size());
    comparison.first = figures_of(all.first(size));
    comparison.recent = figures_of(all.last(size));
    comparison.rows = rows_of(comparison.first, comparison.recent);
    comparison.sentence = sentence_of(comparison);
    if (size < COMPARED_GAMES) {
        comparison.note = "이 기간의 게임이 " + std::to_string(games.size()) +
                          "번이라 겹치지 않게 처음 " + std::to_string(size) + "번과 최근 " +
                          std::to_string(size) +
                          "번을 견주었습니다. 게임 수가 적어 숫자가 조금만 달라도 차이가 "
                          "크게 보일 수 있습니다.";
    }
    return comparison;
}

}  // namespace salim
