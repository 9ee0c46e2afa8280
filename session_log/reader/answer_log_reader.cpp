// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/answer_log_reader.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>
#include <tuple>

#include "common/utf8_path.h"
#include "session_log/reader/csv_records.h"
#include "session_log/reader/session_log_reader.h"
#include "session_log/reader/spreadsheet_text.h"

namespace salim {

namespace {

// The columns in the order of ANSWER_ENTRY_COLUMNS.
enum Column : std::size_t {
    GAME,
    SESSION_STARTED_AT,
    LEVEL,
    QUESTION,
    KIND,
    CORRECT,
    CHOSEN_OPTION,
    CORRECT_OPTION,
    ANSWER_MS,
    COLUMN_COUNT,
};
static_assert(COLUMN_COUNT == ANSWER_ENTRY_COLUMNS.size());

// The game has 20 levels of 4 questions with 4 answers each.
constexpr long long MAX_LEVEL = 20;
constexpr long long MAX_QUESTION = 4;
constexpr long long MAX_OPTION = 4;
// Far above any real answer (a question left on the screen for days) while keeping sums over
// millions of rows from overflowing.
constexpr long long MAX_ANSWER_MS = 100'000'000'000;

constexpr std::size_t ABSENT = static_cast<std::size_t>(-1);

using ColumnMap = std::array<std::size_t, COLUMN_COUNT>;

ColumnMap default_columns() {
    ColumnMap map{};
    for (std::size_t i = 0; i < COLUMN_COUNT; ++i) {
        map[i] = i;
    }
    return map;
}

// Plain decimal digits, as the game writes its numbers; nothing for any other text or for a
// value outside [low, high].
std::optional<long long> parse_in_range(std::string_view text, long long low, long long high) {
    if (text.empty() || text.front() == '+') {
        return std::nullopt;
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// The columns a header names, or nothing when the record is no answer log header: it holds no
// time and names every column an answer needs (the game's own may stand anywhere).
std::optional<ColumnMap> columns_of_header(const CsvRecord& header) {
    ColumnMap map{};
    map.fill(ABSENT);
    for (const std::string& field : header.fields) {
        if (parse_iso_local_seconds(field)) {
            return std::nullopt;
        }
    }
    for (std::size_t column = 0; column < COLUMN_COUNT; ++column) {
        const auto found =
            std::find(header.fields.begin(), header.fields.end(), ANSWER_ENTRY_COLUMNS[column]);
        if (found != header.fields.end()) {
            map[column] = static_cast<std::size_t>(found - header.fields.begin());
        }
    }
    for (std::size_t column = 0; column < COLUMN_COUNT; ++column) {
        if (column != GAME && map[column] == ABSENT) {
            return std::nullopt;
        }
    }
    return map;
}

std::optional<AnswerEntry> answer_of_row(const CsvRecord& record, const ColumnMap& columns) {
    auto text = [&](Column column) -> const std::string* {
        const std::size_t index = columns[column];
        return index < record.fields.size() ? &record.fields[index] : nullptr;
    };
    auto number = [&](Column column, long long low, long long high) -> std::optional<long long> {
        const std::string* value = text(column);
        return value != nullptr ? parse_in_range(*value, low, high) : std::nullopt;
    };
    const std::string* started = text(SESSION_STARTED_AT);
    const std::string* kind = text(KIND);
    if (started == nullptr || kind == nullptr) {
        return std::nullopt;
    }
    const std::optional<LocalTime> start = parse_iso_local_seconds(*started);
    const std::string_view plain_kind = spreadsheet_plain_text(*kind);
    if (!start ||
        std::find(ANSWER_KINDS.begin(), ANSWER_KINDS.end(), plain_kind) == ANSWER_KINDS.end()) {
        return std::nullopt;
    }
    const std::optional<long long> level = number(LEVEL, 1, MAX_LEVEL);
    const std::optional<long long> question = number(QUESTION, 1, MAX_QUESTION);
    const std::optional<long long> correct = number(CORRECT, 0, 1);
    const std::optional<long long> chosen = number(CHOSEN_OPTION, 1, MAX_OPTION);
    const std::optional<long long> right = number(CORRECT_OPTION, 1, MAX_OPTION);
    const std::optional<long long> ms = number(ANSWER_MS, 0, MAX_ANSWER_MS);
    if (!level || !question || !correct || !chosen || !right || !ms) {
        return std::nullopt;
    }
    // A row that says the answer was right where another option was pressed contradicts itself.
    if ((*correct == 1) != (*chosen == *right)) {
        return std::nullopt;
    }
    AnswerEntry answer;
    const std::string* game = text(GAME);
    answer.game = game != nullptr ? std::string(spreadsheet_plain_text(*game)) : std::string();
    answer.session_started_at = *start;
    answer.level = static_cast<int>(*level);
    answer.question = static_cast<int>(*question);
    answer.kind = plain_kind;
    answer.correct = *correct == 1;
    answer.chosen_option = static_cast<int>(*chosen);
    answer.correct_option = static_cast<int>(*right);
    answer.answer_ms = *ms;
    return answer;
}

}  // namespace

std::vector<std::string> answer_entry_fields(const AnswerEntry& answer) {
    // Written as the game writes it, so that rows brought in match the game's own.
    return answer_log_fields(answer.game, iso_local_seconds(answer.session_started_at),
                             {answer.level, answer.question, answer.kind, answer.correct,
                              answer.chosen_option, answer.correct_option, answer.answer_ms});
}

AnswerLogReader::AnswerLogReader(std::string_view text)
    : _reader(text), _text(text), _columns(default_columns()) {}

bool AnswerLogReader::read_rows(std::size_t rows) {
    for (std::size_t done = 0; done < rows; ++done) {
        if (!_reader.next(_record)) {
            return false;
        }
        drop_byte_order_marks(_record);
        if (_record.blank()) {
            ++_read.blank_lines;
            continue;
        }
        if (_record.ended && !_record.malformed) {
            if (const std::optional<ColumnMap> named = columns_of_header(_record)) {
                _columns = *named;
                ++_read.header_rows;
                continue;
            }
            if (std::optional<AnswerEntry> answer = answer_of_row(_record, _columns)) {
                _read.answers.push_back(std::move(*answer));
                continue;
            }
        }
        // A row cut off by the end of the text is not trusted: its time may have lost digits.
        ++_read.skipped_rows;
        if (_read.skipped_lines.size() < SKIPPED_LINES_KEPT) {
            _read.skipped_lines.push_back(_record.line);
        }
        _reader.reread_after_first_line();
    }
    return _reader.position() < _text.size();
}

void AnswerLogReader::text_grew(std::string_view longer) {
    _reader = CsvRecordReader(longer, _reader.position(), _reader.line());
    _text = longer;
}

bool AnswerLogReader::ends_whole() const {
    return _text.empty() || _text.back() == '\n' || _text.back() == '\r';
}

AnswerLogRead read_answer_log(std::string_view text) {
    AnswerLogReader reader(text);
    while (reader.read_rows(static_cast<std::size_t>(-1))) {
    }
    return std::move(reader.read());
}

bool is_answer_log_text(std::string_view text) {
    CsvRecordReader reader(text);
    CsvRecord record;
    while (reader.next(record)) {
        drop_byte_order_marks(record);
        if (!record.blank()) {
            return !record.malformed && columns_of_header(record).has_value();
        }
    }
    return false;
}

std::filesystem::path answer_log_beside(const std::filesystem::path& session_log) {
    constexpr std::string_view SESSIONS_END = "_sessions.csv";
    // A file sent or downloaded bears the player's name: "..._sessions-NAME.csv".
    constexpr std::string_view SESSIONS_NAMED = "_sessions-";
    std::string name = utf8_of(session_log.filename());
    const std::size_t named = name.find(SESSIONS_NAMED);
    if (named != std::string::npos && name.ends_with(".csv")) {
        name.replace(named, SESSIONS_NAMED.size(), "_answers-");
        return session_log.parent_path() / path_from_utf8(name);
    }
    if (name.ends_with(SESSIONS_END)) {
        name.erase(name.size() - SESSIONS_END.size());
    } else if (session_log.has_extension()) {
        name = utf8_of(session_log.stem());
    }
    return session_log.parent_path() / path_from_utf8(name + "_answers.csv");
}

std::vector<AnswerEntry> merge_answers(const std::vector<AnswerLogRead>& logs, long long* repeats) {
    std::vector<AnswerEntry> all;
    for (const AnswerLogRead& log : logs) {
        all.insert(all.end(), log.answers.begin(), log.answers.end());
    }
    return sorted_unique_answers(std::move(all), repeats);
}

bool answer_order_before(const AnswerEntry& a, const AnswerEntry& b) {
    return std::tie(a.session_started_at, a.game, a.level, a.question, a.kind, a.correct,
                    a.chosen_option, a.correct_option, a.answer_ms) <
           std::tie(b.session_started_at, b.game, b.level, b.question, b.kind, b.correct,
                    b.chosen_option, b.correct_option, b.answer_ms);
}

std::vector<AnswerEntry> sorted_unique_answers(std::vector<AnswerEntry> all, long long* repeats) {
    // One log in the order the game wrote it is sorted already; a look through it costs far
    // less than a sort of a few million answers.
    if (!std::is_sorted(all.begin(), all.end(), answer_order_before)) {
        std::stable_sort(all.begin(), all.end(), answer_order_before);
    }
    const auto end = std::unique(all.begin(), all.end());
    if (repeats != nullptr) {
        *repeats = static_cast<long long>(all.end() - end);
    }
    all.erase(end, all.end());
    return all;
}

}  // namespace salim
