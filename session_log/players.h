// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace salim {

// The list of the players of one device, kept in the session log folder beside the first
// player's logs. Without the file (or with one active row) there is one player, who plays in the
// session log folder itself exactly as before there were players.
inline constexpr std::string_view PLAYERS_FILE_NAME = "players.csv";
inline constexpr std::string_view PLAYERS_HEADER = "name,folder,last_played_at,removed_at";

// The most players the title offers: one number key each.
inline constexpr std::size_t MAX_PLAYERS = 9;
// The most characters (code points) a name may have; it must fit its button on the title.
inline constexpr std::size_t MAX_PLAYER_NAME_CHARS = 20;
// The most bytes of a folder name made from a name, before any " (2)".
inline constexpr std::size_t MAX_PLAYER_FOLDER_BYTES = 60;

struct Player {
    std::string name;
    // The player's sub-folder of the session log folder; empty for the first player, whose logs
    // are the session log folder's own files. Fixed when the player is added.
    std::string folder;
    // YYYY-MM-DDTHH:MM:SS, or empty when the player has not played yet.
    std::string last_played_at;
    // Non-empty when the player was taken off the title; the records are kept until deleted.
    std::string removed_at;

    bool removed() const { return !removed_at.empty(); }
    friend bool operator==(const Player&, const Player&) = default;
};

// The text of players.csv: the header and one row per player, CSV quoted, CR LF line ends.
std::string players_csv_text(const std::vector<Player>& players);

// What a players.csv text holds, and how many of its rows were left out.
struct PlayersRead {
    std::vector<Player> players;
    // Rows left out as the game could not have written them; blank lines are not counted, nor
    // anything of a file whose first line is not the header.
    std::size_t skipped_rows = 0;
    // The first of those rows (SKIPPED_PLAYER_ROWS_KEPT), for a message that names them.
    struct Skipped {
        // Counted from 1, the header's line being 1.
        std::size_t line = 0;
        // The row's folder field as it stands, or empty for a damaged row.
        std::string folder;
        // Why it was left out, in English and Korean.
        std::string reason;
        friend bool operator==(const Skipped&, const Skipped&) = default;
    };
    std::vector<Skipped> skipped;
};

// How many left-out rows of players.csv a read names; the game writes at most MAX_PLAYERS
// rows, so more are a file that it never wrote, and their count is enough.
inline constexpr std::size_t SKIPPED_PLAYER_ROWS_KEPT = 20;

// The players of a players.csv text. A file whose first line is not the header gives none. Rows
// that the game could not have written are left out: damaged, not four fields, cut off by the
// end of the text, a folder that is not a plain folder name as player_folder_name makes them (a
// path of its own could point anywhere), a second row of the same folder, or no name.
PlayersRead read_players_csv(std::string_view text);

// The players of a players.csv text, as read_players_csv reads them.
std::vector<Player> parse_players_csv(std::string_view text);

// players.csv in `log_folder`; none when it is missing or cannot be read.
std::vector<Player> read_players(const std::filesystem::path& log_folder);

// Writes players.csv in `log_folder` through a file beside it that is renamed over the old one
// once written whole, so that a crash leaves either the old list or the new one, never a part.
bool write_players(const std::filesystem::path& log_folder, const std::vector<Player>& players);

// The name cleaned of what a player's name cannot be: spaces at either end are taken off,
// control characters and bytes that are not UTF-8 are dropped.
std::string clean_player_name(std::string_view name);

// The folder name for a player called `name`: characters a file system refuses (<>:"/\|?* and
// control characters) become '_', spaces and dots at either end are taken off, Windows'
// reserved names (CON, PRN, AUX, NUL, COM1-9, LPT1-9, also before a dot) get a '_' after them,
// a long name is cut at a character's edge, and an empty result becomes "사람". When the result
// equals one of `existing` ignoring case (ASCII letters), " (2)", " (3)"... is added.
std::string player_folder_name(std::string_view name, const std::vector<std::string>& existing);

// The number of characters (code points) of a name once cleaned.
std::size_t player_name_length(std::string_view name);

// Whether `folder` is a folder name as player_folder_name gives them (it is kept unchanged).
bool is_plain_folder_name(std::string_view folder);

// Why `folder` is not such a name (a path, "..", a name Windows keeps for a device, a control
// character...), in English and Korean; empty when it is one.
std::string folder_name_problem(std::string_view folder);

// The players the title offers (not removed), the last played first; players who have not
// played keep their order in the list, after those who have.
std::vector<Player> title_order(const std::vector<Player>& players);

// How many players are not removed. With fewer than two nobody is asked who plays.
std::size_t active_player_count(const std::vector<Player>& players);

// Why a name cannot be given to a player, or nothing when it can: empty, too long, or the name
// of a player not removed, ignoring case (ASCII letters). `except_folder` is the player being
// renamed, whose own name does not clash, in any case.
std::optional<std::string> player_name_problem(const std::vector<Player>& players,
                                               std::string_view name,
                                               std::optional<std::string_view> except_folder = {});

// Adds a player named `name` (cleaned), with a folder made from the name that clashes with no
// player's folder nor with `taken` (the entries already in the log folder). When the list is
// empty, the player who has played so far is put in first as `first_name`, keeping the log
// folder's own files. Returns the new player's folder, or nothing when a name is refused.
std::optional<std::string> add_player(std::vector<Player>& players, std::string_view name,
                                      const std::vector<std::string>& taken,
                                      std::string_view first_name = {});

// Gives the player of `folder` a new name; the folder stays. False when there is no such
// player or the name is refused.
bool rename_player(std::vector<Player>& players, std::string_view folder, std::string_view name);

// Takes the player of `folder` off the title at `now`, keeping the row and the records.
bool mark_player_removed(std::vector<Player>& players, std::string_view folder,
                         std::string_view now);

// Notes that the player of `folder` played at `now`.
bool record_played(std::vector<Player>& players, std::string_view folder, std::string_view now);

// Deletes for good a player already marked removed: their log files `log_file_names` in their
// folder (the session log folder itself for the first player), the folder when it is then empty,
// and their row. False, with nothing deleted, when the player is not marked removed.
bool delete_player_for_good(std::vector<Player>& players, std::string_view folder,
                            const std::filesystem::path& log_folder,
                            const std::vector<std::filesystem::path>& log_file_names);

// The folder of a player's logs.
std::filesystem::path player_log_folder(const std::filesystem::path& log_folder,
                                        std::string_view folder);

// The names of the entries in `log_folder` (none when it cannot be read), for add_player.
std::vector<std::string> folder_entries(const std::filesystem::path& log_folder);

}  // namespace salim
