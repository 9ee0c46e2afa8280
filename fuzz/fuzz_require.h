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
