// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/local_clock.h"

#include <ctime>

namespace salim {

namespace {

// Fills `out` with the local broken-down time of `seconds`; false when the C library cannot.
bool local_broken_down_time(std::time_t seconds, std::tm& out) {
#ifdef _WIN32
    return localtime_s(&out, &seconds) == 0;
#else
    return localtime_r(&seconds, &out) != nullptr;
#endif
}

// Appends `value` in decimal, padded with zeros to at least `width` digits.
void append_padded(std::string& out, long long value, std::size_t width) {
    if (value < 0) {
        out.push_back('-');
        value = -value;
    }
    const std::string digits = std::to_string(value);
    if (digits.size() < width) {
        out.append(width - digits.size(), '0');
    }
    out += digits;
}

}  // namespace

LocalTime to_local_time(std::chrono::system_clock::time_point moment) {
    using namespace std::chrono;
    // Flooring keeps the fraction non-negative for moments before 1970 as well.
    const auto whole = floor<seconds>(moment);
    const auto fraction = duration_cast<nanoseconds>(moment - whole);
    const auto seconds_since_epoch = static_cast<std::time_t>(whole.time_since_epoch().count());
    std::tm broken{};
    if (!local_broken_down_time(seconds_since_epoch, broken)) {
        // Without the zone rules the universal time is the best reading there is.
        return LocalTime{duration_cast<nanoseconds>(moment.time_since_epoch())};
    }
    const local_days date{year{broken.tm_year + 1900} /
                          month{static_cast<unsigned>(broken.tm_mon + 1)} /
                          day{static_cast<unsigned>(broken.tm_mday)}};
    return LocalTime{date} + hours{broken.tm_hour} + minutes{broken.tm_min} +
           seconds{broken.tm_sec} + fraction;
}

LocalTime read_local_clock() {
    return to_local_time(std::chrono::system_clock::now());
}

std::string iso_local_seconds(LocalTime moment) {
    using namespace std::chrono;
    const auto date = floor<days>(moment);
    const year_month_day ymd{date};
    const hh_mm_ss time_of_day{floor<seconds>(moment - date)};
    std::string text;
    text.reserve(19);
    append_padded(text, int{ymd.year()}, 4);
    text.push_back('-');
    append_padded(text, unsigned{ymd.month()}, 2);
    text.push_back('-');
    append_padded(text, unsigned{ymd.day()}, 2);
    text.push_back('T');
    append_padded(text, time_of_day.hours().count(), 2);
    text.push_back(':');
    append_padded(text, time_of_day.minutes().count(), 2);
    text.push_back(':');
    append_padded(text, time_of_day.seconds().count(), 2);
    return text;
}

long long whole_seconds_between(LocalTime start, LocalTime end) {
    using namespace std::chrono;
    // Subtracting the nanosecond counts directly overflows for moments more than 292 years
    // apart (a damaged log can hold such dates), so whole seconds and fractions go apart.
    const auto start_second = floor<seconds>(start);
    const auto end_second = floor<seconds>(end);
    long long whole = (end_second - start_second).count();
    const nanoseconds fraction = (end - end_second) - (start - start_second);
    // Truncated toward zero, which is the rule for negative durations too.
    if (whole > 0 && fraction < nanoseconds::zero()) {
        --whole;
    } else if (whole < 0 && fraction > nanoseconds::zero()) {
        ++whole;
    }
    return whole;
}

}  // namespace salim
