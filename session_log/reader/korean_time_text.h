// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "session_log/local_clock.h"

namespace salim {

// The one-letter Korean name of the weekday of `day`: 일, 월, 화, 수, 목, 금, 토.
std::string_view korean_weekday(std::chrono::local_days day);

// A moment as "12월 17일 (목) 오후 3:05", the way a Korean calendar reads; "2025년 " goes in
// front when the moment is not in `current_year`.
std::string korean_date_time_text(LocalTime moment,
                                  std::optional<std::chrono::year> current_year = std::nullopt);

// A day as "12월 17일 (목)".
std::string korean_day_text(std::chrono::local_days day);

// A day as "12/17", short enough for the foot of a chart.
std::string short_day_text(std::chrono::local_days day);

// A length of time in words: "45초", "14분 35초", "1시간 2분"; below zero counts as "0초".
std::string korean_duration_text(long long seconds);

// Whole minutes in words, rounded: "0분", "25분", "3시간 12분"; "1분 미만" for some play that
// rounds to none.
std::string korean_minutes_text(long long seconds);

}  // namespace salim
