// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/random.h"

namespace salim {

std::mt19937_64& random_generator() {
    static std::mt19937_64 generator = [] {
        std::random_device device;
        // Two 32-bit draws fill the 64-bit seed, so the entropy source is not cut to half.
        const std::uint64_t high = device();
        const std::uint64_t low = device();
        return std::mt19937_64{(high << 32U) ^ low};
    }();
    return generator;
}

void seed_random_for_tests(std::uint64_t seed) {
    random_generator().seed(seed);
}

int random_int(int lo, int hi) {
    if (hi < lo) {
        return lo;
    }
    std::uniform_int_distribution<int> distribution(lo, hi);
    return distribution(random_generator());
}

std::size_t random_index(std::size_t count) {
    if (count == 0) {
        return 0;
    }
    std::uniform_int_distribution<std::size_t> distribution(0, count - 1);
    return distribution(random_generator());
}

}  // namespace salim
