// Prints every text the game can show, one to a line, for the build step that cuts the
// browser's font down to the characters that these texts use.
#include <iostream>
#include <string>

#include "content/all_texts.h"

int main() {
    for (const std::string& text : salim::all_displayable_texts()) {
        std::cout << text << '\n';
    }
    std::cout.flush();
    return std::cout.good() ? 0 : 1;
}
