// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/session_log_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <iterator>
#include <system_error>
#include <tuple>
#include <utility>

#include "session_log/reader/csv_records.h"
#include "session_log/reader/log_text_file.h"
#include "session_log/reader/spreadsheet_text.h"
#include "session_log/reader/text_bounds.h"
#include "session_log/shared_session_logger.h"

namespace salim {

namespace {

// The columns in the order of SESSION_LOG_COLUMNS.
enum Column : std::size_t {
    GAME,
    STATUS,
    STARTED_AT,
    ENDED_AT,
    DURATION_SECONDS,
    LANGUAGE,
    LEVELS_CLEARED,
    CORRECT_ACTIONS,
    WRONG_ACTIONS,
    HINTS_USED,
    RESTARTS,
    SCORE,
    COLUMN_COUNT,
};
static_assert(COLUMN_COUNT == SESSION_LOG_COLUMNS.size());

// Bounds far above any real session (a game has 80 questions) that keep sums over millions of
// rows from overflowing.
constexpr long long MAX_COUNT = 1'000'000'000;
constexpr long long MAX_DURATION = 100'000'000'000;

constexpr std::size_t ABSENT = static_cast<std::size_t>(-1);

using ColumnMap = std::array<std::size_t, COLUMN_COUNT>;

ColumnMap default_columns() {
    ColumnMap map{};
    for (std::size_t i = 0; i < COLUMN_COUNT; ++i) {
        map[i] = i;
    }
    return map;
}

// Reads plain decimal digits with an optional minus sign, as the logger writes integers.
std::optional<long long> parse_integer(std::string_view text) {
    if (text.empty() || text.front() == '+') {
        return std::nullopt;
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

bool parse_digits(std::string_view text, int& out) {
    out = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        out = out * 10 + (c - '0');
    }
    return true;
}

// A row holds a session when its start is a time; a header holds the column names instead.
bool is_header(const CsvRecord& record) {
    bool names_start = false;
    for (const std::string& field : record.fields) {
        if (parse_iso_local_seconds(field)) {
            return false;
        }
        names_start = names_start || field == SESSION_LOG_COLUMNS[STARTED_AT];
    }
    return names_start;
}

// The columns that a header names, or nothing when it lacks one that a session needs: a header
// cut short would otherwise make every row after it unreadable.
std::optional<ColumnMap> columns_of_header(const CsvRecord& header) {
    ColumnMap map{};
    map.fill(ABSENT);
    for (std::size_t column = 0; column < COLUMN_COUNT; ++column) {
        const auto found =
            std::find(header.fields.begin(), header.fields.end(), SESSION_LOG_COLUMNS[column]);
        if (found != header.fields.end()) {
            map[column] = static_cast<std::size_t>(found - header.fields.begin());
        }
    }
    for (const Column needed : {STATUS, STARTED_AT, ENDED_AT, CORRECT_ACTIONS, WRONG_ACTIONS}) {
        if (map[needed] == ABSENT) {
            return std::nullopt;
        }
    }
    return map;
}

class RowValues {
  public:
    RowValues(const CsvRecord& record, const ColumnMap& columns)
        : _record(record), _columns(columns) {}

    const std::string* text(Column column) const {
        const std::size_t index = _columns[column];
        return index < _record.fields.size() ? &_record.fields[index] : nullptr;
    }

    // A counter, or `fallback` when the row has no such column; nothing when it holds no
    // count.
    std::optional<long long> count(Column column, std::optional<long long> fallback) const {
        const std::string* value = text(column);
        if (value == nullptr) {
            return fallback;
        }
        const std::optional<long long> parsed = parse_integer(*value);
        if (!parsed || *parsed < 0 || *parsed > MAX_COUNT) {
            return std::nullopt;
        }
        return parsed;
    }

  private:
    const CsvRecord& _record;
    const ColumnMap& _columns;
};

// A duration may pass the span of its two times by this much: the times are cut to whole
// seconds and the duration is rounded from the game's own clock.
constexpr long long DURATION_ROUNDING_SECONDS = 2;

// How far past the clock a session may start: a machine whose clock runs a little ahead, or a
// log from another time zone, is still believed.
constexpr std::chrono::hours FUTURE_ALLOWANCE{24};

std::optional<SessionRecord> session_of_row(const CsvRecord& record, const ColumnMap& columns,
                                            const ViewReading* view) {
    const RowValues row(record, columns);
    const std::string* status = row.text(STATUS);
    const std::string* started = row.text(STARTED_AT);
    const std::string* ended = row.text(ENDED_AT);
    if (status == nullptr || status->empty() || started == nullptr || ended == nullptr) {
        return std::nullopt;
    }
    SessionRecord session;
    const std::optional<LocalTime> start = parse_iso_local_seconds(*started);
    const std::optional<LocalTime> end = parse_iso_local_seconds(*ended);
    if (!start || !end) {
        return std::nullopt;
    }
    // The game never writes a start later than its clock.
    if (view != nullptr && *start > view->now + FUTURE_ALLOWANCE) {
        return std::nullopt;
    }
    // A text field of an export for spreadsheets carries a mark against formulas; the session
    // is the one it was made from.
    // For a view the text fields are bounded and made valid here, so that it gets no field of
    // megabytes, no byte that is not UTF-8 and no control character.
    const auto text_of = [view](std::string_view field) {
        return view != nullptr ? valid_text(field, MAX_LOG_TEXT_CHARS) : std::string(field);
    };
    session.status = text_of(spreadsheet_plain_text(*status));
    session.started_at = *start;
    session.ended_at = *end;
    const std::string* game = row.text(GAME);
    session.game = game != nullptr ? text_of(spreadsheet_plain_text(*game)) : std::string();
    const std::string* language = row.text(LANGUAGE);
    session.language = language != nullptr ? text_of(spreadsheet_plain_text(*language))
                                           : std::string(DEFAULT_SESSION_LANGUAGE);

    if (const std::string* duration = row.text(DURATION_SECONDS)) {
        // A clock set back during a session gives a negative duration; it stands as written.
        const std::optional<long long> parsed = parse_integer(*duration);
        if (!parsed || *parsed > MAX_DURATION || *parsed < -MAX_DURATION) {
            return std::nullopt;
        }
        session.duration_seconds = *parsed;
    } else {
        session.duration_seconds = whole_seconds_between(*start, *end);
    }
    // An end before the start comes only of a clock set back during the session, which makes
    // the duration run backward too (or round to 0); and no duration outlasts the time between
    // the two times.
    if (view != nullptr && ((*end < *start && session.duration_seconds > 0) ||
                            session.duration_seconds >
                                whole_seconds_between(*start, *end) + DURATION_ROUNDING_SECONDS)) {
        return std::nullopt;
    }

    const std::optional<long long> correct = row.count(CORRECT_ACTIONS, std::nullopt);
    const std::optional<long long> wrong = row.count(WRONG_ACTIONS, std::nullopt);
    const std::optional<long long> levels = row.count(LEVELS_CLEARED, 0);
    const std::optional<long long> hints = row.count(HINTS_USED, 0);
    const std::optional<long long> restarts = row.count(RESTARTS, 0);
    const std::optional<long long> score = row.count(SCORE, 0);
    if (!correct || !wrong || !levels || !hints || !restarts || !score) {
        return std::nullopt;
    }
    session.correct_actions = *correct;
    session.wrong_actions = *wrong;
    session.levels_cleared = *levels;
    session.hints_used = *hints;
    session.restarts = *restarts;
    session.score = *score;
    return session;
}

}  // namespace

std::optional<LocalTime> parse_iso_local_seconds(std::string_view text) {
    using namespace std::chrono;
    // YYYY-MM-DDTHH:MM:SS
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!parse_digits(text.substr(0, 4), y) || !parse_digits(text.substr(5, 2), mo) ||
        !parse_digits(text.substr(8, 2), d) || !parse_digits(text.substr(11, 2), h) ||
        !parse_digits(text.substr(14, 2), mi) || !parse_digits(text.substr(17, 2), s)) {
        return std::nullopt;
    }
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)},
                              day{static_cast<unsigned>(d)}};
    if (!date.ok() || h > 23 || mi > 59 || s > 59) {
        return std::nullopt;
    }
    // LocalTime counts nanoseconds in 64 bits and so ends in 2262; later years would wrap.
    if (y < 1678 || y > 2261) {
        return std::nullopt;
    }
    return LocalTime{local_days{date}} + hours{h} + minutes{mi} + seconds{s};
}

