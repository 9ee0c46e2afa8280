// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace salim {

// The five start-up lines: a rule, the title, the subtitle, a rule and the platform.
std::string banner_text();
void print_banner();

}  // namespace salim
