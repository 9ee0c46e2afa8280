// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the answer log reader and the import of log files: any bytes are read without a crash,
// every answer read round-trips through the row the game writes for it, and an import of any
// bytes gives only whole rows that read back as what it says it added, and adds nothing the
// second time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_require.h"
#include "session_log/csv_row.h"
#include "session_log/reader/answer_log_reader.h"
#include "session_log/reader/answers_view.h"
#include "session_log/reader/log_import.h"
#include "session_log/reader/session_log_reader.h"

using salim::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const salim::AnswerLogRead read = salim::read_answer_log(text);
    require(read.skipped_lines.size() ==
            std::min<std::size_t>(salim::SKIPPED_LINES_KEPT,
                                  static_cast<std::size_t>(read.skipped_rows)));
    const std::string header = salim::csv_row(std::vector<std::string>(
        salim::ANSWER_ENTRY_COLUMNS.begin(), salim::ANSWER_ENTRY_COLUMNS.end()));
    for (const salim::AnswerEntry& answer : read.answers) {
        require(answer.answer_ms >= 0 && answer.level >= 1 && answer.level <= 20);
        require(answer.correct == (answer.chosen_option == answer.correct_option));
        const salim::AnswerLogRead again =
            salim::read_answer_log(header + salim::csv_row(salim::answer_entry_fields(answer)));
        require(again.skipped_rows == 0);
        require(again.answers.size() == 1 && again.answers.front() == answer);
    }

    // The views take whatever the readers give, the sessions of the same bytes too.
    const salim::SessionLogRead sessions = salim::read_session_log(text);
    const salim::AnswersView view = salim::make_answers_view(sessions.sessions, read.answers);
    require(view.summary.answers == static_cast<long long>(read.answers.size()));
    for (const salim::KindRow& row : view.kinds) {
        require(row.correct <= row.answers && row.percent >= 0 && row.percent <= 100);
    }

    // Imported into a device that keeps nothing, the rows read back as what was added; brought
    // in again, nothing more is added.
    const salim::LogImport first = salim::import_log("", "", text);
    require(first.ok || first.rows.empty());
    if (first.ok) {
        require(first.rows.empty() || first.rows.ends_with("\r\n"));
        if (first.file == salim::LogKind::answers) {
            const salim::AnswerLogRead rows = salim::read_answer_log(first.rows);
            require(rows.skipped_rows == 0);
            require(static_cast<long long>(rows.answers.size()) == first.answers_added);
            require(salim::import_log("", first.rows.empty() ? "" : header + first.rows, text)
                        .answers_added == 0);
        } else {
            const salim::SessionLogRead rows = salim::read_session_log(first.rows);
            require(rows.skipped_rows == 0);
            require(static_cast<long long>(rows.sessions.size()) == first.sessions_added);
            require(salim::import_log(first.rows, "", text).sessions_added == 0);
        }
    }
    return 0;
}
