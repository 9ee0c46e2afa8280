// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the payload's JSON text: any tree of values (texts of any bytes, invalid UTF-8 and
// control characters among them; whole numbers of any size; doubles, NaN and the infinities
// included) is written and read back by nlohmann::json. The text must be pure ASCII and valid
// JSON, and give back the same values in the same order: every text that was valid UTF-8
// exactly, every number exactly, and a number JSON cannot spell as null.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz/fuzz_require.h"
#include "web_overlay/json_text.h"

using salim::fuzz::require;

namespace {

using Json = nlohmann::ordered_json;

bool valid_utf8(const std::string& text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        std::size_t length = 0;
        std::uint32_t value = 0;
        std::uint32_t minimum = 0;
        if (lead < 0x80) {
            ++pos;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, value = lead & 0x1Fu, minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, value = lead & 0x0Fu, minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, value = lead & 0x07u, minimum = 0x10000;
        } else {
            return false;
        }
        if (pos + length > text.size()) {
            return false;
        }
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[pos + i]);
            if ((next & 0xC0u) != 0x80u) {
                return false;
            }
            value = (value << 6u) | (next & 0x3Fu);
        }
        if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return false;
        }
        pos += length;
    }
    return true;
}

double any_double(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) {
        const auto bits = in.ConsumeIntegral<std::uint64_t>();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    return in.PickValueInArray<double>({0.0, -0.0, 1.15, 1.25, 0.1, 1e21, 1e-7, 123456789.0,
                                        9007199254740993.0, 5e-324, 1.7976931348623157e308, NAN,
                                        INFINITY, -INFINITY});
}

salim::JsonValue make_value(FuzzedDataProvider& in, int depth) {
    switch (in.ConsumeIntegralInRange<int>(0, depth > 0 ? 7 : 5)) {
        case 0:
            return salim::JsonValue(nullptr);
        case 1:
            return salim::JsonValue(in.ConsumeBool());
        case 2:
            return salim::JsonValue(in.ConsumeIntegral<long long>());
        case 3:
            return salim::JsonValue(any_double(in));
        case 4:
        case 5:
            return salim::JsonValue(in.ConsumeRandomLengthString(40));
        case 6: {
            salim::JsonValue::Array items(in.ConsumeIntegralInRange<std::size_t>(0, 5));
            for (salim::JsonValue& item : items) {
                item = make_value(in, depth - 1);
            }
            return salim::JsonValue(std::move(items));
        }
        default: {
            salim::JsonValue::Object members(in.ConsumeIntegralInRange<std::size_t>(0, 5));
            for (std::size_t i = 0; i < members.size(); ++i) {
                // A running number keeps the keys apart, since a reader keeps one of equal keys.
                members[i].first = in.ConsumeRandomLengthString(12) + "#" + std::to_string(i);
                members[i].second = make_value(in, depth - 1);
            }
            return salim::JsonValue(std::move(members));
        }
    }
}

bool same_text(const std::string& written, const Json& read) {
    return read.is_string() && (!valid_utf8(written) || read.get<std::string>() == written);
}

bool same(const salim::JsonValue& value, const Json& read) {
    if (const auto* b = std::get_if<bool>(&value.value)) {
        return read.is_boolean() && read.get<bool>() == *b;
    }
    if (std::holds_alternative<std::nullptr_t>(value.value)) {
        return read.is_null();
    }
    if (const auto* i = std::get_if<long long>(&value.value)) {
        return read.is_number_integer() && read.get<long long>() == *i;
    }
    if (const auto* d = std::get_if<double>(&value.value)) {
        if (!std::isfinite(*d)) {
            return read.is_null();
        }
        return read.is_number() && read.get<double>() == *d;
    }
    if (const auto* s = std::get_if<std::string>(&value.value)) {
        return same_text(*s, read);
    }
    if (const auto* items = std::get_if<salim::JsonValue::Array>(&value.value)) {
        if (!read.is_array() || read.size() != items->size()) {
            return false;
        }
        for (std::size_t i = 0; i < items->size(); ++i) {
            if (!same((*items)[i], read[i])) {
                return false;
            }
        }
        return true;
    }
    const auto& members = std::get<salim::JsonValue::Object>(value.value);
    if (!read.is_object() || read.size() != members.size()) {
        return false;
    }
    std::size_t i = 0;
    for (const auto& [key, member] : read.items()) {
        if ((valid_utf8(members[i].first) && key != members[i].first) ||
            !same(members[i].second, member)) {
            return false;
        }
        ++i;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const salim::JsonValue value = make_value(in, 4);
    const std::string text = salim::encode_json(value);
    for (const char c : text) {
        require(static_cast<unsigned char>(c) < 0x80);
    }
    const Json read = Json::parse(text, nullptr, false);
    require(!read.is_discarded());
    require(same(value, read));
    return 0;
}
