// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/csv_records.h"

namespace salim {

namespace {

bool is_line_end(char c) {
    return c == '\r' || c == '\n';
}

}  // namespace

bool CsvRecordReader::next(CsvRecord& record) {
    if (_pos >= _text.size()) {
        return false;
    }
    _record_start = _pos;
    _record_line = _line;
    record.line = _line;
    record.ended = false;
    record.malformed = false;
    std::size_t used = 0;
    auto next_field = [&record, &used]() -> std::string& {
        if (used == record.fields.size()) {
            record.fields.emplace_back();
        }
        std::string& field = record.fields[used++];
        field.clear();
        return field;
    };

    const std::size_t size = _text.size();
    std::string* field = &next_field();
    bool in_quotes = false;
    bool after_quoted = false;
    while (_pos < size) {
        const char c = _text[_pos];
        if (in_quotes) {
            if (c == '"') {
                if (_pos + 1 < size && _text[_pos + 1] == '"') {
                    field->push_back('"');
                    _pos += 2;
                    continue;
                }
                in_quotes = false;
                after_quoted = true;
                ++_pos;
                continue;
            }
            if (c == '\n' || (c == '\r' && (_pos + 1 >= size || _text[_pos + 1] != '\n'))) {
                ++_line;
            }
            field->push_back(c);
            ++_pos;
            continue;
        }
        if (c == ',') {
            field = &next_field();
            after_quoted = false;
            ++_pos;
            continue;
        }
        if (is_line_end(c)) {
            ++_pos;
            if (c == '\r' && _pos < size && _text[_pos] == '\n') {
                ++_pos;
            }
            ++_line;
            record.ended = true;
            break;
        }
        if (c == '"') {
            if (field->empty() && !after_quoted) {
                in_quotes = true;
            } else {
                record.malformed = true;
            }
            ++_pos;
            continue;
        }
        if (after_quoted) {
            record.malformed = true;
        }
        // Plain text up to the next character that means something is taken in one piece.
        const std::size_t stop = _text.find_first_of(",\"\r\n", _pos);
        const std::size_t end = stop == std::string_view::npos ? size : stop;
        field->append(_text.data() + _pos, end - _pos);
        _pos = end;
    }
    record.fields.resize(used);
    return true;
}

void CsvRecordReader::reread_after_first_line() {
    const std::size_t first_end = _text.find_first_of("\r\n", _record_start);
    if (first_end == std::string_view::npos || first_end >= _pos) {
        return;  // the record had one line only, and nothing was swallowed
    }
    std::size_t pos = first_end + 1;
    if (_text[first_end] == '\r' && pos < _text.size() && _text[pos] == '\n') {
        ++pos;
    }
    _pos = pos;
    _line = _record_line + 1;
}

void drop_byte_order_marks(CsvRecord& record) {
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    std::string& first = record.fields.front();
    while (first.starts_with(BYTE_ORDER_MARK)) {
        first.erase(0, BYTE_ORDER_MARK.size());
    }
}

}  // namespace salim
