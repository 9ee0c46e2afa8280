// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace salim {

// One record of a CSV text as it stands in the file, damage included.
struct CsvRecord {
    std::vector<std::string> fields;
    // The record ended with a line end; false for a last record cut off by the end of the text.
    bool ended = false;
    // A quote stood where the dialect allows none: inside an unquoted field, or after the
    // closing quote of a quoted field before the next comma or line end.
    bool malformed = false;
    // The line, counted from 1, on which the record begins.
    std::size_t line = 0;
    // The record was an empty line.
    bool blank() const { return fields.size() == 1 && fields.front().empty() && !malformed; }
};

// Takes off the byte-order marks at the start of a record's first field. A spreadsheet puts one
// at the top of a file it saves, and files joined end to end carry theirs into the middle; a
// mark is never part of a value.
void drop_byte_order_marks(CsvRecord& record);

// Reads the records of a text in the common CSV dialect one at a time, forgiving what real
// files hold: CR LF, LF and lone CR all end a line, and a damaged record is reported as such
// rather than stopping the reading.
//
// Written here rather than taken from Debian's libcsv: the reader is built into the browser
// version too, where no Debian library is at hand (libcsv would have to be built from source
// for WebAssembly and linked statically under its LGPL), and libcsv closes a record cut off by
// the end of the file like a whole one, while a row cut short by a killed game must be told
// apart. The dialect the game writes is small enough to read in a page of code.
class CsvRecordReader {
  public:
    explicit CsvRecordReader(std::string_view text) : _text(text) {}
    // Reads on from `position` of `text`, which lies on line `line` and begins a record: a text
    // that has grown is read on from where the shorter one ended.
    CsvRecordReader(std::string_view text, std::size_t position, std::size_t line)
        : _text(text), _pos(position), _line(line) {}

    // Where the next record begins, and its line.
    std::size_t position() const { return _pos; }
    std::size_t line() const { return _line; }

    // Reads the next record into `record`, reusing its storage; false at the end of the text.
    bool next(CsvRecord& record);

    // Goes back to read again from the line after the first line of the record last read. A
    // stray quote opens a quoted field that can swallow the lines after it; when the record it
    // made is rejected, those lines are read again on their own.
    void reread_after_first_line();

  private:
    std::string_view _text;
    std::size_t _pos = 0;
    std::size_t _line = 1;
    // Where the last record began and the line it began on.
    std::size_t _record_start = 0;
    std::size_t _record_line = 1;
};

}  // namespace salim
