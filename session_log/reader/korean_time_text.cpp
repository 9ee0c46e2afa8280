// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/korean_time_text.h"

#include <array>

namespace salim {

namespace {

std::string two_digits(long long value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

std::string month_day_text(std::chrono::local_days day) {
    const std::chrono::year_month_day date{day};
    return std::to_string(unsigned{date.month()}) + "월 " + std::to_string(unsigned{date.day()}) +
           "일";
}

}  // namespace

std::string_view korean_weekday(std::chrono::local_days day) {
    static constexpr std::array<std::string_view, 7> NAMES{"일", "월", "화", "수",
                                                           "목", "금", "토"};
    return NAMES[std::chrono::weekday{day}.c_encoding()];
}

std::string korean_day_text(std::chrono::local_days day) {
    return month_day_text(day) + " (" + std::string(korean_weekday(day)) + ")";
}

std::string short_day_text(std::chrono::local_days day) {
    const std::chrono::year_month_day date{day};
    return std::to_string(unsigned{date.month()}) + "/" + std::to_string(unsigned{date.day()});
}

std::string korean_date_time_text(LocalTime moment, std::optional<std::chrono::year> current_year) {
    using namespace std::chrono;
    const local_days day = floor<days>(moment);
    const hh_mm_ss time_of_day{floor<minutes>(moment - day)};
    const long long hour = time_of_day.hours().count();
    const long long minute = time_of_day.minutes().count();
    std::string text;
    const year_month_day date{day};
    if (current_year && date.year() != *current_year) {
        text += std::to_string(int{date.year()}) + "년 ";
    }
    text += korean_day_text(day);
    // Twelve-hour time as Koreans say it: midnight is 오전 12시 and noon 오후 12시.
    text += hour < 12 ? " 오전 " : " 오후 ";
    const long long twelve_hour = hour % 12 == 0 ? 12 : hour % 12;
    text += std::to_string(twelve_hour) + ":" + two_digits(minute);
    return text;
}

std::string korean_duration_text(long long seconds) {
    if (seconds < 0) {
        seconds = 0;
    }
    const long long hours = seconds / 3600;
    const long long minutes = seconds % 3600 / 60;
    const long long rest = seconds % 60;
    if (hours > 0) {
        // Past an hour the seconds no longer matter to anyone.
        return std::to_string(hours) + "시간" +
               (minutes > 0 ? " " + std::to_string(minutes) + "분" : std::string());
    }
    if (minutes > 0) {
        return std::to_string(minutes) + "분" +
               (rest > 0 ? " " + std::to_string(rest) + "초" : std::string());
    }
    return std::to_string(rest) + "초";
}

std::string korean_minutes_text(long long seconds) {
    if (seconds > 0 && seconds < 30) {
        // Some play is more than none; "0분" would say there was none.
        return "1분 미만";
    }
    const long long minutes = seconds <= 0 ? 0 : (seconds + 30) / 60;
    if (minutes >= 60) {
        return std::to_string(minutes / 60) + "시간" +
               (minutes % 60 > 0 ? " " + std::to_string(minutes % 60) + "분" : std::string());
    }
    return std::to_string(minutes) + "분";
}

}  // namespace salim
