// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web_overlay/json_text.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

namespace salim {
namespace {

struct TextCase {
    std::string input;
    std::string expected;  // The encoded string, quotes included.
};

std::string encoded_text(const std::string& text) {
    return encode_json(JsonValue(text));
}

bool is_printable_ascii(const std::string& text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E) {
            return false;
        }
    }
    return true;
}

// Appends the UTF-8 form of a Unicode scalar value.
void append_utf8(std::string& out, char32_t cp) {
    const auto v = static_cast<std::uint32_t>(cp);
    if (v < 0x80) {
        out += static_cast<char>(v);
    } else if (v < 0x800) {
        out += static_cast<char>(0xC0 | (v >> 6));
        out += static_cast<char>(0x80 | (v & 0x3F));
    } else if (v < 0x10000) {
        out += static_cast<char>(0xE0 | (v >> 12));
        out += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (v & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (v >> 18));
        out += static_cast<char>(0x80 | ((v >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (v & 0x3F));
    }
}

TEST(JsonText, StringsEscapeEverythingOutsidePrintableAscii) {
    const TextCase cases[] = {
        {"plain text 123", R"("plain text 123")"},
        {"\"", R"("\"")"},
        {"\\", R"("\\")"},
        {"a/b~", R"("a/b~")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string(1, '\0'), R"("\u0000")"},
        {"\x01", R"("\u0001")"},
        {"\x0b", R"("\u000b")"},
        {"\x1f", R"("\u001f")"},
        {"\x7f", R"("\u007f")"},
        {"\xc2\x80", R"("\u0080")"},
        {"é", R"("\u00e9")"},
        {"단", R"("\ub2e8")"},
        {"점수 1", R"("\uc810\uc218 1")"},
        {"€", R"("\u20ac")"},
        {"\xef\xbf\xbf", R"("\uffff")"},
        {"😀", R"("\ud83d\ude00")"},
        {"\xf4\x8f\xbf\xbf", R"("\udbff\udfff")"},
        {"", R"("")"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(encoded_text(c.input), c.expected) << c.expected;
    }
}

TEST(JsonText, MalformedUtf8BecomesReplacementCharacters) {
    const TextCase cases[] = {
        {"\xff", R"("\ufffd")"},
        {"\x80", R"("\ufffd")"},
        {"a\xc3", R"("a\ufffd")"},
        {"\xc3(", R"("\ufffd(")"},
        {"\xc0\xaf", R"("\ufffd\ufffd")"},                      // overlong slash
        {"\xe0\x80\xaf", R"("\ufffd\ufffd\ufffd")"},            // overlong three-byte form
        {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},            // a surrogate in UTF-8
        {"\xe2\x82", R"("\ufffd")"},                            // cut short at the end
        {"\xe2\x82x", R"("\ufffdx")"},                          // cut short before a letter
        {"\xf0\x9f\x98", R"("\ufffd")"},                        // a four-byte form cut short
        {"\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},  // past U+10FFFF
        {"\xf8\x88\x80\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd\ufffd")"},
        {"\xeb\x8b\xa8\xff\xeb\x8b\xa8", R"("\ub2e8\ufffd\ub2e8")"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(encoded_text(c.input), c.expected) << c.expected;
    }
}

TEST(JsonText, NumbersAndLiteralsUseThePlainForms) {
    const struct {
        JsonValue value;
        std::string expected;
    } cases[] = {
        {JsonValue(1.25), "1.25"},
        {JsonValue(1.15), "1.15"},
        {JsonValue(0.1), "0.1"},
        {JsonValue(-0.5), "-0.5"},
        {JsonValue(1e300), "1e+300"},
        {JsonValue(0), "0"},
        {JsonValue(-3), "-3"},
        {JsonValue(800), "800"},
        {JsonValue(9007199254740993LL), "9007199254740993"},
        {JsonValue(std::numeric_limits<long long>::max()), "9223372036854775807"},
        {JsonValue(std::numeric_limits<long long>::min()), "-9223372036854775808"},
        {JsonValue(true), "true"},
        {JsonValue(false), "false"},
        {JsonValue(nullptr), "null"},
        {JsonValue(std::numeric_limits<double>::quiet_NaN()), "null"},
        {JsonValue(std::numeric_limits<double>::infinity()), "null"},
        {JsonValue(-std::numeric_limits<double>::infinity()), "null"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encode_json(c.value), c.expected);
    }
}

TEST(JsonText, FractionsReadBackToTheSameDouble) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> any(-1e6, 1e6);
    for (int i = 0; i < 300; ++i) {
        const double value = any(random);
        const std::string text = encode_json(JsonValue(value));
        EXPECT_EQ(std::stod(text), value) << text;
    }
}

std::string library_shortest(double value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

TEST(JsonText, FractionsAreWrittenAsTheStandardLibrarysShortestForm) {
    const double edges[] = {0.0,
                            -0.0,
                            1.0,
                            100.0,
                            123000.0,
                            1.5e10,
                            1e20,
                            1e21,
                            1e-5,
                            0.0001,
                            0.1 + 0.2,
                            5e-324,
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::lowest(),
                            9007199254740993.0,
                            1.25,
                            1.15};
    for (const double value : edges) {
        EXPECT_EQ(shortest_double_text(value), library_shortest(value)) << library_shortest(value);
    }
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> ordinary(-1e6, 1e6);
    std::uniform_int_distribution<int> decimals(0, 6);
    for (int i = 0; i < 2000; ++i) {
        // Any bit pattern of a finite double, and short decimals like the game's own.
        double value = std::bit_cast<double>(random());
        if (!std::isfinite(value)) {
            continue;
        }
        EXPECT_EQ(shortest_double_text(value), library_shortest(value)) << library_shortest(value);
        const double scale = std::pow(10.0, decimals(random));
        value = std::round(ordinary(random) * scale) / scale;
        EXPECT_EQ(shortest_double_text(value), library_shortest(value)) << library_shortest(value);
    }
}

TEST(JsonText, ContainersKeepTheirOrderAndTheSpacedSeparators) {
    const JsonValue value(JsonValue::Object{
        {"b", 1},
        {"a", JsonValue::Array{true, nullptr, "x"}},
        {"c", JsonValue::Object{{"z", 1.5}, {"y", JsonValue::Array{}}}},
        {"d", JsonValue::Object{}},
        {"lines", JsonValue::string_array({"one", "two"})},
    });
    EXPECT_EQ(encode_json(value),
              R"({"b": 1, "a": [true, null, "x"], "c": {"z": 1.5, "y": []}, "d": {}, )"
              R"("lines": ["one", "two"]})");
}

TEST(JsonText, KeysAreEscapedLikeValues) {
    const JsonValue value(JsonValue::Object{{"키\n", "값"}});
    EXPECT_EQ(encode_json(value), R"({"\ud0a4\n": "\uac12"})");
}

TEST(JsonText, AnotherParserReadsBackTheSameValues) {
    const JsonValue value(JsonValue::Object{
        {"flag", false},
        {"count", -42},
        {"ratio", 1.15},
        {"text", "단계 1\n\"인용\" \\ 😀"},
        {"nested", JsonValue::Array{JsonValue::Object{{"x", 160}, {"lineHeight", 1.25}},
                                    JsonValue::Array{}, nullptr}},
    });
    const auto parsed = nlohmann::ordered_json::parse(encode_json(value));

    nlohmann::ordered_json expected;
    expected["flag"] = false;
    expected["count"] = -42;
    expected["ratio"] = 1.15;
    expected["text"] = "단계 1\n\"인용\" \\ 😀";
    nlohmann::ordered_json block;
    block["x"] = 160;
    block["lineHeight"] = 1.25;
    expected["nested"] = {block, nlohmann::ordered_json::array(), nullptr};
    EXPECT_EQ(parsed, expected);
}

TEST(JsonText, RandomTextsMatchAsciiEscapingAndReadBackUnchanged) {
    std::mt19937 random(20240517);
    // Ranges weighted toward the characters the game uses and the edges of the escaping rules.
    const std::pair<char32_t, char32_t> ranges[] = {
        {0x00, 0x1F},     {0x20, 0x7E},     {0x7F, 0xFF},        {0xAC00, 0xD7A3},
        {0x0100, 0xD7FF}, {0xE000, 0xFFFF}, {0x10000, 0x10FFFF},
    };
    std::uniform_int_distribution<std::size_t> pick_range(0, std::size(ranges) - 1);
    std::uniform_int_distribution<int> pick_length(0, 24);
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const int length = pick_length(random);
        for (int i = 0; i < length; ++i) {
            const auto [low, high] = ranges[pick_range(random)];
            std::uniform_int_distribution<std::uint32_t> pick(low, high);
            append_utf8(text, static_cast<char32_t>(pick(random)));
        }
        const std::string encoded = encoded_text(text);
        EXPECT_TRUE(is_printable_ascii(encoded)) << encoded;
        // With ASCII output asked for, nlohmann writes strings in exactly this form.
        EXPECT_EQ(encoded, nlohmann::json(text).dump(-1, ' ', true));
        EXPECT_EQ(nlohmann::json::parse(encoded).get<std::string>(), text) << encoded;
    }
}

TEST(JsonText, RandomBytesAlwaysGiveValidAsciiJson) {
    std::mt19937 random(99);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> pick_length(0, 16);
    for (int round = 0; round < 400; ++round) {
        std::string bytes;
        const int length = pick_length(random);
        for (int i = 0; i < length; ++i) {
            bytes += static_cast<char>(byte(random));
        }
        const std::string encoded = encoded_text(bytes);
        EXPECT_TRUE(is_printable_ascii(encoded)) << encoded;
        nlohmann::json parsed;
        EXPECT_NO_THROW(parsed = nlohmann::json::parse(encoded)) << encoded;
        EXPECT_TRUE(parsed.is_string()) << encoded;
    }
}

}  // namespace
}  // namespace salim
