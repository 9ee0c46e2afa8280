// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

namespace salim {

// Every word and sign the record views can show, as texts of views made from sample sessions
// that take every branch of the wording: both results, every weekday, morning and afternoon,
// another year, durations of seconds, minutes and hours, and no sessions at all. The build cuts
// the browser's font to the characters of the game's texts, and these are among them.
std::vector<std::string> all_records_texts();

}  // namespace salim
