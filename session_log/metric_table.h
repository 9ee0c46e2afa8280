// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace salim {

// A table from counter name to integer that keeps its keys in the order they were first set,
// so that a session's counters are listed in the order the session created them.
class MetricTable {
  public:
    using Entry = std::pair<std::string, long long>;
    using const_iterator = std::vector<Entry>::const_iterator;

    MetricTable() = default;
    MetricTable(std::initializer_list<Entry> entries);

    // The value under `key`, or nothing when the table has no such key.
    std::optional<long long> get(std::string_view key) const;
    bool contains(std::string_view key) const { return get(key).has_value(); }

    // Sets `key` to `value`; a new key goes to the end.
    void set(std::string_view key, long long value);
    // Adds `amount` to `key`, counting from 0 when the key is new; a new key goes to the end.
    void add(std::string_view key, long long amount);
    // Removes `key` if it is there; the others keep their order.
    void erase(std::string_view key);

    void clear() noexcept { _entries.clear(); }
    bool empty() const noexcept { return _entries.empty(); }
    std::size_t size() const noexcept { return _entries.size(); }
    const_iterator begin() const noexcept { return _entries.begin(); }
    const_iterator end() const noexcept { return _entries.end(); }

    friend bool operator==(const MetricTable&, const MetricTable&) = default;

  private:
    Entry* _find(std::string_view key);

    std::vector<Entry> _entries;
};

}  // namespace salim
