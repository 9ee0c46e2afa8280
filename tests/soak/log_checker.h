// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "session_log/local_clock.h"
#include "tests/soak/flow_model.h"

namespace salim::soak {

// The soak's clock: frame f of the run reads as `base` plus f sixtieths of a second, so every
// session's times and duration follow from the frames in which it started and ended.
LocalTime frame_time(LocalTime base, long long frame);

// What a growing log file holds from `offset` on, in `added`. Returns an empty text, or what is
// wrong: a file that cannot be read or has shrunk.
std::string read_appended(const std::filesystem::path& file, std::uintmax_t offset,
                          std::string& added);

// Reads the session log as it grows and holds each new row against the session the model
// expected: the header once at the top, then exactly one well-formed row per finished session,
// in order, and nothing torn or left over.
class LogChecker {
  public:
    LogChecker(std::filesystem::path file, std::string game_key, LocalTime base);

    // Reads what was appended since the last call. Returns an empty text when it holds exactly
    // the rows of `sessions`, otherwise what is wrong.
    std::string check_new_rows(const std::vector<ExpectedSession>& sessions);

    long long rows_checked = 0;
    long long completed_rows = 0;
    long long stopped_rows = 0;

  private:
    std::string check_row(const std::string& row, const ExpectedSession& session);

    std::filesystem::path _file;
    std::string _game_key;
    LocalTime _base;
    std::uintmax_t _offset = 0;
};

}  // namespace salim::soak
