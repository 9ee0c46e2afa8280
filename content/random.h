// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace salim {

// The one pseudo-random generator of the process. It is seeded from the system's entropy source
// the first time it is used; the game itself never sets or stores a seed.
std::mt19937_64& random_generator();

// Restarts the generator from a fixed seed so that a test can repeat a run exactly. The game
// never calls it.
void seed_random_for_tests(std::uint64_t seed);

// A uniform integer from lo to hi, both included. A reversed range gives lo, so that a caller's
// slip cannot reach the undefined behaviour of an empty distribution.
int random_int(int lo, int hi);

// A uniform index from 0 to count - 1; 0 when count is 0.
std::size_t random_index(std::size_t count);

// A uniform choice of one element; the vector must not be empty.
template <typename T>
const T& random_choice(const std::vector<T>& items) {
    return items[random_index(items.size())];
}

// Shuffles the elements in place, every order being equally likely.
template <typename T>
void random_shuffle(std::vector<T>& items) {
    // A Fisher-Yates pass written out, so that every draw goes through random_index.
    for (std::size_t i = items.size(); i > 1; --i) {
        const std::size_t j = random_index(i);
        using std::swap;
        swap(items[i - 1], items[j]);
    }
}

// k different elements drawn without replacement, in the order of the draw; every ordered
// selection is equally likely. Asking for more elements than there are gives all of them.
template <typename T>
std::vector<T> random_sample(const std::vector<T>& items, std::size_t k) {
    std::vector<T> pool = items;
    const std::size_t count = k < pool.size() ? k : pool.size();
    // A partial Fisher-Yates pass: position i takes a uniform pick among the not yet drawn.
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t j = i + random_index(pool.size() - i);
        using std::swap;
        swap(pool[i], pool[j]);
    }
    pool.resize(count);
    return pool;
}

}  // namespace salim
