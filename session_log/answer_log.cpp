// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/answer_log.h"

#include <utility>
#include <vector>

#include "session_log/csv_row.h"

namespace salim {

std::filesystem::path answer_log_file_name(std::string_view game_key) {
    // The key is UTF-8 text, read as such on every platform, as for the session log.
    std::u8string name(reinterpret_cast<const char8_t*>(game_key.data()), game_key.size());
    name += u8"_answers.csv";
    return std::filesystem::path(name);
}

std::string answer_log_header() {
    return csv_row(std::vector<std::string>(ANSWER_LOG_COLUMNS.begin(), ANSWER_LOG_COLUMNS.end()));
}

std::vector<std::string> answer_log_fields(std::string_view game_key,
                                           std::string_view session_started_at,
                                           const AnswerRecord& answer) {
    return {
        std::string(game_key),
        std::string(session_started_at),
        std::to_string(answer.level),
        std::to_string(answer.question),
        answer.kind,
        answer.correct ? "1" : "0",
        std::to_string(answer.chosen_option),
        std::to_string(answer.correct_option),
        std::to_string(answer.answer_ms),
    };
}

std::string answer_log_row(std::string_view game_key, std::string_view session_started_at,
                           const AnswerRecord& answer) {
    return csv_row(answer_log_fields(game_key, session_started_at, answer));
}

}  // namespace salim
