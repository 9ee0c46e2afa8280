// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>

#include "session_log/reader/log_read_cache.h"

namespace salim {

// The browser's logs as last read (continue_reading_web.cpp): the title's offer and 내 기록 read
// them through it, so that years of answers are read once and a slice at a time.
LogReadCache& kept_logs(const std::filesystem::path& session_log);

// Answer rows read between two looks at the clock while the page reads a log a slice at a time.
inline constexpr std::size_t KEPT_LOG_ROWS_AT_ONCE = 2'000;

}  // namespace salim
