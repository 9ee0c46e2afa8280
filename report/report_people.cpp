// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/report_people.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "common/utf8_path.h"
#include "report/report_sources.h"
#include "session_log/players.h"
#include "session_log/reader/log_text_file.h"

namespace salim {

namespace {

constexpr std::u32string_view REFUSED = U"<>:\"/\\|?*";

std::u32string code_points(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        char32_t point = length == 1 ? byte : byte & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        out.push_back(point);
        i += length;
    }
    return out;
}

std::string utf8_text(const std::u32string& points) {
    std::string out;
    for (const char32_t p : points) {
        if (p < 0x80) {
            out.push_back(static_cast<char>(p));
        } else if (p < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (p >> 6)));
            out.push_back(static_cast<char>(0x80 | (p & 0x3F)));
        } else if (p < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (p >> 12)));
            out.push_back(static_cast<char>(0x80 | ((p >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (p & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (p >> 18)));
            out.push_back(static_cast<char>(0x80 | ((p >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((p >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (p & 0x3F)));
        }
    }
    return out;
}

// Leading consonant, vowel and final consonant letters as one syllable, as Unicode composes
// them; a file copied through a Mac keeps its name as the separate letters.
std::u32string composed_hangul(const std::u32string& points) {
    constexpr char32_t L_BASE = 0x1100, V_BASE = 0x1161, T_BASE = 0x11A7, S_BASE = 0xAC00;
    constexpr char32_t L_COUNT = 19, V_COUNT = 21, T_COUNT = 28;
    std::u32string out;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const char32_t p = points[i];
        if (p >= L_BASE && p < L_BASE + L_COUNT && i + 1 < points.size() &&
            points[i + 1] >= V_BASE && points[i + 1] < V_BASE + V_COUNT) {
            char32_t syllable =
                S_BASE + ((p - L_BASE) * V_COUNT + (points[i + 1] - V_BASE)) * T_COUNT;
            ++i;
            if (i + 1 < points.size() && points[i + 1] > T_BASE &&
                points[i + 1] < T_BASE + T_COUNT) {
                syllable += points[++i] - T_BASE;
            }
            out.push_back(syllable);
        } else {
            out.push_back(p);
        }
    }
    return out;
}

std::string ascii_lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The players of the players.csv in a folder, read once per folder; a list that cannot be read
// (a FIFO or a device in its place is never waited on) is named in `errors`.
class PlayerLists {
  public:
    explicit PlayerLists(std::vector<std::string>& errors) : _errors(errors) {}

    const std::vector<Player>& in(const std::filesystem::path& folder) {
        auto found = _lists.find(folder);
        if (found == _lists.end()) {
            const std::filesystem::path path = folder / std::string(PLAYERS_FILE_NAME);
            const LogText file = read_log_text(path);
            if (file.status == LogText::Status::unreadable) {
                _errors.push_back(utf8_of(path) + ": " + file.error);
            }
            found = _lists.emplace(folder, read_players_csv(file.text).players).first;
        }
        return found->second;
    }

  private:
    std::vector<std::string>& _errors;
    std::map<std::filesystem::path, std::vector<Player>> _lists;
};

// The player of the game's list whose log `file` is, or nothing.
std::optional<std::string> listed_player(const std::filesystem::path& file, PlayerLists& lists) {
    const std::filesystem::path folder = file.parent_path();
    for (const Player& player : lists.in(folder)) {
        if (player.folder.empty()) {
            return player.name;
        }
    }
    const std::string folder_name = utf8_of(folder.filename());
    for (const Player& player : lists.in(folder.parent_path())) {
        if (!player.folder.empty() && player.folder == folder_name) {
            return player.name;
        }
    }
    return std::nullopt;
}

// A folder's own name, also for a path given with a slash at its end or as ".".
std::string folder_name_of(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::path whole = std::filesystem::absolute(folder, ignored).lexically_normal();
    if (whole.filename().empty()) {
        whole = whole.parent_path();
    }
    return utf8_of(whole.filename());
}

struct FoundFile {
    std::filesystem::path file;
    std::optional<std::string> listed;
    // The person's folder the file is in, as a key, and its name; empty when in none.
    std::string folder_key;
    std::string folder_name;
    std::string named;
};

// A name as the report shows it: composed, without spaces at either end.
std::string shown_name(std::string_view name) {
    std::u32string points = composed_hangul(code_points(name));
    const auto space = [](char32_t p) { return p == U' ' || p == U'\u3000'; };
    while (!points.empty() && space(points.back())) {
        points.pop_back();
    }
    const auto first = std::find_if_not(points.begin(), points.end(), space);
    return utf8_text(std::u32string(first, points.end()));
}

}  // namespace

std::string name_in_file_name(std::string_view file_name) {
    constexpr std::string_view END = ".csv";
    if (file_name.size() <= END.size() ||
        ascii_lower(std::string(file_name.substr(file_name.size() - END.size()))) != END) {
        return {};
    }
    const std::string_view stem = file_name.substr(0, file_name.size() - END.size());
    for (const std::string_view log :
         {std::string_view("_sessions-"), std::string_view("_answers-")}) {
        const std::size_t at = stem.find(log);
        if (at != std::string_view::npos) {
            return std::string(stem.substr(at + log.size()));
        }
    }
    return {};
}

std::string person_key(std::string_view name) {
    std::u32string points = code_points(shown_name(name));
    for (char32_t& p : points) {
        if (p < 0x20 || REFUSED.find(p) != std::u32string_view::npos) {
            p = U'_';
        }
    }
    return utf8_text(points);
}

PeopleLogs people_of(const std::vector<std::filesystem::path>& paths) {
    PeopleLogs result;
    PlayerLists lists(result.errors);
    std::vector<FoundFile> found;
    for (const std::filesystem::path& path : paths) {
        const LogFileList list = log_files_in({path});
        result.errors.insert(result.errors.end(), list.errors.begin(), list.errors.end());
        std::error_code not_a_folder;
        const bool folder = std::filesystem::is_directory(path, not_a_folder);
        for (const std::filesystem::path& file : list.files) {
            // The game's list of players is no log.
            if (file.filename() == std::string(PLAYERS_FILE_NAME)) {
                continue;
            }
            FoundFile entry{file,
                            listed_player(file, lists),
                            {},
                            {},
                            name_in_file_name(utf8_of(file.filename()))};
            if (folder) {
                const std::filesystem::path inside = file.lexically_relative(path);
                if (std::distance(inside.begin(), inside.end()) >= 2) {
                    entry.folder_key = utf8_of(path / *inside.begin());
                    entry.folder_name = utf8_of(*inside.begin());
                } else if (paths.size() > 1) {
                    entry.folder_key = utf8_of(path);
                    entry.folder_name = folder_name_of(path);
                }
            }
            found.push_back(std::move(entry));
        }
    }
    // The names that the files of each folder bear: a folder whose files bear one name is
    // that person's, under the name the game knew; one whose files bear two people's names is a
    // folder of files sent.
    std::map<std::string, std::set<std::string>> names_in_folder;
    std::map<std::string, std::string> name_of_folder;
    for (const FoundFile& entry : found) {
        if (!entry.folder_key.empty() && !entry.named.empty()) {
            names_in_folder[entry.folder_key].insert(person_key(entry.named));
            name_of_folder.try_emplace(entry.folder_key, entry.named);
        }
    }
    std::map<std::string, PersonLogs> people;
    // How the name shown was found: the game's list spells it best, a file's name worst, as the
    // characters that a file system refuses are "_" there.
    std::map<std::string, int> shown_from;
    for (const FoundFile& entry : found) {
        std::string name;
        int from = 2;
        if (entry.listed) {
            name = *entry.listed;
            from = 0;
        } else if (!entry.folder_key.empty() && names_in_folder[entry.folder_key].empty()) {
            name = entry.folder_name;
            from = 1;
        } else if (!entry.folder_key.empty() && names_in_folder[entry.folder_key].size() == 1) {
            name = name_of_folder[entry.folder_key];
        } else {
            name = entry.named;
        }
        const std::string key = person_key(name);
        if (key.empty()) {
            result.unnamed.push_back(entry.file);
            continue;
        }
        PersonLogs& person = people[key];
        const auto shown = shown_from.try_emplace(key, 3).first;
        if (from < shown->second) {
            person.name = shown_name(name);
            shown->second = from;
        }
        person.files.push_back(entry.file);
    }
    // Hangul syllables stand in 가나다 order in Unicode, and so in the bytes of UTF-8.
    for (auto& [key, person] : people) {
        result.people.push_back(std::move(person));
    }
    for (auto a = people.begin(); a != people.end(); ++a) {
        for (auto b = std::next(a); b != people.end(); ++b) {
            if (ascii_lower(a->first) == ascii_lower(b->first)) {
                result.case_only.emplace_back(a->first, b->first);
            }
        }
    }
    return result;
}

}  // namespace salim
