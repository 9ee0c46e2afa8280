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

AnswerSummary summarize_answers(const std::vector<SessionRecord>& sessions,
                                const std::vector<AnswerEntry>& answers) {
    AnswerSummary summary;
    summary.answers = static_cast<long long>(answers.size());
    std::array<KindTally, ANSWER_KINDS.size()> tallies;
    for (const AnswerEntry& answer : answers) {
        const auto kind = std::find(ANSWER_KINDS.begin(), ANSWER_KINDS.end(), answer.kind);
        if (kind != ANSWER_KINDS.end()) {
            KindTally& tally = tallies[static_cast<std::size_t>(kind - ANSWER_KINDS.begin())];
            ++tally.answers;
            tally.correct += answer.correct ? 1 : 0;
        }
    }
    for (std::size_t k = 0; k < ANSWER_KINDS.size(); ++k) {
        if (tallies[k].answers > 0) {
            tallies[k].kind = std::string(ANSWER_KINDS[k]);
            summary.kinds.push_back(std::move(tallies[k]));
        }
    }

    // Keyed by views of the answers' own texts: years of answers are grouped without a copy
    // of each one's game.
    using Key = std::pair<LocalTime, std::string_view>;
    std::map<Key, std::vector<long long>> times_of;
    auto last = times_of.end();
    for (const AnswerEntry& answer : answers) {
        const Key key{answer.session_started_at, answer.game};
        // Answers come a session at a time: most belong to the session of the one before.
        if (last == times_of.end() || last->first != key) {
            last = times_of.try_emplace(key).first;
        }
        last->second.push_back(answer.answer_ms);
    }
    std::map<Key, bool> joined;
    std::vector<SessionAnswerTime> times;
    for (const SessionRecord& session : sessions) {
        const Key key{session.started_at, session.game};
        const auto found = times_of.find(key);
        if (found == times_of.end()) {
            summary.sessions_without_answers += session.answers() > 0 ? 1 : 0;
            continue;
        }
        // Two rows of one session (a provisional row kept beside the final one) chart once.
        if (joined[key]) {
            continue;
        }
        joined[key] = true;
        times.push_back({session.started_at, static_cast<long long>(found->second.size()),
                         median_of(found->second)});
    }
    for (const auto& [key, values] : times_of) {
        if (!joined[key]) {
            summary.answers_without_session += static_cast<long long>(values.size());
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
