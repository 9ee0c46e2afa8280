// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/csv_records.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace salim {
namespace {

// Runs CsvRecordReader over literal texts and compares the records it yields, in order, with an
// expected list. read_all copies each record into a Seen, whose defaulted equality covers the
// fields, both flags and the line number. The second test drives the reader by hand instead,
// because it has to step back in the middle of the text.
struct Seen {
    std::vector<std::string> fields;
    bool ended;
    bool malformed;
    std::size_t line;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// One CsvRecord is reused for each call to next, so its contents are copied out before the
// following call can change them.
std::vector<Seen> read_all(std::string_view text) {
    std::vector<Seen> seen;
    CsvRecordReader reader(text);
    CsvRecord record;
    while (reader.next(record)) {
        seen.push_back({record.fields, record.ended, record.malformed, record.line});
    }
    return seen;
}

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the namespace of Seen.
void PrintTo(const Seen& s, std::ostream* out) {
    *out << "line " << s.line << (s.ended ? " ended" : " cut") << (s.malformed ? " malformed" : "")
         << " [";
    for (const std::string& f : s.fields) {
        *out << '<' << f << '>';
    }
    *out << ']';
}

TEST(CsvRecordReader, ReadsTheDialectAndMarksDamage) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Seen> expected;
    };
    const Case cases[] = {
        {"plain rows with CR LF",
         "a,b\r\nc,d\r\n",
         {{{"a", "b"}, true, false, 1}, {{"c", "d"}, true, false, 2}}},
        {"empty fields", ",,\r\n", {{{"", "", ""}, true, false, 1}}},
        {"a quoted comma, quote and line end",
         "\"a,\"\"b\"\"\r\nc\",d\r\ne\r\n",
         {{{"a,\"b\"\r\nc", "d"}, true, false, 1}, {{"e"}, true, false, 3}}},
        {"a last line without its line end",
         "a\r\nb,c",
         {{{"a"}, true, false, 1}, {{"b", "c"}, false, false, 2}}},
        {"an unclosed quote runs to the end", "\"a\r\nb", {{{"a\r\nb"}, false, false, 1}}},
        {"a quote inside a plain field", "a\"b,c\r\n", {{{"ab", "c"}, true, true, 1}}},
        {"text after a closing quote", "\"a\"b,c\r\n", {{{"ab", "c"}, true, true, 1}}},
        {"LF and lone CR end lines",
         "a\nb\rc\r\n",
         {{{"a"}, true, false, 1}, {{"b"}, true, false, 2}, {{"c"}, true, false, 3}}},
        {"a blank line", "\r\n", {{{""}, true, false, 1}}},
        {"no text", "", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read_all(c.text), c.expected) << c.name;
    }
}

TEST(CsvRecordReader, RereadsTheLinesThatARejectedRecordSwallowed) {
    const std::string text = "x,\"y\r\na,b\r\nc\"\r\nd\r\n";
    CsvRecordReader reader(text);
    CsvRecord record;
    ASSERT_TRUE(reader.next(record));
    EXPECT_EQ(record.fields, (std::vector<std::string>{"x", "y\r\na,b\r\nc"}));
    reader.reread_after_first_line();
    std::vector<std::vector<std::string>> rest;
    std::vector<std::size_t> lines;
    while (reader.next(record)) {
        rest.push_back(record.fields);
        lines.push_back(record.line);
    }
    EXPECT_EQ(rest, (std::vector<std::vector<std::string>>{{"a", "b"}, {"c"}, {"d"}}));
    EXPECT_EQ(lines, (std::vector<std::size_t>{2, 3, 4}));
}

}  // namespace
}  // namespace salim
