// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace salim {

// A JSON value whose objects keep their members in the order they were added, since the page
// payload is compared as whole texts and its field order is part of its form.
class JsonValue {
  public:
    using Array = std::vector<JsonValue>;
    using Object = std::vector<std::pair<std::string, JsonValue>>;
    using Value = std::variant<std::nullptr_t, bool, long long, double, std::string, Array, Object>;

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool b) : value(b) {}
    JsonValue(int i) : value(static_cast<long long>(i)) {}
    JsonValue(long long i) : value(i) {}
    JsonValue(double d) : value(d) {}
    JsonValue(const char* s) : value(std::string(s)) {}
    JsonValue(std::string_view s) : value(std::string(s)) {}
    JsonValue(std::string s) : value(std::move(s)) {}
    JsonValue(Array a) : value(std::move(a)) {}
    JsonValue(Object o) : value(std::move(o)) {}

    // An array of texts, the form of every list of lines in the payload.
    static JsonValue string_array(const std::vector<std::string>& items);

    friend bool operator==(const JsonValue&, const JsonValue&) = default;

    Value value;
};

// Writes `value` as JSON text in the one form the page expects: ", " between members and
// elements, ": " after keys and no other whitespace, and only ASCII characters.
std::string encode_json(const JsonValue& value);

// The shortest decimal text that reads back to the same double, in the form std::to_chars
// gives without a format (plain or scientific, whichever is shorter): 1.25, 1.15, 1e+21.
// Written out because not every standard library of the browser tool-chain has a
// floating-point to_chars. NaN and the infinities give "NaN", "Infinity" and "-Infinity".
std::string shortest_double_text(double value);

// Appends `text` (UTF-8) to `out` as a quoted JSON string in that same pure-ASCII form.
void append_json_string(std::string& out, std::string_view text);

}  // namespace salim
