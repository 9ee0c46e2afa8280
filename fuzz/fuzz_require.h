// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdlib>

namespace salim::fuzz {

// Stops the fuzzer with a crash it reports, keeping the input, when a property does not hold.
inline void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace salim::fuzz
