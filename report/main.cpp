// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// salimsem-report: reads the game's session logs and writes the HTML report (report_command).
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>

#include <shellapi.h>
#endif

#include "report/report_command.h"

namespace {

// The arguments after the program's name, as UTF-8. Windows hands main() its arguments in the
// local code page, which cannot hold every Hangul name, so they are taken as wide characters.
std::vector<std::string> utf8_arguments(int argc, char** argv) {
#if defined(_WIN32)
    (void)argc;
    (void)argv;
    std::vector<std::string> args;
    int count = 0;
    wchar_t** const wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; wide != nullptr && i < count; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
        if (size > 1) {
            WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), size, nullptr, nullptr);
        }
        args.push_back(std::move(arg));
    }
    LocalFree(wide);
    return args;
#else
    return {argv + 1, argv + argc};
#endif
}

#if defined(_WIN32)
// The console shows the UTF-8 that the program prints while it runs, and gets its own code page
// back afterwards, so that the programs run after it in the same window print as before.
class Utf8Console {
  public:
    Utf8Console() : _previous(GetConsoleOutputCP()) { SetConsoleOutputCP(CP_UTF8); }
    ~Utf8Console() {
        std::cout.flush();
        std::fflush(stdout);
        if (_previous != 0) {
            SetConsoleOutputCP(_previous);
        }
    }
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

  private:
    UINT _previous;
};
#endif

}  // namespace

int main(int argc, char** argv) {
#if defined(_WIN32)
    const Utf8Console console;
#endif
    const std::vector<std::string> args = utf8_arguments(argc, argv);
    try {
        return salim::run_report(args, std::cout, std::cerr, salim::machine_report_environment());
    } catch (const std::exception& error) {
        std::cerr << "salimsem-report: " << error.what() << "\n";
        return salim::REPORT_UNREADABLE;
    }
}
