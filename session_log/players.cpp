// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/players.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <random>
#include <system_error>

#include "session_log/csv_row.h"
#include "session_log/file_bytes.h"
#include "session_log/reader/csv_records.h"
#include "session_log/reader/text_bounds.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace salim {

namespace {

// Must equal the number of columns in PLAYERS_HEADER, the header list in read_players_csv and the
// fields that players_csv_text writes; a row with any other count is skipped as damaged.
constexpr std::size_t PLAYER_FIELDS = 4;
constexpr std::string_view EMPTY_FOLDER_NAME = "사람";

constexpr std::array<std::string_view, 4> RESERVED_NAMES{"CON", "PRN", "AUX", "NUL"};

// Going through char8_t makes the path read the bytes as UTF-8 on every platform. A path built
// from plain char would be read in the active code page on Windows, and Korean folder names could
// come out wrong.
std::filesystem::path utf8_path(std::string_view text) {
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

// The reverse of utf8_path. u8string() gives a std::u8string, which does not convert to
// std::string, so its bytes are copied over.
std::string path_text(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

// Changes a to z only, whatever the locale. The bytes of multi-byte UTF-8 characters lie outside
// that range, so they pass through whole.
char ascii_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return ascii_upper(x) == ascii_upper(y);
           });
}

// The valid, non-control characters of `text`, each as its bytes.
std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t length = utf8_char_length(text, pos);
        if (length == 0) {
            // A byte that starts no valid character is stepped over alone, so reading picks up
            // again at the next valid one.
            ++pos;
            continue;
        }
        const std::string_view character = text.substr(pos, length);
        if (!is_control_character(character)) {
            out.push_back(character);
        }
        pos += length;
    }
    return out;
}

std::string trim(std::string_view text, std::string_view strip) {
    const std::size_t first = text.find_first_not_of(strip);
    // Text made only of stripped characters, or empty text, has no first character to keep;
    // without this return, substr would be given npos and throw.
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(strip);
    return std::string(text.substr(first, last - first + 1));
}

bool is_reserved_stem(std::string_view stem) {
    for (const std::string_view reserved : RESERVED_NAMES) {
        if (same_ignoring_case(stem, reserved)) {
            return true;
        }
    }
    // COM1 to COM9 and LPT1 to LPT9 match, in any case; COM0 fails the digit test and COM10 the
    // length test.
    if (stem.size() == 4 && stem[3] >= '1' && stem[3] <= '9') {
        return same_ignoring_case(stem.substr(0, 3), "COM") ||
               same_ignoring_case(stem.substr(0, 3), "LPT");
    }
    return false;
}

// The folder name for `name` before any clash is looked at.
std::string plain_folder_name(std::string_view name) {
    constexpr std::string_view REFUSED = "<>:\"/\\|?*";
    std::string cleaned;
    for (const std::string_view character : characters(name)) {
        if (character.size() == 1 && REFUSED.find(character[0]) != std::string_view::npos) {
            cleaned += '_';
        } else {
            cleaned += character;
        }
    }
    cleaned = trim(cleaned, " .");
    if (cleaned.size() > MAX_PLAYER_FOLDER_BYTES) {
        std::size_t cut = 0;
        for (const std::string_view character : characters(cleaned)) {
            // Stops before the character that would pass the limit, so none is split. Hangul
            // syllables take 3 bytes, so 20 of them fill the 60 bytes exactly; after 59 bytes a
            // further syllable is left out whole.
            if (cut + character.size() > MAX_PLAYER_FOLDER_BYTES) {
                break;
            }
            cut += character.size();
        }
        // The cut can leave a space or a dot at the new end, so the ends are trimmed again.
        cleaned = trim(std::string_view(cleaned).substr(0, cut), " .");
    }
    const std::size_t dot = cleaned.find('.');
    // Without a dot, `dot` is npos and the stem is the whole name.
    const std::string_view stem = std::string_view(cleaned).substr(0, dot);
    if (is_reserved_stem(stem)) {
        cleaned.insert(stem.size(), "_");
    }
    return cleaned.empty() ? std::string(EMPTY_FOLDER_NAME) : cleaned;
}

