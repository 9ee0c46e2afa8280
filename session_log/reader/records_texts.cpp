// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/records_texts.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "session_log/reader/date_range.h"
#include "session_log/reader/game_comparison.h"
#include "session_log/reader/log_import.h"
#include "session_log/reader/records_view.h"

namespace salim {

namespace {

void add_view_texts(const RecordsView& view, std::vector<std::string>& texts) {
    for (const SummaryItem& item : view.summary_items) {
        texts.push_back(item.label);
        texts.push_back(item.value);
    }
    for (const AccuracyBar& bar : view.recent) {
        texts.push_back(bar.label);
    }
    texts.push_back(view.recent_description);
    for (const DayBar& bar : view.days) {
        texts.push_back(bar.label);
        texts.push_back(bar.weekday);
        texts.push_back(bar.minutes);
    }
    texts.push_back(view.days_description);
    for (const SessionRow& row : view.rows) {
        texts.push_back(row.when);
        texts.push_back(row.result);
        texts.push_back(row.duration);
    }
    const AnswersView& answers = view.answers;
    texts.push_back(answers.note);
    for (const KindRow& row : answers.kinds) {
        texts.push_back(row.label);
        texts.push_back(row.text);
    }
    texts.push_back(answers.kinds_description);
    for (const AnswerTimeBar& bar : answers.times) {
        texts.push_back(bar.label);
        texts.push_back(bar.value);
    }
    texts.push_back(answers.times_description);
    for (const auto& tick : answers.times_ticks) {
        texts.push_back(tick.second);
    }
}

// Answers for the sessions from the `first`th on, one of each kind, whose times grow or shrink
// with `step` milliseconds a session from `start`.
std::vector<AnswerEntry> sample_answers(const std::vector<SessionRecord>& sessions,
                                        std::size_t first, long long start, long long step) {
    std::vector<AnswerEntry> answers;
    for (std::size_t i = first; i < sessions.size(); ++i) {
        int question = 0;
        for (const std::string_view kind : ANSWER_KINDS) {
            AnswerEntry answer;
            answer.game = sessions[i].game;
            answer.session_started_at = sessions[i].started_at;
            answer.question = question % 4 + 1;
            answer.kind = kind;
            answer.correct = (i + static_cast<std::size_t>(question)) % 3 != 0;
            answer.correct_option = 2;
            answer.chosen_option = answer.correct ? 2 : 3;
            answer.answer_ms = std::max(0LL, start + step * static_cast<long long>(i - first));
            answers.push_back(answer);
            ++question;
        }
    }
    return answers;
}

void add_comparison_texts(const GameComparison& comparison, std::vector<std::string>& texts) {
    texts.push_back(comparison.first_label);
    texts.push_back(comparison.recent_label);
    for (const ComparisonRow& row : comparison.rows) {
        texts.push_back(row.label);
        texts.push_back(row.first);
        texts.push_back(row.recent);
    }
    texts.push_back(comparison.sentence);
    texts.push_back(comparison.note);
}

// The ranges in words, and the first and the latest games compared: right answers that rise,
// fall and stay with times that shrink, grow and stay, a kind the first games lack, few games,
// one game and none with answers.
void add_range_texts(const std::vector<SessionRecord>& sessions, std::chrono::local_days today,
                     std::vector<std::string>& texts) {
    using namespace std::chrono;
    for (const DateRange& range :
         {DateRange{}, DateRange{today - days{90}, today}, DateRange{today, today},
          DateRange{today, std::nullopt}, DateRange{std::nullopt, today}}) {
        texts.push_back(range_text(range));
    }
    const LocalTime middle = sessions[sessions.size() / 2].started_at;
    for (const auto& [trend, step] :
         {std::pair{1, -300LL}, std::pair{-1, 300LL}, std::pair{0, 0LL}}) {
        std::vector<AnswerEntry> answers = sample_answers(sessions, 0, 4'000, step);
        for (AnswerEntry& answer : answers) {
            if (trend != 0) {
                answer.correct = (trend > 0) == (answer.session_started_at >= middle);
            }
        }
        add_comparison_texts(compare_games(sessions, answers), texts);
        std::erase_if(answers, [&](const AnswerEntry& answer) {
            return answer.kind == "cut" && answer.session_started_at < middle;
        });
        add_comparison_texts(compare_games(sessions, answers), texts);
    }
    const std::vector<SessionRecord> few(sessions.begin(), sessions.begin() + 6);
    add_comparison_texts(compare_games(few, sample_answers(few, 0, 4'000, 0)), texts);
    add_comparison_texts(compare_games(few, sample_answers(few, 5, 4'000, 0)), texts);
    add_comparison_texts(compare_games(few, {}), texts);
}

}  // namespace

std::vector<std::string> all_records_texts() {
    using namespace std::chrono;
    const local_days today{year{2026} / December / 17};
    // Durations in seconds only, minutes and seconds, whole minutes, and hours.
    constexpr long long DURATIONS[] = {5, 150, 600, 3725};
    std::vector<SessionRecord> sessions;
    // One session a day for two weeks at a different hour each, then one from the year before.
    for (int day = 13; day >= 0; --day) {
        SessionRecord session;
        session.game = "sample";
        session.status = day % 2 == 0 ? "completed" : "stopped";
        session.started_at = LocalTime{today - days{day} + hours{(day * 7) % 24} + minutes{day}};
        session.duration_seconds = DURATIONS[day % 4];
        session.ended_at = session.started_at + seconds{session.duration_seconds};
        session.correct_actions = day;
        session.wrong_actions = 1;
        session.score = day * 10;
        sessions.push_back(session);
    }
    SessionRecord last_year = sessions.front();
    last_year.started_at -= days{400};
    last_year.ended_at -= days{400};
    sessions.insert(sessions.begin(), last_year);

    std::vector<std::string> texts{std::string(NO_RECORDS_TEXT)};
    add_view_texts(make_records_view(sessions, today, sessions.size()), texts);
    add_view_texts(make_records_view({}, today, 1), texts);
    // A week with a single short session, and a day of more than an hour.
    add_view_texts(make_records_view({sessions.back()}, today, 1), texts);
    // Answer times that grow, shrink and stay, below a second, of seconds and of minutes, and
    // sessions from before the answers were logged.
    for (const auto& [start, step] : {std::pair{400LL, 900LL}, std::pair{95'000LL, -6'000LL},
                                      std::pair{8'100LL, 0LL}, std::pair{1'900'000LL, 1'000LL}}) {
        add_view_texts(
            make_records_view(sessions, today, 1, sample_answers(sessions, 3, start, step)), texts);
    }
    add_view_texts(make_records_view(sessions, today, 1, sample_answers(sessions, 0, 3'500, 0)),
                   texts);
    add_range_texts(sessions, today, texts);
    // What bringing in a file can say: sessions or answers added, nothing new, lines skipped,
    // and each way of refusing a file.
    const std::string session_log =
        "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,"
        "correct_actions,wrong_actions,hints_used,restarts,score\r\n"
        "sample,completed,2026-12-17T09:00:00,2026-12-17T09:10:00,600,ko,0,70,10,0,0,70\r\n";
    const std::string answer_log =
        "game,session_started_at,level,question,kind,correct,chosen_option,correct_option,"
        "answer_ms\r\nsample,2026-12-17T09:00:00,1,1,left,1,2,2,4000\r\n";
    // A row of every kind that the game could not have written, so that every reason is named.
    const std::string game(IMPORT_GAME_KEY);
    const std::string refused_rows =
        session_log.substr(0, session_log.find('\n') + 1) + game +
        ",won,2026-12-17T09:00:00,2026-12-17T09:10:00,600,ko,0,70,10,0,0,70\r\n" + game +
        ",completed,2026-12-17T09:00:00,2026-12-17T09:10:00,5,ko,0,70,10,0,0,70\r\n" + game +
        ",completed,2026-12-17T09:00:00,2026-12-17T09:10:00,600,en,0,70,10,0,0,70\r\n" + game +
        ",completed,2026-12-17T09:00:00,2026-12-17T09:10:00,600,ko,0,90,10,0,0,90\r\n" + game +
        ",completed,2026-12-17T09:00:00,2026-12-17T09:10:00,600,ko,0,70,10,0,0,70\r\n";
    for (const auto& [kept, incoming] : std::initializer_list<std::pair<std::string, std::string>>{
             {"", session_log + "damaged\r\n"},
             {"", answer_log},
             {session_log, session_log},
             {"", ""},
             {"", std::string("\xff\xfe\x00", 3)},
             {"", "<html></html>\r\n"},
             {"", session_log.substr(0, session_log.find('\n') + 1) + "damaged\r\n"},
             {"", refused_rows},
         }) {
        texts.push_back(import_log(kept, "", incoming).message);
    }
    return texts;
}

}  // namespace salim
