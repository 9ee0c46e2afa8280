// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/metric_table.h"

#include <algorithm>

namespace salim {

MetricTable::MetricTable(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) {
        set(entry.first, entry.second);
    }
}

std::optional<long long> MetricTable::get(std::string_view key) const {
    const auto found = std::find_if(_entries.begin(), _entries.end(),
                                    [key](const Entry& entry) { return entry.first == key; });
    if (found == _entries.end()) {
        return std::nullopt;
    }
    return found->second;
}

void MetricTable::set(std::string_view key, long long value) {
    if (Entry* entry = _find(key)) {
        entry->second = value;
    } else {
        _entries.emplace_back(std::string(key), value);
    }
}

void MetricTable::add(std::string_view key, long long amount) {
    if (Entry* entry = _find(key)) {
        entry->second += amount;
    } else {
        _entries.emplace_back(std::string(key), amount);
    }
}

void MetricTable::erase(std::string_view key) {
    std::erase_if(_entries, [key](const Entry& entry) { return entry.first == key; });
}

MetricTable::Entry* MetricTable::_find(std::string_view key) {
    const auto found = std::find_if(_entries.begin(), _entries.end(),
                                    [key](const Entry& entry) { return entry.first == key; });
    return found == _entries.end() ? nullptr : &*found;
}

}  // namespace salim