// Matches the folder exactly, case included; an empty `folder` finds the first player. The pointer
// goes into the vector, so adding or erasing players makes it invalid.
Player* find_player(std::vector<Player>& players, std::string_view folder) {
    const auto found = std::find_if(players.begin(), players.end(),
                                    [&](const Player& p) { return p.folder == folder; });
    return found == players.end() ? nullptr : &*found;
}

// Drops the status of the read, so callers see only the bytes; empty text parses to no players.
std::string read_file_text(const std::filesystem::path& path) {
    return read_file_bytes(path).bytes;
}

// Writes `bytes` to a new file at `path` and makes sure they reach the disk.
bool write_new_file(const std::filesystem::path& path, std::string_view bytes) {
#ifdef _WIN32
    return write_file_bytes(path, bytes);
#else
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    // write() may take only part of the bytes, so the loop goes on from `done`. A result of zero
    // or less ends it as a failure.
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        ok = written > 0;
        done += ok ? static_cast<std::size_t>(written) : 0;
    }
    // The data must be on disk before write_players renames the file; otherwise a power loss could
    // leave the new name on a file with missing contents.
    ok = ok && ::fsync(fd) == 0;
    // close() stands first so that the descriptor is released even when an earlier step failed.
    return ::close(fd) == 0 && ok;
#endif
}

}  // namespace

std::string players_csv_text(const std::vector<Player>& players) {
    std::string text(PLAYERS_HEADER);
    text += "\r\n";
    for (const Player& player : players) {
        // The field order here must match PLAYERS_HEADER and the indexes that read_players_csv
        // uses.
        text += csv_row({player.name, player.folder, player.last_played_at, player.removed_at});
    }
    return text;
}

PlayersRead read_players_csv(std::string_view text) {
    PlayersRead read;
    CsvRecordReader reader(text);
    CsvRecord record;
    if (!reader.next(record)) {
        return read;
    }
    drop_byte_order_marks(record);
    const std::vector<std::string> header{"name", "folder", "last_played_at", "removed_at"};
    // The header must match exactly: a missing, extra or reordered column gives no players and no
    // skipped rows. The names repeat PLAYERS_HEADER, so the two have to change together.
    if (record.malformed || record.fields != header) {
        return read;
    }
    std::vector<Player>& players = read.players;
    while (reader.next(record)) {
        if (record.blank()) {
            continue;
        }
        // Each skipped row is counted, but only the first SKIPPED_PLAYER_ROWS_KEPT are described:
        // 25 bad rows give a count of 25 and 20 entries.
        const auto skip = [&read, &record](std::string folder, std::string reason) {
            ++read.skipped_rows;
            if (read.skipped.size() < SKIPPED_PLAYER_ROWS_KEPT) {
                read.skipped.push_back({record.line, std::move(folder), std::move(reason)});
            }
        };
        if (record.malformed || !record.ended || record.fields.size() != PLAYER_FIELDS) {
            skip({}, "a damaged row / 망가진 줄");
            continue;
        }
        // Only the name is cleaned. The folder stays as written, so that the checks below judge
        // the real text, and the two times are taken over unchecked.
        Player player{clean_player_name(record.fields[0]), record.fields[1], record.fields[2],
                      record.fields[3]};
        // An empty folder is let through here, although is_plain_folder_name refuses it, because
        // it stands for the first player.
        const bool plain = player.folder.empty() || is_plain_folder_name(player.folder);
        // Compares with the rows kept so far, so a skipped row does not block a later one with the
        // same folder. Case is ignored because some file systems treat "Kim" and "kim" as one
        // folder. A second row with an empty folder counts as taken too.
        const bool taken = std::any_of(players.begin(), players.end(), [&](const Player& p) {
            return same_ignoring_case(p.folder, player.folder);
        });
        // A row with several faults is reported with the first that applies: its folder, then its
        // name, then the clash.
        if (!plain) {
            skip(player.folder, folder_name_problem(player.folder));
            continue;
        }
        if (player.name.empty()) {
            skip(player.folder, "no name / 이름이 없음");
            continue;
        }
        if (taken) {
            skip(player.folder, "the folder of an earlier row / 앞 줄과 같은 폴더");
            continue;
        }
        players.push_back(std::move(player));
    }
    return read;
}

