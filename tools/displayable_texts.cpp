// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints every text the game can show (its screens and its record views), one to a line, for the
// build step that cuts the browser's font down to the characters that these texts use. With
// --trials it prints instead the question and answer texts of whole games as the game makes them,
// one trial to a line as JSON ({"prompt": ..., "options": [...]}), for the browser tests that lay
// them out.
#include <iostream>
#include <string>
#include <string_view>

#include "content/all_texts.h"
#include "content/constants.h"
#include "content/level_manager.h"
#include "content/random.h"
#include "session_log/reader/records_texts.h"
#include "session_log/reader/training_days.h"
#include "web_overlay/overlay_capture.h"

namespace {

// The game's texts hold no control characters but their line breaks.
std::string json_string(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\n') {
            quoted += "\\n";
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

void print_trials(int games) {
    salim::seed_random_for_tests(7);
    salim::LevelManager manager;
    for (int game = 0; game < games; ++game) {
        for (int level = 0; level < salim::TOTAL_LEVELS; ++level) {
            manager.start_level(level);
            for (const salim::Trial& trial : manager.trials) {
                std::cout << "{\"prompt\": " << json_string(trial.prompt) << ", \"options\": [";
                for (std::size_t i = 0; i < trial.options.size(); ++i) {
                    std::cout << (i == 0 ? "" : ", ") << json_string(trial.options[i]);
                }
                std::cout << "]}\n";
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--trials") {
        print_trials(argc > 2 ? std::stoi(argv[2]) : 1);
    } else {
        for (const std::string& text : salim::all_displayable_texts()) {
            std::cout << text << '\n';
        }
        // The page's dialogs (level complete, game complete, the guide) in the same font.
        for (const std::string& text : salim::all_dialog_texts()) {
            std::cout << text << '\n';
        }
        // The 내 기록 dialog shows the record views' words in the same font.
        for (const std::string& text : salim::all_records_texts()) {
            std::cout << text << '\n';
        }
        // The title's line of the week and the calendar of days trained.
        for (const std::string& text : salim::all_training_days_texts()) {
            std::cout << text << '\n';
        }
    }
    std::cout.flush();
    return std::cout.good() ? 0 : 1;
}
