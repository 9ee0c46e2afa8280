// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "session_log/answer_log.h"
#include "session_log/local_clock.h"
#include "session_log/reader/csv_records.h"

namespace salim {

// The columns of the answer log, in the order the game writes them.
inline constexpr const auto& ANSWER_ENTRY_COLUMNS = ANSWER_LOG_COLUMNS;

// The question kinds in the game's order.
inline constexpr std::array<std::string_view, 5> ANSWER_KINDS{"left", "spent", "most", "short",
                                                              "cut"};

// One answer as a row of the answer log holds it.
struct AnswerEntry {
    std::string game;
    // The start of the session the answer belongs to, as that session's row holds it.
    LocalTime session_started_at{};
    int level = 1;
    int question = 1;
    std::string kind;
    bool correct = false;
    int chosen_option = 1;
    int correct_option = 1;
    long long answer_ms = 0;

    friend bool operator==(const AnswerEntry&, const AnswerEntry&) = default;
};

// The fields of the row the game writes for `answer`, in the log's column order.
std::vector<std::string> answer_entry_fields(const AnswerEntry& answer);

// What one answer log text held.
struct AnswerLogRead {
    // The answers of the rows that could be read, in the order of the file.
    std::vector<AnswerEntry> answers;
    // Rows that are not answers: cut short, damaged, or holding a value out of its range.
    long long skipped_rows = 0;
    // The first few of those rows' line numbers, counted from 1, for a message.
    std::vector<std::size_t> skipped_lines;
    long long header_rows = 0;
    long long blank_lines = 0;
};

// Reads the answers of an answer log text as the game writes it, forgiving what real files make
// of that as read_session_log does: a byte-order mark, any line end, quoted fields, rows of
// other lengths, a header repeated or lost, a last row cut short. Columns are found by the
// names of the latest header row (the game's order before any header). A value out of its
// range (level 0, option 5, a negative time, a right answer whose chosen and right options
// differ) makes the row damaged.
AnswerLogRead read_answer_log(std::string_view text);

// read_answer_log a few rows at a time, for a log too large to read in one go on a page that
// must stay responsive, and on from where it stopped when the text has grown.
class AnswerLogReader {
  public:
    explicit AnswerLogReader(std::string_view text);

    // Reads at most `rows` more records; false once the text is read to its end.
    bool read_rows(std::size_t rows);

    // Goes on in `longer`, which begins with the text read so far. A last record cut off by the
    // end of the shorter text was counted as damaged, so the caller reads anew in that case
    // (ends_whole).
    void text_grew(std::string_view longer);

    // Whether the text read so far ended with a whole record (or held none).
    bool ends_whole() const;

    AnswerLogRead& read() { return _read; }

  private:
    CsvRecordReader _reader;
    std::string_view _text;
    std::array<std::size_t, ANSWER_ENTRY_COLUMNS.size()> _columns{};
    CsvRecord _record;
    AnswerLogRead _read;
};

// Whether the first row of `text` that is not blank is the header of an answer log.
bool is_answer_log_text(std::string_view text);

// The answer log that belongs beside the session log at `session_log`: the same folder, with
// "_answers.csv" in place of "_sessions.csv" ("{game_key}_answers.csv").
std::filesystem::path answer_log_beside(const std::filesystem::path& session_log);

// The answers of several logs as one list, each answer once (the same file read twice, or an
// import read back with the file it came from, adds nothing), in the order of their sessions
// and then of the file. Returns how many repeated answers were left out through `repeats`.
std::vector<AnswerEntry> merge_answers(const std::vector<AnswerLogRead>& logs,
                                       long long* repeats = nullptr);

// Whether `a` comes before `b` in the order of merge_answers: by session, then by what the row
// holds.
bool answer_order_before(const AnswerEntry& a, const AnswerEntry& b);

// The same for answers gathered already: put in the order of their sessions and then of the
// file, each once.
std::vector<AnswerEntry> sorted_unique_answers(std::vector<AnswerEntry> all,
                                               long long* repeats = nullptr);

}  // namespace salim
