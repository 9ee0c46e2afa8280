// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/metric_table.h"

#include <gtest/gtest.h>

namespace salim {
namespace {

// Checks that the table remembers the order in which keys first came in, whatever is set, added or
// erased afterwards. The tests change a table, then copy it through its iterators into a vector,
// so that one comparison covers keys, values and order together.
std::vector<MetricTable::Entry> entries_of(const MetricTable& table) {
    return {table.begin(), table.end()};
}

TEST(MetricTable, KeepsKeysInTheOrderTheyWereFirstSet) {
    MetricTable table;
    table.set("zeta", 1);
    table.set("alpha", 2);
    table.add("mid", 3);
    // Setting a key again replaces its value but leaves it in first place; the add below likewise
    // gives alpha 2 + 5 = 7 without moving it.
    table.set("zeta", 10);
    table.add("alpha", 5);
    const std::vector<MetricTable::Entry> want{{"zeta", 10}, {"alpha", 7}, {"mid", 3}};
    EXPECT_EQ(entries_of(table), want);
}

TEST(MetricTable, AddCountsANewKeyFromZero) {
    MetricTable table;
    table.add("wrong_actions", 1);
    table.add("wrong_actions", 1);
    table.add("bonus", -4);
    EXPECT_EQ(table.get("wrong_actions"), 2);
    EXPECT_EQ(table.get("bonus"), -4);
    EXPECT_EQ(table.get("missing"), std::nullopt);
    EXPECT_FALSE(table.contains("missing"));
}

TEST(MetricTable, EraseKeepsTheOrderOfTheRest) {
    MetricTable table{{"a", 1}, {"b", 2}, {"c", 3}};
    table.erase("b");
    // Erasing a key that is absent changes nothing.
    table.erase("not there");
    const std::vector<MetricTable::Entry> want{{"a", 1}, {"c", 3}};
    EXPECT_EQ(entries_of(table), want);
    table.clear();
    EXPECT_TRUE(table.empty());
}

TEST(MetricTable, ListedEntriesWithARepeatedKeyKeepTheFirstPlaceAndTheLastValue) {
    const MetricTable table{{"a", 1}, {"b", 2}, {"a", 3}};
    const std::vector<MetricTable::Entry> want{{"a", 3}, {"b", 2}};
    EXPECT_EQ(entries_of(table), want);
}

}  // namespace
}  // namespace salim
