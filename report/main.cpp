// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// salimsem-report: reads the game's session logs and writes the HTML report (report_command).
#include <iostream>
#include <string>
#include <vector>

#include "report/report_command.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return salim::run_report(args, std::cout, std::cerr, salim::machine_report_environment());
    } catch (const std::exception& error) {
        std::cerr << "salimsem-report: " << error.what() << "\n";
        return salim::REPORT_UNREADABLE;
    }
}
