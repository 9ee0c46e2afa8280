// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/game_settings.h"

#include <optional>
#include <string>
#include <system_error>

#include "session_log/file_bytes.h"

namespace salim {

namespace {

constexpr std::string_view SETTINGS_FILE = "settings.csv";
constexpr std::string_view HEADER = "setting,value";
constexpr std::string_view QUICK_AFTER_WRONG = "quick_after_wrong";
constexpr std::string_view WEEKLY_GOAL = "weekly_goal";

// The value of `line` when it is the row of `name`.
std::optional<std::string_view> value_of(std::string_view line, std::string_view name) {
    if (line.starts_with(name) && line.size() > name.size() && line[name.size()] == ',') {
        return line.substr(name.size() + 1);
    }
    return std::nullopt;
}

}  // namespace

std::string settings_csv_text(const GameSettings& settings) {
    std::string text(HEADER);
    text += "\r\n";
    text += QUICK_AFTER_WRONG;
    text += settings.quick_after_wrong ? ",on\r\n" : ",off\r\n";
    text += WEEKLY_GOAL;
    text += "," + std::to_string(settings.weekly_goal) + "\r\n";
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
        if (const auto quick = value_of(line, QUICK_AFTER_WRONG)) {
            settings.quick_after_wrong = *quick == "on";
        } else if (const auto goal = value_of(line, WEEKLY_GOAL)) {
            // One digit only: anything else is a file the game did not write.
            const bool digit = goal->size() == 1 && (*goal)[0] >= '0' + MIN_WEEKLY_GOAL &&
                               (*goal)[0] <= '0' + MAX_WEEKLY_GOAL;
            settings.weekly_goal = digit ? (*goal)[0] - '0' : DEFAULT_WEEKLY_GOAL;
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
