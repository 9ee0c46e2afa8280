// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <string>

namespace salim {

// A local date and time (the wall-clock reading, no time zone) with the clock's fractions of a
// second. Being a plain local reading, it can be written down in tests without a zone database.
// Counting nanoseconds in 64 bits, it spans the years 1678 to 2262.
using LocalTime = std::chrono::local_time<std::chrono::nanoseconds>;

// Turns a point of the system clock into the local date and time of this machine.
LocalTime to_local_time(std::chrono::system_clock::time_point moment);

// Reads the machine's clock as local date and time.
LocalTime read_local_clock();

// Writes a local time as YYYY-MM-DDTHH:MM:SS; the fraction of a second is cut off, not rounded.
std::string iso_local_seconds(LocalTime moment);

// Whole seconds from `start` to `end`, truncated toward zero, so a clock set back gives a
// negative count.
long long whole_seconds_between(LocalTime start, LocalTime end);

}  // namespace salim
