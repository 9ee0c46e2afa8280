// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/answer_summary.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <utility>

namespace salim {

long long median_of(std::vector<long long> values) {
    if (values.empty()) {
        return 0;
    }
    const std::size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle),
                     values.end());
    const long long upper = values[middle];
    if (values.size() % 2 == 1) {
        return upper;
    }
    const long long lower =
        *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle));
    // Halved apart, so that two large values cannot overflow their sum.
    return lower / 2 + upper / 2 + (lower % 2 + upper % 2) / 2;
}

namespace {

void add_answer(SessionAnswers& group, const AnswerEntry& answer) {
    group.times_ms.push_back(answer.answer_ms);
    group.correct += answer.correct ? 1 : 0;
    const auto kind = std::find(ANSWER_KINDS.begin(), ANSWER_KINDS.end(), answer.kind);
    if (kind != ANSWER_KINDS.end()) {
        const auto k = static_cast<std::size_t>(kind - ANSWER_KINDS.begin());
        ++group.kind_answers[k];
        group.kind_correct[k] += answer.correct ? 1 : 0;
    }
}

bool group_before(const SessionAnswers& group, LocalTime started_at, std::string_view game) {
    if (group.started_at != started_at) {
        return group.started_at < started_at;
    }
    return std::string_view(group.game) < game;
}

}  // namespace

std::vector<SessionAnswers> group_answers(const std::vector<AnswerEntry>& answers) {
    // Keyed by views of the answers' own texts: years of answers are grouped without a copy
    // of each one's game.
    using Key = std::pair<LocalTime, std::string_view>;
    std::map<Key, SessionAnswers> groups;
    auto last = groups.end();
    for (const AnswerEntry& answer : answers) {
        const Key key{answer.session_started_at, answer.game};
        // Answers come a session at a time: most belong to the session of the one before.
        if (last == groups.end() || last->first != key) {
            last = groups.try_emplace(key).first;
            if (last->second.times_ms.empty()) {
                last->second.started_at = answer.session_started_at;
                last->second.game = answer.game;
            }
        }
        add_answer(last->second, answer);
    }
    std::vector<SessionAnswers> grouped;
    grouped.reserve(groups.size());
    for (auto& [key, group] : groups) {
        group.median_ms = median_of(group.times_ms);
        grouped.push_back(std::move(group));
    }
    return grouped;
}

void add_later_answers(std::vector<SessionAnswers>& groups, std::span<const AnswerEntry> later) {
    std::size_t first_changed = groups.size();
    for (const AnswerEntry& answer : later) {
        if (groups.empty() || groups.back().started_at != answer.session_started_at ||
            groups.back().game != answer.game) {
            groups.push_back({answer.session_started_at, answer.game, {}, 0, 0, {}, {}});
        }
        first_changed = std::min(first_changed, groups.size() - 1);
        add_answer(groups.back(), answer);
    }
    for (std::size_t g = first_changed; g < groups.size(); ++g) {
        groups[g].median_ms = median_of(groups[g].times_ms);
    }
}

const SessionAnswers* answers_of_session(const std::vector<SessionAnswers>& groups,
                                         LocalTime started_at, std::string_view game) {
    const auto found = std::lower_bound(
        groups.begin(), groups.end(), started_at,
        [&](const SessionAnswers& group, LocalTime at) { return group_before(group, at, game); });
    return found != groups.end() && found->started_at == started_at && found->game == game
               ? &*found
               : nullptr;
}

AnswerSummary summarize_answers(const std::vector<SessionRecord>& sessions,
                                const std::vector<AnswerEntry>& answers) {
    return summarize_answer_groups(sessions, group_answers(answers));
}

AnswerSummary summarize_answer_groups(const std::vector<SessionRecord>& sessions,
                                      const std::vector<SessionAnswers>& groups) {
    AnswerSummary summary;
    std::array<KindTally, ANSWER_KINDS.size()> tallies;
    for (const SessionAnswers& group : groups) {
        summary.answers += static_cast<long long>(group.times_ms.size());
        for (std::size_t k = 0; k < ANSWER_KINDS.size(); ++k) {
            tallies[k].answers += group.kind_answers[k];
            tallies[k].correct += group.kind_correct[k];
        }
    }
    for (std::size_t k = 0; k < ANSWER_KINDS.size(); ++k) {
        if (tallies[k].answers > 0) {
            tallies[k].kind = std::string(ANSWER_KINDS[k]);
            summary.kinds.push_back(std::move(tallies[k]));
        }
    }

    std::vector<bool> joined(groups.size(), false);
    std::vector<SessionAnswerTime> times;
    for (const SessionRecord& session : sessions) {
        const SessionAnswers* found = answers_of_session(groups, session.started_at, session.game);
        if (found == nullptr) {
            summary.sessions_without_answers += session.answers() > 0 ? 1 : 0;
            continue;
        }
        // Two rows of one session (a provisional row kept beside the final one) chart once.
        const auto index = static_cast<std::size_t>(found - groups.data());
        if (joined[index]) {
            continue;
        }
        joined[index] = true;
        times.push_back(
            {session.started_at, static_cast<long long>(found->times_ms.size()), found->median_ms});
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (!joined[g]) {
            summary.answers_without_session += static_cast<long long>(groups[g].times_ms.size());
        }
    }
    std::stable_sort(times.begin(), times.end(),
                     [](const SessionAnswerTime& a, const SessionAnswerTime& b) {
                         return a.started_at < b.started_at;
                     });
    const std::size_t first =
        times.size() > ANSWER_SESSIONS_CHARTED ? times.size() - ANSWER_SESSIONS_CHARTED : 0;
    summary.times.assign(times.begin() + static_cast<std::ptrdiff_t>(first), times.end());
    return summary;
}

}  // namespace salim
