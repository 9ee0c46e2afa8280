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

// Reads the answer log as it grows and holds it against the sessions the model saw finish:
// when a session ends its answers are all in the log already (each is written when given), so
// the rows appended since the last look begin with exactly the finished sessions' answers, in
// order, each well-formed, joined to its session by the session's start, at the level and
// question the model saw it given and, where the model knows, right or wrong as it was.
class AnswerLogChecker {
  public:
    AnswerLogChecker(std::filesystem::path file, std::string game_key, LocalTime base);

    // Returns an empty text when the new rows begin with exactly the answers of `sessions` (the
    // rest are those of a game begun since), otherwise what is wrong.
    std::string check_new_rows(const std::vector<ExpectedSession>& sessions);

    long long rows_checked = 0;

  private:
    std::string check_row(const std::string& row, const std::string& started_at,
                          const ExpectedAnswer& answer) const;

    std::filesystem::path _file;
    std::string _game_key;
    LocalTime _base;
    std::uintmax_t _offset = 0;
};

}  // namespace salim::soak
