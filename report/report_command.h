// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "session_log/local_clock.h"

namespace salim {

// The game's session key, whose log the report looks for in the game's own places (the same
// as Game::SESSION_NAME, which the tests hold it to).
inline constexpr std::string_view REPORT_GAME_KEY = "torvek_68_salimsem";

// The HTML file that the report writes when no --output is given, in the current folder.
inline constexpr std::string_view DEFAULT_REPORT_FILE = "salimsem-report.html";

// What the command takes from the machine, so that tests can fix it.
struct ReportEnvironment {
    std::function<LocalTime()> clock;
    std::function<std::vector<std::filesystem::path>()> default_files;
};

// The machine's own: its clock and the game's log beside the executable and in the per-user
// folder.
ReportEnvironment machine_report_environment();

// Exit statuses of the command.
inline constexpr int REPORT_OK = 0;
inline constexpr int REPORT_UNREADABLE = 1;
inline constexpr int REPORT_USAGE = 2;

// Runs salimsem-report with `args` (the program name left out): reads the logs, writes the
// HTML report (and with --csv the merged sessions as CSV) and prints the paths of what it wrote
// on `out`; messages about damaged or unreadable files go to `err`. Returns the exit status.
int run_report(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const ReportEnvironment& environment);

// The --help text, in Korean and English.
std::string report_help_text();

}  // namespace salim
