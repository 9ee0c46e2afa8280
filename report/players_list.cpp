// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/players_list.h"

#include <algorithm>
#include <array>
#include <system_error>

#include "common/utf8_path.h"
#include "session_log/reader/csv_records.h"
#include "session_log/reader/log_text_file.h"

namespace salim {

namespace {

// Reads the list of players kept beside the session logs: players_list_in fetches the file and
// read_players_list turns its text into ListedPlayer entries. The first sound record is the
// header, which fixes the column places for the rows after it; a damaged or unusable row is
// counted and passed over. ABSENT, the largest size_t, marks a column the header lacks, so the
// bounds check on a row's fields turns it down too.
constexpr std::size_t ABSENT = static_cast<std::size_t>(-1);

bool plain_folder_name(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    // Without the cast, where char is signed, the bytes of a Hangul name would be negative and be
    // taken for control characters.
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20;
    });
}

}  // namespace

PlayersList read_players_list(std::string_view text) {
    PlayersList list;
    CsvRecordReader reader(text);
    CsvRecord record;
    std::array<std::size_t, 3> columns{ABSENT, ABSENT, ABSENT};  // name, folder, removed_at
    bool header = false;
    while (reader.next(record)) {
        drop_byte_order_marks(record);
        if (record.blank()) {
            continue;
        }
        if (record.malformed) {
            ++list.skipped_rows;
            continue;
        }
        if (!header) {
            const std::array<std::string_view, 3> names{"name", "folder", "removed_at"};
            for (std::size_t i = 0; i < names.size(); ++i) {
                const auto found = std::find(record.fields.begin(), record.fields.end(), names[i]);
                columns[i] = found == record.fields.end()
                                 ? ABSENT
                                 : static_cast<std::size_t>(found - record.fields.begin());
            }
            // No row could be used without these two. A header without removed_at is accepted, and
            // then nobody counts as removed.
            if (columns[0] == ABSENT || columns[1] == ABSENT) {
                return list;
            }
            header = true;
            continue;
        }
        auto field = [&record](std::size_t column) -> const std::string* {
            return column < record.fields.size() ? &record.fields[column] : nullptr;
        };
        const std::string* name = field(columns[0]);
        const std::string* folder = field(columns[1]);
        // An empty folder is accepted and means the log folder itself; a row too short to have the
        // field is not.
        if (name == nullptr || name->empty() || folder == nullptr ||
            (!folder->empty() && !plain_folder_name(*folder))) {
            ++list.skipped_rows;
            continue;
        }
        const std::string* removed = field(columns[2]);
        list.players.push_back({*name,
                                folder->empty() ? std::filesystem::path() : path_from_utf8(*folder),
                                removed != nullptr && !removed->empty()});
    }
    return list;
}

std::optional<PlayersList> players_list_in(const std::filesystem::path& folder) {
    const LogText file = read_log_text(folder / std::string(PLAYERS_FILE));
    if (file.status != LogText::Status::read) {
        return std::nullopt;
    }
    return read_players_list(file.text);
}

}  // namespace salim
