// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The page payload's JSON text. It is written by hand rather than with a JSON library because
// its form is fixed to the byte: the page compares whole texts, and the form has ", " between
// members and ": " after keys, lower-case \u escapes for everything from DEL up and shortest
// round-trip fractions. A library such as nlohmann::json writes "," and ":" without the space
// (or pretty-prints across lines), so its text would have to be rewritten after the fact, and the
// game would carry a dependency for one small function.
#include "web_overlay/json_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace salim {

namespace {

constexpr std::array<char, 16> HEX_DIGITS{'0', '1', '2', '3', '4', '5', '6', '7',
                                          '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

void append_u_escape(std::string& out, std::uint32_t unit) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) {
        out += HEX_DIGITS[(unit >> static_cast<unsigned>(shift)) & 0xFU];
    }
}

void append_code_point(std::string& out, char32_t code_point) {
    switch (code_point) {
        case U'"':
            out += "\\\"";
            return;
        case U'\\':
            out += "\\\\";
            return;
        case U'\b':
            out += "\\b";
            return;
        case U'\f':
            out += "\\f";
            return;
        case U'\n':
            out += "\\n";
            return;
        case U'\r':
            out += "\\r";
            return;
        case U'\t':
            out += "\\t";
            return;
        default:
            break;
    }
    const auto value = static_cast<std::uint32_t>(code_point);
    if (value < 0x20U || (value >= 0x7FU && value <= 0xFFFFU)) {
        append_u_escape(out, value);
    } else if (value > 0xFFFFU) {
        // Outside the basic plane JSON can only spell a character as its UTF-16 surrogate pair.
        const std::uint32_t offset = value - 0x10000U;
        append_u_escape(out, 0xD800U + (offset >> 10U));
        append_u_escape(out, 0xDC00U + (offset & 0x3FFU));
    } else {
        out += static_cast<char>(value);
    }
}

// The range a UTF-8 continuation byte must fall in after a given lead byte. The second byte's
// range depends on the lead, which is how overlong forms, surrogates and values past U+10FFFF
// are turned away; later continuation bytes are always 0x80-0xBF.
struct LeadRule {
    int length = 0;  // 0 for a byte that cannot start a character.
    unsigned char second_low = 0x80;
    unsigned char second_high = 0xBF;
};

LeadRule lead_rule(unsigned char lead) {
    if (lead < 0x80) {
        return {1};
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return {2};
    }
    if (lead == 0xE0) {
        return {3, 0xA0, 0xBF};
    }
    if (lead == 0xED) {
        return {3, 0x80, 0x9F};
    }
    if (lead >= 0xE1 && lead <= 0xEF) {
        return {3};
    }
    if (lead == 0xF0) {
        return {4, 0x90, 0xBF};
    }
    if (lead >= 0xF1 && lead <= 0xF3) {
        return {4};
    }
    if (lead == 0xF4) {
        return {4, 0x80, 0x8F};
    }
    return {0};
}

// Decodes one character at `pos` and moves past it. A malformed sequence gives one U+FFFD for
// its longest well-formed start (at least one byte), so no byte is ever lost or read twice.
char32_t next_code_point(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    const LeadRule rule = lead_rule(lead);
    if (rule.length == 0) {
        ++pos;
        return REPLACEMENT_CHARACTER;
    }
    if (rule.length == 1) {
        ++pos;
        return lead;
    }
    auto value = static_cast<char32_t>(lead & (0xFFU >> static_cast<unsigned>(rule.length + 1)));
    std::size_t next = pos + 1;
    for (int i = 1; i < rule.length; ++i, ++next) {
        const unsigned char low = i == 1 ? rule.second_low : 0x80;
        const unsigned char high = i == 1 ? rule.second_high : 0xBF;
        if (next >= text.size()) {
            pos = next;
            return REPLACEMENT_CHARACTER;
        }
        const auto byte = static_cast<unsigned char>(text[next]);
        if (byte < low || byte > high) {
            pos = next;
            return REPLACEMENT_CHARACTER;
        }
        value = (value << 6U) | static_cast<char32_t>(byte & 0x3FU);
    }
    pos = next;
    return value;
}

