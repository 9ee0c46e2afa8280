// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/banner.h"

#include <cstdio>

#include "content/language.h"
#include "platform/platform_utils.h"

namespace salim {

// Builds the start-up text as one string, which the printing function hands to standard output in
// a single write.
std::string banner_text() {
    const std::string rule(60, '=');
    return rule + "\n" + std::string(GAME_TITLE) + "\n" + std::string(GAME_SUBTITLE) + "\n" + rule +
           "\n" + "현재 플랫폼: " + std::string(get_platform()) + "\n";
}

void print_banner() {
    const std::string text = banner_text();
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Standard output may be buffered; flushing hands the lines over at once.
    std::fflush(stdout);
}

}  // namespace salim
