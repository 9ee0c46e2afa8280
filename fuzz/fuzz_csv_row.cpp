// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the CSV row writer: any field texts are written as one row and read back by a small
// reader of the common CSV dialect written here, which must give exactly the same fields. The
// row ends in CR LF, and a field is quoted exactly when it holds a comma, a quote, a CR or an LF.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_require.h"
#include "session_log/csv_row.h"

using salim::fuzz::require;

namespace {

struct ReadField {
    std::string text;
    bool quoted = false;
};

// Reads one row that must fill `row` exactly and end in CR LF; nothing when it does not.
std::optional<std::vector<ReadField>> read_row(const std::string& row) {
    std::vector<ReadField> fields;
    std::size_t pos = 0;
    for (;;) {
        ReadField field;
        if (pos < row.size() && row[pos] == '"') {
            field.quoted = true;
            ++pos;
            for (;;) {
                if (pos >= row.size()) {
                    return std::nullopt;
                }
                if (row[pos] == '"') {
                    if (pos + 1 < row.size() && row[pos + 1] == '"') {
                        field.text.push_back('"');
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                field.text.push_back(row[pos++]);
            }
        } else {
            while (pos < row.size() && row[pos] != ',' && row[pos] != '\r' && row[pos] != '\n' &&
                   row[pos] != '"') {
                field.text.push_back(row[pos++]);
            }
        }
        fields.push_back(field);
        if (pos < row.size() && row[pos] == ',') {
            ++pos;
            continue;
        }
        if (row.compare(pos, std::string::npos, "\r\n") == 0) {
            return fields;
        }
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    std::vector<std::string> fields(in.ConsumeIntegralInRange<std::size_t>(0, 16));
    for (std::string& field : fields) {
        field = in.ConsumeRandomLengthString(64);
    }
    if (!fields.empty()) {
        fields.back() += in.ConsumeRemainingBytesAsString();
    }

    const std::string row = salim::csv_row(fields);
    require(row.size() >= 2 && row.compare(row.size() - 2, 2, "\r\n") == 0);
    if (fields.empty()) {
        // No fields and one empty field read alike; the writer gives the bare line end.
        require(row == "\r\n");
        return 0;
    }
    const std::optional<std::vector<ReadField>> read = read_row(row);
    require(read.has_value() && read->size() == fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        require((*read)[i].text == fields[i]);
        const bool needs_quotes = fields[i].find_first_of(",\"\r\n") != std::string::npos;
        require((*read)[i].quoted == needs_quotes);
        require(salim::csv_row({fields[i]}) == salim::csv_field(fields[i]) + "\r\n");
    }
    return 0;
}
