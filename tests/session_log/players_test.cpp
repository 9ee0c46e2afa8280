// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/players.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace salim {
namespace {

using testing_support::read_bytes;
using testing_support::TempDir;

std::filesystem::path u8(std::string_view text) {
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

std::string repeat(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

void write_text(const std::filesystem::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

TEST(PlayerFolderName, MakesAFolderNameEveryFileSystemTakes) {
    const std::string long_name(100, 'x');
    const struct {
        std::string name;
        std::vector<std::string> existing;
        std::string folder;
    } cases[] = {
        {"김영희", {}, "김영희"},
        {"  김 영희  ", {}, "김 영희"},
        {"a/b", {}, "a_b"},
        {"a\\b:c*d?e\"f<g>h|i", {}, "a_b_c_d_e_f_g_h_i"},
        {"tab\there", {}, "tabhere"},
        {"CON", {}, "CON_"},
        {"con", {}, "con_"},
        {"nul.txt", {}, "nul_.txt"},
        {"COM1", {}, "COM1_"},
        {"lpt9", {}, "lpt9_"},
        {"COM0", {}, "COM0"},
        {"CONSOLE", {}, "CONSOLE"},
        {"..", {}, "사람"},
        {"  . ", {}, "사람"},
        {"", {}, "사람"},
        {"철수.", {}, "철수"},
        {".숨김", {}, "숨김"},
        {"Anna", {"anna"}, "Anna (2)"},
        {"anna", {"ANNA", "Anna (2)"}, "anna (3)"},
        {"김영희", {"김영희"}, "김영희 (2)"},
        {"영희", {"김영희"}, "영희"},
        {long_name, {}, std::string(MAX_PLAYER_FOLDER_BYTES, 'x')},
        // Sixty bytes end in the middle of the twenty-first three-byte Hangul syllable.
        {"aaaaa" + repeat("가", 30), {}, "aaaaa" + repeat("가", 18)},
        {"bad\xff\xfe name", {}, "bad name"},
    };
    for (const auto& c : cases) {
        const std::string folder = player_folder_name(c.name, c.existing);
        EXPECT_EQ(folder, c.folder) << c.name;
        EXPECT_TRUE(is_plain_folder_name(folder)) << folder;
    }
}

TEST(PlayerFolderName, TellsPlainNamesFromPathsAndRefusedNames) {
    const struct {
        std::string folder;
        bool plain;
    } cases[] = {
        {"김영희", true}, {"김영희 (2)", true}, {"CON_", true},     {"", false},
        {"..", false},    {".", false},         {"a/b", false},     {"../up", false},
        {"a\\b", false},  {"CON", false},       {"nul.txt", false}, {"trailing.", false},
        {" lead", false}, {"C:", false},        {"(2)", true},      {"사람 (x)", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_plain_folder_name(c.folder), c.plain) << c.folder;
    }
}

TEST(PlayerFolderName, SaysWhyAFolderIsNotPlain) {
    const struct {
        std::string folder;
        std::string reason;
    } cases[] = {
        {"김영희", ""},
        {"CON_", ""},
        {"..", "\"..\", not a folder of its own"},
        {".", "\".\", not a folder of its own"},
        {"../up", "a path"},
        {"/tmp", "a path"},
        {"a\\b", "a path"},
        {"COM1", "a name Windows keeps for a device"},
        {"nul.txt", "a name Windows keeps for a device"},
        {std::string("a\tb"), "a control character"},
        {std::string("a\0b", 3), "a control character"},
        {"a\x1b[31m", "a control character"},
        {"\xff\xfe", "not UTF-8"},
        {"C:", "a character that file systems refuse"},
        {"a?b", "a character that file systems refuse"},
        {"trailing.", "a space or a dot at an end"},
        {" lead", "a space or a dot at an end"},
        {std::string(MAX_PLAYER_FOLDER_BYTES + 1, 'x'), "too long"},
        {"", "not a folder name that the game makes"},
    };
    for (const auto& c : cases) {
        const std::string reason = folder_name_problem(c.folder);
        EXPECT_EQ(reason.substr(0, c.reason.size()), c.reason) << c.folder << ": " << reason;
        EXPECT_EQ(reason.empty(), c.reason.empty()) << c.folder << ": " << reason;
        EXPECT_EQ(is_plain_folder_name(c.folder), c.reason.empty()) << c.folder;
    }
}

TEST(PlayersCsv, NamesEachRowLeftOutWithItsLineFolderAndReason) {
    const PlayersRead read = read_players_csv(
        "name,folder,last_played_at,removed_at\r\n"
        "가,,,\r\n"
        "나,../../etc,,\r\n"
        "\r\n"
        "다,COM1,,\r\n"
        ",빈,,\r\n"
        "라,가,,\r\n"
        "마,가,,\r\n"
        "바,x\ty,,\r\n"
        "사,z\r\n");
    using Skipped = PlayersRead::Skipped;
    const std::vector<Skipped> expected{
        {3, "../../etc", "a path, not a folder name / 폴더 이름이 아닌 경로"},
        {5, "COM1", "a name Windows keeps for a device / Windows가 장치에 쓰는 이름"},
        {6, "빈", "no name / 이름이 없음"},
        {8, "가", "the folder of an earlier row / 앞 줄과 같은 폴더"},
        {9, "x\ty", "a control character / 제어 문자가 들어 있음"},
        {10, "", "a damaged row / 망가진 줄"},
    };
    EXPECT_EQ(read.skipped, expected);
    EXPECT_EQ(read.skipped_rows, expected.size());
    EXPECT_EQ(read.players.size(), 2u);

    // A list the game never wrote is counted whole but named only in part.
    std::string many = "name,folder,last_played_at,removed_at\r\n";
    for (std::size_t i = 0; i < SKIPPED_PLAYER_ROWS_KEPT + 5; ++i) {
        many += "가,..,,\r\n";
    }
    const PlayersRead long_list = read_players_csv(many);
    EXPECT_EQ(long_list.skipped_rows, SKIPPED_PLAYER_ROWS_KEPT + 5);
    EXPECT_EQ(long_list.skipped.size(), SKIPPED_PLAYER_ROWS_KEPT);
}

TEST(PlayersCsv, WritesTheAgreedFormAndReadsItBack) {
    const std::vector<Player> players{
        {"김영희", "", "2026-12-17T09:00:00", ""},
        {"박, \"철수\"", "박, _철수_", "", ""},
        {"이순자", "이순자", "2026-12-18T10:30:00", "2026-12-19T08:00:00"},
    };
    const std::string text = players_csv_text(players);
    EXPECT_EQ(text,
              "name,folder,last_played_at,removed_at\r\n"
              "김영희,,2026-12-17T09:00:00,\r\n"
              "\"박, \"\"철수\"\"\",\"박, _철수_\",,\r\n"
              "이순자,이순자,2026-12-18T10:30:00,2026-12-19T08:00:00\r\n");
    EXPECT_EQ(parse_players_csv(text), players);
}

TEST(PlayersCsv, LeavesOutRowsTheGameCouldNotHaveWritten) {
    const struct {
        std::string text;
        std::vector<std::string> names;
        std::size_t skipped;
    } cases[] = {
        {"name,folder,last_played_at,removed_at\r\n가,,,\r\n나,나,,\r\n", {"가", "나"}, 0},
        {"\xEF\xBB\xBFname,folder,last_played_at,removed_at\r\n가,,,\r\n", {"가"}, 0},
        {"name,folder\r\n가,,,\r\n", {}, 0},
        {"", {}, 0},
        {"name,folder,last_played_at,removed_at\r\n가,../../etc,,\r\n나,/tmp,,\r\n다,a\\b,,\r\n",
         {},
         3},
        {"name,folder,last_played_at,removed_at\r\n가,CON,,\r\n나,..,,\r\n", {}, 2},
        {"name,folder,last_played_at,removed_at\r\n가,,,\r\n나,,,\r\n다,다,,\r\n라,다,,\r\n",
         {"가", "다"},
         2},
        {"name,folder,last_played_at,removed_at\r\n가,x,,\r\n나,X,,\r\n", {"가"}, 1},
        {"name,folder,last_played_at,removed_at\r\n,x,,\r\n가,y,,,extra\r\n나,z\r\n", {}, 3},
        {"name,folder,last_played_at,removed_at\r\n가,x,,\r\n\r\n나,y,,", {"가"}, 1},
        {"name,folder,last_played_at,removed_at\r\n가,x\"y,,\r\n나,y,,\r\n", {"나"}, 1},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        for (const Player& player : parse_players_csv(c.text)) {
            names.push_back(player.name);
        }
        EXPECT_EQ(names, c.names) << c.text;
        EXPECT_EQ(read_players_csv(c.text).skipped_rows, c.skipped) << c.text;
    }
}

TEST(PlayersFile, IsReplacedWholeAndLeavesNothingBeside) {
    const TempDir dir;
    EXPECT_TRUE(read_players(dir.path()).empty());
    std::vector<Player> players{{"가", "", "", ""}, {"나", "나", "", ""}};
    ASSERT_TRUE(write_players(dir.path() / "new", players));
    players.push_back({"다", "다", "", ""});
    ASSERT_TRUE(write_players(dir.path() / "new", players));
    EXPECT_EQ(read_players(dir.path() / "new"), players);
    EXPECT_EQ(read_bytes(dir.path() / "new" / "players.csv"), players_csv_text(players));
    std::vector<std::string> entries = folder_entries(dir.path() / "new");
    EXPECT_EQ(entries, std::vector<std::string>{"players.csv"});
}

TEST(PlayersFile, AFailedWriteKeepsTheOldList) {
    const TempDir dir;
    const std::vector<Player> players{{"가", "", "", ""}, {"나", "나", "", ""}};
    ASSERT_TRUE(write_players(dir.path(), players));
    // A folder where the temporary file would go cannot be written over by the rename.
    std::filesystem::remove(dir.path() / "players.csv");
    std::filesystem::create_directories(dir.path() / "players.csv" / "inside");
    EXPECT_FALSE(write_players(dir.path(), players));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "players.csv" / "inside"));
    EXPECT_EQ(folder_entries(dir.path()), std::vector<std::string>{"players.csv"});
}

TEST(Players, AddingTheSecondNamesTheFirstWhoKeepsTheLogFolder) {
    std::vector<Player> players;
    EXPECT_EQ(add_player(players, "영희", {}, ""), std::nullopt);
    EXPECT_TRUE(players.empty());
    EXPECT_EQ(add_player(players, "영희", {"torvek_68_salimsem_sessions.csv"}, "철수"), "영희");
    ASSERT_EQ(players.size(), 2U);
    EXPECT_EQ(players[0], (Player{"철수", "", "", ""}));
    EXPECT_EQ(players[1], (Player{"영희", "영희", "", ""}));
    // A folder already on disk, a player's folder that differs in case (from a name that does
    // not clash: the dot goes from the folder only), and the list's own file.
    EXPECT_EQ(add_player(players, "Kim", {"kim"}), "Kim (2)");
    EXPECT_EQ(add_player(players, "KIM.", {"kim"}), "KIM (3)");
    EXPECT_EQ(add_player(players, "players.csv", {}), "players.csv (2)");
    EXPECT_EQ(add_player(players, " 영희 ", {}), std::nullopt);
    EXPECT_EQ(add_player(players, "   ", {}), std::nullopt);
    EXPECT_EQ(add_player(players, repeat("가", 21), {}), std::nullopt);
    EXPECT_TRUE(add_player(players, repeat("가", 20), {}));
    EXPECT_EQ(players.size(), 6U);
}

TEST(Players, NoMoreThanNineOnTheTitle) {
    std::vector<Player> players;
    ASSERT_TRUE(add_player(players, "2", {}, "1"));
    for (int i = 3; i <= 9; ++i) {
        ASSERT_TRUE(add_player(players, std::to_string(i), {}));
    }
    EXPECT_EQ(add_player(players, "10", {}), std::nullopt);
    ASSERT_TRUE(mark_player_removed(players, "5", "2026-12-17T09:00:00"));
    EXPECT_EQ(add_player(players, "10", {}), "10");
}

TEST(Players, RenameKeepsTheFolderAndRefusesAnotherPlayersName) {
    std::vector<Player> players;
    ASSERT_TRUE(add_player(players, "영희", {}, "철수"));
    EXPECT_TRUE(rename_player(players, "영희", "김영희"));
    EXPECT_EQ(players[1], (Player{"김영희", "영희", "", ""}));
    EXPECT_FALSE(rename_player(players, "영희", "철수"));
    EXPECT_TRUE(rename_player(players, "", "철수"));
    EXPECT_FALSE(rename_player(players, "없음", "누구"));
    EXPECT_EQ(players[0].name, "철수");
}

TEST(Players, ANameInAnotherCaseIsTheSameName) {
    const std::vector<Player> list{{"Kim", "", "", ""},
                                   {"영희 Lee", "영희 Lee", "", ""},
                                   {"Ann", "Ann", "", "2026-12-17T09:00:00"}};
    const struct {
        const char* name;
        std::vector<Player> players;
        // The player renamed; nothing to add one.
        std::optional<std::string_view> renamed;
        std::string_view typed;
        bool taken;
        std::string_view first_name = {};
    } cases[] = {
        {"adding a name in small letters", list, std::nullopt, "kim", true},
        {"adding a name in capitals", list, std::nullopt, "KIM", true},
        {"adding a name in mixed case with spaces around", list, std::nullopt, " kIM ", true},
        {"adding a name of Hangul and letters", list, std::nullopt, "영희 LEE", true},
        {"adding another name", list, std::nullopt, "Kimm", false},
        {"adding the name of a removed player in another case", list, std::nullopt, "ANN", false},
        {"adding a name in another case of the first, named in the same step",
         {},
         std::nullopt,
         "kim",
         true,
         "Kim"},
        {"renaming to another player's name in another case", list, "영희 Lee", "KIM", true},
        {"renaming the first to another player's name in another case", list, "", "영희 lee", true},
        {"renaming to another case of one's own name", list, "영희 Lee", "영희 LEE", false},
        {"renaming the first to another case of the own name", list, "", "KIM", false},
    };
    for (const auto& c : cases) {
        std::vector<Player> players = c.players;
        const bool done = c.renamed ? rename_player(players, *c.renamed, c.typed)
                                    : add_player(players, c.typed, {}, c.first_name).has_value();
        EXPECT_EQ(done, !c.taken) << c.name;
        if (c.taken) {
            EXPECT_EQ(players, c.players) << c.name;
        } else if (c.renamed) {
            EXPECT_EQ(std::count_if(players.begin(), players.end(),
                                    [&](const Player& p) {
                                        return p.folder == *c.renamed && p.name == c.typed;
                                    }),
                      1)
                << c.name;
        }
    }
    EXPECT_EQ(player_name_problem(list, "KIM"),
              "같은 이름이 이미 있습니다. 다른 이름을 적어 주세요.");
}

TEST(Players, TitleOrderIsLastPlayedFirstWithoutTheRemoved) {
    std::vector<Player> players{
        {"가", "", "2026-12-17T09:00:00", ""},
        {"나", "나", "", ""},
        {"다", "다", "2026-12-18T09:00:00", ""},
        {"라", "라", "2026-12-19T09:00:00", "x"},
        {"마", "마", "", ""},
        {"바", "바", "2026-12-17T10:00:00", ""},
    };
    std::vector<std::string> names;
    for (const Player& player : title_order(players)) {
        names.push_back(player.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"다", "바", "가", "나", "마"}));
    EXPECT_EQ(active_player_count(players), 5U);
    ASSERT_TRUE(record_played(players, "마", "2026-12-20T09:00:00"));
    EXPECT_EQ(title_order(players).front().name, "마");
}

TEST(Players, RecordsGoOnlyOnTheSecondStep) {
    const TempDir dir;
    const std::vector<std::filesystem::path> logs{"s.csv", "a.csv"};
    std::filesystem::create_directories(dir.path() / u8("영희"));
    for (const auto& folder : {dir.path(), dir.path() / u8("영희")}) {
        for (const auto& name : logs) {
            write_text(folder / name, "row\r\n");
        }
    }
    std::vector<Player> players{{"철수", "", "", ""}, {"영희", "영희", "", ""}};
    // Not yet marked removed: nothing is deleted.
    EXPECT_FALSE(delete_player_for_good(players, "영희", dir.path(), logs));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / u8("영희") / "s.csv"));
    ASSERT_TRUE(mark_player_removed(players, "영희", "2026-12-17T09:00:00"));
    EXPECT_FALSE(mark_player_removed(players, "영희", "2026-12-18T09:00:00"));
    EXPECT_EQ(players[1].removed_at, "2026-12-17T09:00:00");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / u8("영희") / "a.csv"));
    EXPECT_TRUE(delete_player_for_good(players, "영희", dir.path(), logs));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / u8("영희")));
    EXPECT_EQ(players.size(), 1U);
    // The first player's logs are the folder's own files; the list and other entries stay.
    write_text(dir.path() / "players.csv", "keep");
    ASSERT_TRUE(mark_player_removed(players, "", "2026-12-19T09:00:00"));
    EXPECT_TRUE(delete_player_for_good(players, "", dir.path(), logs));
    EXPECT_TRUE(players.empty());
    EXPECT_EQ(folder_entries(dir.path()), std::vector<std::string>{"players.csv"});
}

TEST(Players, AFolderWithOtherFilesIsKept) {
    const TempDir dir;
    std::filesystem::create_directories(dir.path() / "x");
    write_text(dir.path() / "x" / "s.csv", "row\r\n");
    write_text(dir.path() / "x" / "notes.txt", "mine");
    std::vector<Player> players{{"가", "", "", ""}, {"x", "x", "", "2026-12-17T09:00:00"}};
    EXPECT_TRUE(delete_player_for_good(players, "x", dir.path(), {"s.csv"}));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x" / "s.csv"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "x" / "notes.txt"));
}

}  // namespace
}  // namespace salim
