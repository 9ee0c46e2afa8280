#pragma once

#include <string>

namespace salim {

// The five start-up lines: a rule, the title, the subtitle, a rule and the platform.
std::string banner_text();
void print_banner();

}  // namespace salim