void append_number(std::string& out, long long number) {
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    out.append(buffer.data(), result.ptr);
}

void append_number(std::string& out, double number) {
    // JSON has no spelling for NaN or the infinities; null keeps the text valid JSON, which is
    // what every reader of the payload needs more than the value.
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    out += shortest_double_text(number);
}

void append_value(std::string& out, const JsonValue& value);

struct ValueWriter {
    std::string& out;

    void operator()(std::nullptr_t) const { out += "null"; }
    void operator()(bool b) const { out += b ? "true" : "false"; }
    void operator()(long long i) const { append_number(out, i); }
    void operator()(double d) const { append_number(out, d); }
    void operator()(const std::string& s) const { append_json_string(out, s); }

    void operator()(const JsonValue::Array& items) const {
        out += '[';
        bool first = true;
        for (const JsonValue& item : items) {
            if (!first) {
                out += ", ";
            }
            first = false;
            append_value(out, item);
        }
        out += ']';
    }

    void operator()(const JsonValue::Object& members) const {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : members) {
            if (!first) {
                out += ", ";
            }
            first = false;
            append_json_string(out, key);
            out += ": ";
            append_value(out, member);
        }
        out += '}';
    }
};

void append_value(std::string& out, const JsonValue& value) {
    std::visit(ValueWriter{out}, value.value);
}

}  // namespace

JsonValue JsonValue::string_array(const std::vector<std::string>& items) {
    Array array;
    array.reserve(items.size());
    for (const std::string& item : items) {
        array.emplace_back(item);
    }
    return JsonValue(std::move(array));
}

std::string shortest_double_text(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // The fewest significant digits that read back to the same double. printf rounds correctly,
    // so the first precision that reads back gives the closest such digits, as to_chars would.
    std::array<char, 48> buffer{};
    for (int precision = 0; precision <= 16; ++precision) {
        std::snprintf(buffer.data(), buffer.size(), "%.*e", precision, value);
        if (std::strtod(buffer.data(), nullptr) == value) {
            break;
        }
    }
    // Take the "[-]d.ddde[+-]xx" text apart into sign, digits and decimal exponent.
    const std::string_view text(buffer.data());
    const bool negative = text.front() == '-';
    const std::size_t e = text.find('e');
    std::string digits;
    for (const char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
        if (c != '.') {
            digits += c;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exponent);

    const auto count = static_cast<int>(digits.size());
    std::string scientific = digits.substr(0, 1);
    if (count > 1) {
        scientific += '.';
        scientific += digits.substr(1);
    }
    scientific += exponent < 0 ? "e-" : "e+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) {
        scientific += '0';
    }
    scientific += std::to_string(magnitude);

    std::string fixed;
    if (exponent >= count - 1) {
        fixed = digits + std::string(static_cast<std::size_t>(exponent - (count - 1)), '0');
    } else if (exponent >= 0) {
        const auto point = static_cast<std::size_t>(exponent) + 1;
        fixed = digits.substr(0, point) + "." + digits.substr(point);
    } else {
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    // Whichever form is shorter, the plain one on a tie, as std::to_chars chooses.
    if (fixed.size() > scientific.size()) {
        return (negative ? "-" : "") + scientific;
    }
    if (exponent >= count - 1) {
        // A whole number is written with the exact digits of its value rather than padded with
        // zeros, as the standard libraries' to_chars do; the length is the same, and below 2^53
        // so are the digits. The plain form was chosen, so the number is short enough for the
        // buffer.
        std::snprintf(buffer.data(), buffer.size(), "%.0f", std::fabs(value));
        fixed = buffer.data();
    }
    return (negative ? "-" : "") + fixed;
}

void append_json_string(std::string& out, std::string_view text) {
    out += '"';
    std::size_t pos = 0;
    while (pos < text.size()) {
        append_code_point(out, next_code_point(text, pos));
    }
    out += '"';
}

std::string encode_json(const JsonValue& value) {
    std::string out;
    append_value(out, value);
    return out;
}

}  // namespace salim
