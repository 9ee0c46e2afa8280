// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/csv_row.h"

#include <gtest/gtest.h>

namespace salim {
namespace {

// Checks by table the exact text that csv_field and csv_row produce. A field is wrapped in quotes
// if it holds a comma, a quote, a CR or an LF, and a quote inside it is doubled; spaces, tabs,
// semicolons and Hangul do not call for quoting. csv_row applies the same quoting to its fields,
// puts commas between them and ends with CR LF.
TEST(CsvField, QuotesOnlyFieldsWithCommasQuotesOrLineBreaks) {
    struct Case {
        std::string_view value;
        std::string_view want;
    };
    const Case cases[] = {
        {"", ""},
        {"torvek_68_salimsem", "torvek_68_salimsem"},
        {"2024-11-05T09:12:40", "2024-11-05T09:12:40"},
        {"-12", "-12"},
        {" padded ", " padded "},
        {"tab\there", "tab\there"},
        {"semi;colon", "semi;colon"},
        {"살림셈표", "살림셈표"},
        {"a,b", "\"a,b\""},
        {",", "\",\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"line\nbreak", "\"line\nbreak\""},
        {"carriage\rreturn", "\"carriage\rreturn\""},
        {"both\r\n", "\"both\r\n\""},
        {"all, \"of\"\r\nthem", "\"all, \"\"of\"\"\r\nthem\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(csv_field(c.value), c.want) << "value: " << c.value;
    }
}

TEST(CsvRow, JoinsFieldsWithCommasAndEndsWithCrLf) {
    struct Case {
        std::vector<std::string> fields;
        std::string_view want;
    };
    // No fields and one empty field give the same bare line end, so a reader cannot tell them
    // apart; two empty fields give a single comma.
    const Case cases[] = {
        {{}, "\r\n"},
        {{""}, "\r\n"},
        {{"game"}, "game\r\n"},
        {{"a", "b", "c"}, "a,b,c\r\n"},
        {{"a", "", "c"}, "a,,c\r\n"},
        {{"", ""}, ",\r\n"},
        {{"x,y", "1", "q\"uote"}, "\"x,y\",1,\"q\"\"uote\"\r\n"},
        {{"two\nlines", "end"}, "\"two\nlines\",end\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(csv_row(c.fields), c.want);
    }
}

}  // namespace
}  // namespace salim
