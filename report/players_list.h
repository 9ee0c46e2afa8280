// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace salim {

// The list of players that the game keeps beside its session log.
inline constexpr std::string_view PLAYERS_FILE = "players.csv";

// One player of the list: the name and where the logs are kept.
struct ListedPlayer {
    std::string name;
    // The folder of the player's logs, inside the session log folder; empty for the folder
    // itself (the first player, who keeps the logs of before there were players).
    std::filesystem::path folder;
    bool removed = false;
};

// What players.csv holds.
struct PlayersList {
    std::vector<ListedPlayer> players;
    // Rows left out: damaged, or naming a folder outside the session log folder.
    long long skipped_rows = 0;
};

// Reads the text of players.csv (header name,folder,last_played_at,removed_at, the columns
// found by name). A folder must be one plain folder name: a row whose folder climbs out (".."),
// starts from a root or a drive, or holds a separator is left out, so that the list can never
// send the report to read elsewhere.
PlayersList read_players_list(std::string_view text);

// The players.csv in `folder`, or nothing when it has none.
std::optional<PlayersList> players_list_in(const std::filesystem::path& folder);

}  // namespace salim