std::vector<std::string> session_row_fields(const SessionRecord& session) {
    return {
        session.game,
        session.status,
        iso_local_seconds(session.started_at),
        iso_local_seconds(session.ended_at),
        std::to_string(session.duration_seconds),
        session.language,
        std::to_string(session.levels_cleared),
        std::to_string(session.correct_actions),
        std::to_string(session.wrong_actions),
        std::to_string(session.hints_used),
        std::to_string(session.restarts),
        std::to_string(session.score),
    };
}

namespace {

SessionLogRead read_rows(std::string_view text, const ViewReading* view) {
    SessionLogRead read;
    ColumnMap columns = default_columns();
    CsvRecordReader reader(text);
    CsvRecord record;
    while (reader.next(record)) {
        drop_byte_order_marks(record);
        if (record.blank()) {
            ++read.blank_lines;
            continue;
        }
        if (record.ended && !record.malformed) {
            if (is_header(record)) {
                if (const std::optional<ColumnMap> named = columns_of_header(record)) {
                    columns = *named;
                    ++read.header_rows;
                    continue;
                }
            } else if (std::optional<SessionRecord> session =
                           session_of_row(record, columns, view)) {
                read.sessions.push_back(std::move(*session));
                continue;
            }
        }
        // A row cut off by the end of the file is not trusted even when its values look whole:
        // the last number may have lost its last digits.
        ++read.skipped_rows;
        if (read.skipped_lines.size() < SKIPPED_LINES_KEPT) {
            read.skipped_lines.push_back(record.line);
        }
        reader.reread_after_first_line();
    }
    return read;
}

}  // namespace

