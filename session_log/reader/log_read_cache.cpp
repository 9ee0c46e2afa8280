// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/log_read_cache.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <limits>
#include <span>
#include <string_view>
#include <system_error>
#include <utility>

namespace salim {

LogReadCache::LogReadCache(std::filesystem::path session_log)
    : _session_log(std::move(session_log)), _answer_log(answer_log_beside(_session_log)) {
    changed();
}

void LogReadCache::changed() {
    // Counted across every cache, so that another player's cache never repeats a number.
    static std::atomic<std::uint64_t> last{0};
    _records.generation = ++last;
}

LogReadCache::Stamp LogReadCache::stamp_of(const std::filesystem::path& path) {
    Stamp stamp;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || status.type() == std::filesystem::file_type::not_found) {
        return stamp;
    }
    stamp.exists = true;
    if (status.type() == std::filesystem::file_type::regular) {
        stamp.size = std::filesystem::file_size(path, error);
        stamp.written = std::filesystem::last_write_time(path, error);
    }
    return stamp;
}

bool LogReadCache::read_some(std::size_t rows) {
    if (!_reading_answers) {
        const Stamp sessions = stamp_of(_session_log);
        if (sessions != _session_stamp) {
            // A session log holds a row a game: small enough to read whole each time it changes.
            _session_stamp = sessions;
            _records.session_file = read_session_log_file(_session_log);
            _records.sessions = merge_sessions({_records.session_file.content});
            changed();
        }
        const Stamp answers = stamp_of(_answer_log);
        if (answers == _answer_stamp) {
            return true;
        }
        start_answer_pass(answers);
        if (!_reading_answers) {
            return true;
        }
    }
    const bool more = _answer_reader->read_rows(rows);
    take_read_answers();
    if (more) {
        return false;
    }
    finish_answer_pass();
    return true;
}

void LogReadCache::start_answer_pass(const Stamp& stamp) {
    _answer_stamp = stamp;
    // Whatever the file now holds, the answers read from it will differ from those kept.
    changed();
    LogText file = read_log_text(_answer_log);
    _records.answer_status = file.status;
    if (file.status != LogText::Status::read) {
        _answer_text.clear();
        _answer_reader.reset();
        _records.answers.clear();
        _records.answer_groups.clear();
        _records.skipped_answer_rows = 0;
        return;
    }
    // Rows appended to a text that ended with a whole row are read on their own; anything else
    // (a file written anew, rows taken back, a row that was cut off and is now whole) is read
    // from the start.
    const bool grown = _answer_reader && _answer_reader->ends_whole() &&
                       file.text.size() >= _answer_text.size() &&
                       std::string_view(file.text).starts_with(_answer_text);
    _answer_text = std::move(file.text);
    if (grown) {
        _answer_reader->text_grew(_answer_text);
    } else {
        _answer_reader.emplace(_answer_text);
        _records.answers.clear();
        _records.answer_groups.clear();
        _answers_need_sort = false;
    }
    _reading_answers = true;
}

void LogReadCache::take_read_answers() {
    // Merged slice by slice, so that no one slice of years of answers takes long: a log in the
    // order the game writes it needs no sort, and its repeated rows stand side by side.
    std::vector<AnswerEntry>& read = _answer_reader->read().answers;
    if (read.empty()) {
        return;
    }
    std::vector<AnswerEntry>& kept = _records.answers;
    if (!_answers_need_sort) {
        _answers_need_sort = !std::is_sorted(read.begin(), read.end(), answer_order_before) ||
                             (!kept.empty() && answer_order_before(read.front(), kept.back()));
    }
    auto first = read.begin();
    if (!_answers_need_sort) {
        while (first != read.end() && !kept.empty() && *first == kept.back()) {
            ++first;
        }
        read.erase(std::unique(first, read.end()), read.end());
        // In order: the new answers join the groups on their own.
        add_later_answers(_records.answer_groups,
                          std::span<const AnswerEntry>(read.data(), read.size())
                              .subspan(static_cast<std::size_t>(first - read.begin())));
    }
    kept.insert(kept.end(), std::make_move_iterator(first), std::make_move_iterator(read.end()));
    read.clear();
}

void LogReadCache::finish_answer_pass() {
    _reading_answers = false;
    if (_answers_need_sort) {
        _records.answers = sorted_unique_answers(std::move(_records.answers));
        _records.answer_groups = group_answers(_records.answers);
        _answers_need_sort = false;
    }
    _records.skipped_answer_rows = _answer_reader->read().skipped_rows;
}

const LoggedRecords& LogReadCache::records() {
    // A pass under way is finished, then the files are looked at once more as they stand now.
    for (;;) {
        const bool was_reading = _reading_answers;
        if (read_some(std::numeric_limits<std::size_t>::max()) && !was_reading) {
            return _records;
        }
    }
}

}  // namespace salim
