// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace salim {

// One answer as the answer log keeps it, beside the session it was given in.
struct AnswerRecord {
    // The level as the screen shows it (from 1) and the question within it (from 1).
    int level = 1;
    int question = 1;
    // The question kind: left, spent, most, short or cut.
    std::string kind;
    bool correct = false;
    // The answer pressed and the right one, by their places in button order (from 1).
    int chosen_option = 1;
    int correct_option = 1;
    // Milliseconds from the question being shown to the answer, time away left out.
    long long answer_ms = 0;

    friend bool operator==(const AnswerRecord&, const AnswerRecord&) = default;
};

// The nine columns of the answer log, in order.
inline constexpr std::array<std::string_view, 9> ANSWER_LOG_COLUMNS{
    "game",    "session_started_at", "level",          "question", "kind",
    "correct", "chosen_option",      "correct_option", "answer_ms"};

// The name of a game's answer log: "{game_key}_answers.csv".
std::filesystem::path answer_log_file_name(std::string_view game_key);

// The header line of the answer log, ended by CR LF.
std::string answer_log_header();

// The answer log's fields for `answer`, given in the session that started at
// `session_started_at` (the started_at text of that session's row), in column order.
std::vector<std::string> answer_log_fields(std::string_view game_key,
                                           std::string_view session_started_at,
                                           const AnswerRecord& answer);

// The same as a row of the log, ended by CR LF.
std::string answer_log_row(std::string_view game_key, std::string_view session_started_at,
                           const AnswerRecord& answer);

}  // namespace salim