SessionLogRead read_session_log(std::string_view text) {
    return read_rows(text, nullptr);
}

SessionLogRead read_session_log(std::string_view text, const ViewReading& view) {
    return read_rows(text, &view);
}

SessionLogFile read_session_log_file(const std::filesystem::path& path, const ViewReading* view) {
    SessionLogFile file;
    file.path = path;
    LogText text = read_log_text(path);
    file.error = std::move(text.error);
    switch (text.status) {
        case LogText::Status::missing:
            file.status = SessionLogFile::Status::missing;
            break;
        case LogText::Status::unreadable:
            file.status = SessionLogFile::Status::unreadable;
            break;
        case LogText::Status::read:
            file.status = SessionLogFile::Status::read;
            file.content = read_rows(text.text, view);
            break;
    }
    return file;
}

std::vector<SessionRecord> merge_sessions(const std::vector<SessionLogRead>& logs,
                                          long long* repeats) {
    std::vector<SessionRecord> all;
    for (const SessionLogRead& log : logs) {
        all.insert(all.end(), log.sessions.begin(), log.sessions.end());
    }
    auto key = [](const SessionRecord& s) {
        return std::tie(s.started_at, s.ended_at, s.duration_seconds, s.status, s.game, s.language,
                        s.levels_cleared, s.correct_actions, s.wrong_actions, s.hints_used,
                        s.restarts, s.score);
    };
    std::stable_sort(
        all.begin(), all.end(),
        [&key](const SessionRecord& a, const SessionRecord& b) { return key(a) < key(b); });
    const auto end = std::unique(all.begin(), all.end());
    if (repeats != nullptr) {
        *repeats = static_cast<long long>(all.end() - end);
    }
    all.erase(end, all.end());
    return all;
}

}  // namespace salim