std::vector<Player> parse_players_csv(std::string_view text) {
    return read_players_csv(text).players;
}

std::vector<Player> read_players(const std::filesystem::path& log_folder) {
    return parse_players_csv(read_file_text(log_folder / utf8_path(PLAYERS_FILE_NAME)));
}

bool write_players(const std::filesystem::path& log_folder, const std::vector<Player>& players) {
    std::error_code error;
    // A failure here is not looked at, since writing the temporary file then fails and the
    // function returns false.
    std::filesystem::create_directories(log_folder, error);
    const std::filesystem::path target = log_folder / utf8_path(PLAYERS_FILE_NAME);
    // A name of its own for each writer, so that two games writing at once never share one.
    static std::mt19937_64 names{std::random_device{}()};
    // The temporary file lies in the same folder, so the rename stays within one file system and
    // can replace the old list in one step.
    std::filesystem::path temporary = target;
    temporary += "." + std::to_string(names()) + ".tmp";
    if (!write_new_file(temporary, players_csv_text(players))) {
        // A partly written file is cleared away; the old players.csv has not been touched yet.
        std::filesystem::remove(temporary, error);
        return false;
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

std::string clean_player_name(std::string_view name) {
    std::string cleaned;
    for (const std::string_view character : characters(name)) {
        cleaned += character;
    }
    // Trimming comes after the dropping, so a space that stood behind a dropped character at
    // either end goes as well. Nothing may be left, which player_name_problem and read_players_csv
    // both refuse.
    return trim(cleaned, " ");
}

std::size_t player_name_length(std::string_view name) {
    return characters(clean_player_name(name)).size();
}

std::string player_folder_name(std::string_view name, const std::vector<std::string>& existing) {
    const std::string base = plain_folder_name(name);
    const auto clashes = [&](const std::string& candidate) {
        return std::any_of(existing.begin(), existing.end(), [&](const std::string& other) {
            return same_ignoring_case(candidate, other);
        });
    };
    std::string candidate = base;
    // Counts up until a name is free: with "Kim" and "kim (2)" present, "Kim" gives "Kim (3)". The
    // suffix goes on after the cut to MAX_PLAYER_FOLDER_BYTES, so the result may be longer than
    // that.
    for (int number = 2; clashes(candidate); ++number) {
        candidate = base + " (" + std::to_string(number) + ")";
    }
    return candidate;
}

bool is_plain_folder_name(std::string_view folder) {
    // The 16 extra bytes leave room for a " (n)" suffix after a base of full length.
    if (folder.empty() || folder.size() > MAX_PLAYER_FOLDER_BYTES + 16) {
        return false;
    }
    // A name with " (n)" added is plain when its base is.
    std::string_view base = folder;
    if (base.ends_with(")")) {
        const std::size_t open = base.rfind(" (");
        // Asks for at least one digit between the brackets. Taking the suffix off lets the base be
        // checked alone: "CON (2)" is refused because its base "CON" would become "CON_", while a
        // 60-byte base with " (2)" passes although the whole is over the limit.
        if (open != std::string_view::npos && open + 3 < base.size() &&
            std::all_of(base.begin() + static_cast<std::ptrdiff_t>(open + 2), base.end() - 1,
                        [](char c) { return c >= '0' && c <= '9'; })) {
            base = base.substr(0, open);
        }
    }
    return !base.empty() && plain_folder_name(base) == base;
}

// The tests run from the most specific reason to the most general, and the first match is the one
// reported. Slashes, for instance, are named as a path before the test for other refused
// characters. An empty folder reaches the last line.
std::string folder_name_problem(std::string_view folder) {
    if (is_plain_folder_name(folder)) {
        return {};
    }
    if (folder == "." || folder == "..") {
        return "\"" + std::string(folder) + "\", not a folder of its own / 다른 폴더를 가리킴";
    }
    if (folder.find_first_of("/\\") != std::string_view::npos) {
        return "a path, not a folder name / 폴더 이름이 아닌 경로";
    }
    // Adds up the bytes that characters() keeps; a sum below the folder's size means that
    // something in it was dropped.
    std::size_t valid = 0;
    for (const std::string_view character : characters(folder)) {
        valid += character.size();
    }
    const bool control = std::any_of(folder.begin(), folder.end(), [](char c) {
        // The cast matters where char is signed: bytes of 0x80 and above would be negative and
        // count as control characters.
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    if (control) {
        return "a control character / 제어 문자가 들어 있음";
    }
    if (valid != folder.size()) {
        return "not UTF-8, or a control character / UTF-8이 아니거나 제어 문자가 들어 있음";
    }
    if (folder.find_first_of("<>:\"|?*") != std::string_view::npos) {
        return "a character that file systems refuse / 파일 시스템이 받지 않는 글자";
    }
    if (is_reserved_stem(folder.substr(0, folder.find('.')))) {
        return "a name Windows keeps for a device / Windows가 장치에 쓰는 이름";
    }
    if (trim(folder, " .") != folder) {
        return "a space or a dot at an end / 끝에 빈칸이나 점";
    }
    if (folder.size() > MAX_PLAYER_FOLDER_BYTES) {
        return "too long / 너무 긴 이름";
    }
    return "not a folder name that the game makes / 게임이 만드는 폴더 이름이 아님";
}

// Sorts a copy, so the list keeps its own order for players.csv. An empty time compares below any
// other and so lands at the end, and the stable sort keeps equal times in list order.
std::vector<Player> title_order(const std::vector<Player>& players) {
    std::vector<Player> shown;
    std::copy_if(players.begin(), players.end(), std::back_inserter(shown),
                 [](const Player& p) { return !p.removed(); });
    // The times are all in one fixed form, so their text sorts as the times do.
    std::stable_sort(shown.begin(), shown.end(), [](const Player& a, const Player& b) {
        return a.last_played_at > b.last_played_at;
    });
    return shown;
}

std::size_t active_player_count(const std::vector<Player>& players) {
    return static_cast<std::size_t>(std::count_if(players.begin(), players.end(),
                                                  [](const Player& p) { return !p.removed(); }));
}

// `except_folder` is optional rather than an empty text for "nobody", because the empty folder is
// the first player's. Removed players do not count, so their names can be given again.
std::optional<std::string> player_name_problem(const std::vector<Player>& players,
                                               std::string_view name,
                                               std::optional<std::string_view> except_folder) {
    const std::string cleaned = clean_player_name(name);
    if (cleaned.empty()) {
        return "이름을 적어 주세요.";
    }
    if (characters(cleaned).size() > MAX_PLAYER_NAME_CHARS) {
        return "이름은 " + std::to_string(MAX_PLAYER_NAME_CHARS) + "자까지 적을 수 있습니다.";
    }
    // Two names that differ only in case are one name to the people who read them, as in the
    // browser's list. Only ASCII letters are folded: Hangul has no case, and folding the rest
    // of Unicode would take ICU's tables, which the Windows and browser builds do not carry.
    for (const Player& player : players) {
        if (!player.removed() && same_ignoring_case(player.name, cleaned) &&
            (!except_folder || player.folder != *except_folder)) {
            return "같은 이름이 이미 있습니다. 다른 이름을 적어 주세요.";
        }
    }
    return std::nullopt;
}

std::optional<std::string> add_player(std::vector<Player>& players, std::string_view name,
                                      const std::vector<std::string>& taken,
                                      std::string_view first_name) {
    // All changes go to a copy, so a refusal at any step leaves `players` as it was, without a
    // first player half added.
    std::vector<Player> updated = players;
    if (updated.empty()) {
        // With an empty list `first_name` is needed: its default is empty, which is refused.
        if (player_name_problem(updated, first_name)) {
            return std::nullopt;
        }
        updated.push_back({clean_player_name(first_name), "", "", ""});
    }
    // Checked against the copy, so the new name cannot equal the `first_name` just put in. Removed
    // players do not use up a place in MAX_PLAYERS.
    if (player_name_problem(updated, name) || active_player_count(updated) >= MAX_PLAYERS) {
        return std::nullopt;
    }
    std::vector<std::string> existing = taken;
    // Removed players count here, since their rows and logs still use their folders.
    for (const Player& player : updated) {
        existing.push_back(player.folder);
    }
    // The logs' own names must never be taken by a folder: a player called players.csv would.
    existing.emplace_back(PLAYERS_FILE_NAME);
    std::string folder = player_folder_name(name, existing);
    updated.push_back({clean_player_name(name), folder, "", ""});
    players = std::move(updated);
    return folder;
}

bool rename_player(std::vector<Player>& players, std::string_view folder, std::string_view name) {
    Player* player = find_player(players, folder);
    // Passing the player's own folder lets a change of case alone through, such as "kim" to "Kim".
    if (player == nullptr || player_name_problem(players, name, folder)) {
        return false;
    }
    player->name = clean_player_name(name);
    return true;
}

bool mark_player_removed(std::vector<Player>& players, std::string_view folder,
                         std::string_view now) {
    Player* player = find_player(players, folder);
    // An empty `now` is refused because a non-empty removed_at is what marks a player as removed.
    // A second call changes nothing, so the first time stays.
    if (player == nullptr || player->removed() || now.empty()) {
        return false;
    }
    player->removed_at = std::string(now);
    return true;
}

// Changes only the list in memory, like the other functions that take `players` by reference;
// write_players stores it. `now` must have the fixed form of last_played_at, since title_order
// compares the times as text.
bool record_played(std::vector<Player>& players, std::string_view folder, std::string_view now) {
    Player* player = find_player(players, folder);
    if (player == nullptr) {
        return false;
    }
    player->last_played_at = std::string(now);
    return true;
}

bool delete_player_for_good(std::vector<Player>& players, std::string_view folder,
                            const std::filesystem::path& log_folder,
                            const std::vector<std::filesystem::path>& log_file_names) {
    Player* player = find_player(players, folder);
    if (player == nullptr || !player->removed()) {
        return false;
    }
    const std::filesystem::path where = player_log_folder(log_folder, folder);
    std::error_code error;
    for (const std::filesystem::path& name : log_file_names) {
        // The names must be relative: joining an absolute path would replace `where` and point
        // outside the player's folder.
        std::filesystem::remove(where / name, error);
    }
    // For the first player `where` is the session log folder itself, which the other players
    // share, so it is left in place.
    if (!folder.empty()) {
        // Only an empty folder goes: anything else put there is not the game's to delete.
        std::filesystem::remove(where, error);
    }
    // Turns the pointer into an index for erase. `player` is invalid from here on.
    players.erase(players.begin() + (player - players.data()));
    return true;
}

std::filesystem::path player_log_folder(const std::filesystem::path& log_folder,
                                        std::string_view folder) {
    // Joining an empty name would add a separator at the end, so the log folder is returned as it
    // is.
    return folder.empty() ? log_folder : log_folder / utf8_path(folder);
}

std::vector<std::string> folder_entries(const std::filesystem::path& log_folder) {
    std::vector<std::string> names;
    std::error_code error;
    // The error_code forms are used so that an unreadable folder ends the loop instead of
    // throwing. Files are listed as well as folders, because a new folder cannot share a name with
    // either.
    for (std::filesystem::directory_iterator it(log_folder, error), end; !error && it != end;
         it.increment(error)) {
        names.push_back(path_text(it->path().filename()));
    }
    return names;
}

}  // namespace salim
