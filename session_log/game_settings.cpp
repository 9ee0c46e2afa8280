// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/game_settings.h"

#include <system_error>

#include "session_log/file_bytes.h"

namespace salim {

namespace {

constexpr std::string_view SETTINGS_FILE = "settings.csv";
constexpr std::string_view HEADER = "setting,value";
constexpr std::string_view QUICK_AFTER_WRONG = "quick_after_wrong";

}  // namespace

std::string settings_csv_text(const GameSettings& settings) {
    std::string text(HEADER);
    text += "\r\n";
    text += QUICK_AFTER_WRONG;
    text += settings.quick_after_wrong ? ",on\r\n" : ",off\r\n";
    return text;
}

GameSettings parse_settings_csv(std::string_view text) {
    GameSettings settings;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.starts_with(QUICK_AFTER_WRONG) && line.size() > QUICK_AFTER_WRONG.size() &&
            line[QUICK_AFTER_WRONG.size()] == ',') {
            settings.quick_after_wrong = line.substr(QUICK_AFTER_WRONG.size() + 1) == "on";
        }
        start = end + 1;
    }
    return settings;
}

GameSettings read_settings(const std::filesystem::path& log_folder) {
    const FileBytes file = read_file_bytes(log_folder / SETTINGS_FILE, 4096);
    return file.ok() ? parse_settings_csv(file.bytes) : GameSettings{};
}

bool write_settings(const std::filesystem::path& log_folder, const GameSettings& settings) {
    std::error_code error;
    std::filesystem::create_directories(log_folder, error);
    return replace_file_bytes(log_folder / SETTINGS_FILE, settings_csv_text(settings), ".new");
}

}  // namespace salim
