// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Players on the desktop: the title's question of who plays, each player's rows in their own
// folder, and the caregiver's screen behind a key held for three seconds.
#include <cstring>
#include <string>
#include <vector>

#include "session_log/players.h"
#include "tests/engine/game_harness.h"

namespace salim::testing {
namespace {

constexpr std::string_view SESSIONS = "torvek_68_salimsem_sessions.csv";
constexpr std::string_view ANSWERS = "torvek_68_salimsem_answers.csv";

std::filesystem::path u8(std::string_view text) {
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

std::string bytes_of(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PlayersFlow : public GameHarness {
  protected:
    std::filesystem::path logs() const { return log_dir / "session_logs"; }

    void write_list(const std::vector<Player>& list) {
        ASSERT_TRUE(write_players(logs(), list));
        game->refresh_continue_point();
    }

    // The first player's logs as a game of theirs left them.
    void write_first_players_logs() {
        std::filesystem::create_directories(logs());
        std::ofstream(logs() / std::string(SESSIONS), std::ios::binary)
            << "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,"
               "correct_actions,wrong_actions,hints_used,restarts,score\r\n"
               "torvek_68_salimsem,stopped,2026-12-17T09:00:00,2026-12-17T09:05:00,300,ko,0,1,"
               "0,0,0,1\r\n";
        std::ofstream(logs() / std::string(ANSWERS), std::ios::binary)
            << "game,session_started_at,level,question,kind,correct,chosen_option,"
               "correct_option,answer_ms\r\n"
               "torvek_68_salimsem,2026-12-17T09:00:00,3,1,left,1,2,2,4000\r\n";
    }

    static void key_up(SDL_Keycode code) {
        SDL_Event event{};
        event.type = SDL_KEYUP;
        event.key.keysym.sym = code;
        push(event);
    }

    static void text(std::string_view typed, Uint32 type = SDL_TEXTINPUT) {
        SDL_Event event{};
        event.type = type;
        std::memcpy(event.text.text, typed.data(), typed.size());
        push(event);
    }

    // Holds a key for `ms` milliseconds of frames, then lets it go.
    void hold_key(SDL_Keycode code, std::uint64_t ms) {
        key(code);
        frame();
        const std::uint64_t until = clock_ms + ms;
        while (clock_ms < until) {
            frame();
        }
        key_up(code);
        frame();
    }

    void type_name(std::string_view name) {
        text(name);
        key(SDLK_RETURN);
        frame();
    }

    // Plays one question of a new game and leaves it.
    void play_one_question() {
        key(SDLK_SPACE);
        frame();
        ASSERT_EQ(game->state, GameState::PLAYING);
        answer_by_keyboard(true);
        key(SDLK_ESCAPE);
        frame();
        ASSERT_EQ(game->state, GameState::MENU);
    }
};

TEST_F(PlayersFlow, OnePlayerIsNeverAsked) {
    const std::vector<std::vector<Player>> lists{
        {},
        {{"철수", "", "", ""}},
        {{"철수", "", "", ""}, {"영희", "영희", "", "2026-12-17T09:00:00"}},
    };
    for (const auto& list : lists) {
        if (!list.empty()) {
            write_list(list);
        }
        frame();
        EXPECT_FALSE(game->_choosing_player());
        EXPECT_EQ(renderer->calls.back(), "menu");
        EXPECT_EQ(game->_frame_key().title_player, "");
        play_one_question();
        EXPECT_EQ(game->_frame_key().top_bar.player, "");
    }
    EXPECT_EQ(log_rows().size(), lists.size());
    EXPECT_FALSE(std::filesystem::exists(logs() / u8("영희")));
}

TEST_F(PlayersFlow, TheSecondPlayerChosenByKeyWritesIntoTheirOwnFolder) {
    write_first_players_logs();
    const std::string first_sessions = bytes_of(logs() / std::string(SESSIONS));
    const std::string first_answers = bytes_of(logs() / std::string(ANSWERS));
    // The last player first: 영희 played last, so the key 1 is hers and 2 is 철수's.
    write_list(
        {{"철수", "", "2026-12-17T09:00:00", ""}, {"영희", "영희", "2026-12-18T09:00:00", ""}});
    frame();
    ASSERT_TRUE(game->_choosing_player());
    EXPECT_EQ(game->_frame_key().chooser->names, (std::vector<std::string>{"영희", "철수"}));
    // Nothing starts a game before a player is chosen: not C, Escape, keypad Enter, nor a click
    // beside the names.
    key(SDLK_c);
    key(SDLK_ESCAPE);
    key(SDLK_KP_ENTER);
    click({5, 5});
    frame();
    ASSERT_EQ(game->state, GameState::MENU);
    ASSERT_TRUE(game->_choosing_player());
    key(SDLK_1);
    frame();
    EXPECT_FALSE(game->_choosing_player());
    EXPECT_EQ(game->_frame_key().title_player, "영희");
    key(SDLK_SPACE);
    frame();
    ASSERT_EQ(game->state, GameState::PLAYING);
    EXPECT_EQ(game->_frame_key().top_bar.player, "영희");
    answer_by_keyboard(false);
    key(SDLK_ESCAPE);
    frame();

    EXPECT_EQ(bytes_of(logs() / std::string(SESSIONS)), first_sessions);
    EXPECT_EQ(bytes_of(logs() / std::string(ANSWERS)), first_answers);
    const std::string hers = bytes_of(logs() / u8("영희") / std::string(SESSIONS));
    EXPECT_NE(hers.find("\r\ntorvek_68_salimsem,stopped,"), std::string::npos) << hers;
    EXPECT_NE(bytes_of(logs() / u8("영희") / std::string(ANSWERS)).find(",1,1,"),
              std::string::npos);
    // Her time of play is noted, so she stays first on the title.
    const std::vector<Player> list = read_players(logs());
    ASSERT_EQ(list.size(), 2U);
    EXPECT_GT(list[1].last_played_at, "2026-12-18T09:00:00");
    EXPECT_EQ(list[0].last_played_at, "2026-12-17T09:00:00");
}

// Each player's week is their own: the days of their own logs against their own goal, kept in
// their folder's settings.csv, while 틀려도 바로 넘어가기 stays the computer's.
TEST_F(PlayersFlow, TheWeeksLineAndGoalAreTheChosenPlayers) {
    using namespace std::chrono;
    game->today = [] { return local_days{2026y / 12 / 18}; };  // a Friday
    write_first_players_logs();                                // 철수 played on Thursday 12-17
    std::filesystem::create_directories(logs() / u8("영희"));
    std::ofstream(logs() / "settings.csv", std::ios::binary)
        << "setting,value\r\nquick_after_wrong,on\r\nweekly_goal,1\r\n";
    write_list(
        {{"철수", "", "2026-12-17T09:00:00", ""}, {"영희", "영희", "2026-12-18T09:00:00", ""}});
    key(SDLK_1);  // 영희, who has not played
    frame();
    ASSERT_EQ(game->_frame_key().title_player, "영희");
    EXPECT_EQ(game->_frame_key().week_line, "이번 주 목표 3일입니다");
    EXPECT_TRUE(game->quick_after_wrong);
    key(SDLK_w);
    frame();
    EXPECT_EQ(game->_frame_key().week_line, "이번 주 목표 4일입니다");
    EXPECT_NE(bytes_of(logs() / u8("영희") / "settings.csv").find("weekly_goal,4\r\n"),
              std::string::npos);
    key(SDLK_b);
    key(SDLK_2);  // 철수
    frame();
    ASSERT_EQ(game->_frame_key().title_player, "철수");
    EXPECT_EQ(game->_frame_key().week_line, "이번 주 1일 했습니다 · 목표 1일을 채웠습니다");
    EXPECT_NE(bytes_of(logs() / "settings.csv").find("quick_after_wrong,on\r\nweekly_goal,1\r\n"),
              std::string::npos);
}

// A game of 영희's killed before its session's row was written: the start of the game gives her
// session its row, before anyone is chosen, in her folder alone.
TEST_F(PlayersFlow, AnotherPlayersKilledGameGetsItsRowAtTheStart) {
    write_first_players_logs();
    const std::string first_sessions = bytes_of(logs() / std::string(SESSIONS));
    std::filesystem::create_directories(logs() / u8("영희"));
    std::ofstream(logs() / u8("영희") / std::string(ANSWERS), std::ios::binary)
        << "game,session_started_at,level,question,kind,correct,chosen_option,"
           "correct_option,answer_ms\r\n"
           "torvek_68_salimsem,2026-12-18T10:00:00,1,1,left,1,2,2,4000\r\n"
           "torvek_68_salimsem,2026-12-18T10:00:00,1,2,spent,0,1,3,6000\r\n";
    write_list(
        {{"철수", "", "2026-12-17T09:00:00", ""}, {"영희", "영희", "2026-12-18T09:00:00", ""}});
    game->_settle_every_players_sessions();

    EXPECT_EQ(bytes_of(logs() / std::string(SESSIONS)), first_sessions);
    const std::string hers = bytes_of(logs() / u8("영희") / std::string(SESSIONS));
    EXPECT_NE(hers.find("\r\ntorvek_68_salimsem,stopped,2026-12-18T10:00:00,2026-12-18T10:00:10,10,"
                        "ko,0,1,1,0,0,1\r\n"),
              std::string::npos)
        << hers;
    // Once: neither a second start nor her being chosen adds another.
    game->_settle_every_players_sessions();
    key(SDLK_1);
    frame();
    ASSERT_EQ(game->_frame_key().title_player, "영희");
    EXPECT_EQ(bytes_of(logs() / u8("영희") / std::string(SESSIONS)), hers);
}

TEST_F(PlayersFlow, ChoosingByArrowsOrPointerAndBackToTheQuestion) {
    write_first_players_logs();
    write_list({{"철수", "", "", ""}, {"영희", "영희", "", ""}, {"민수", "민수", "", ""}});
    frame();
    ASSERT_TRUE(game->_choosing_player());
    // Three names stand in one column: Down moves to the second.
    key(SDLK_DOWN);
    key(SDLK_RETURN);
    frame();
    EXPECT_EQ(game->_shown_player_name(), "영희");
    // The first player's logs offer to go on from level 3; hers offer nothing.
    EXPECT_EQ(game->continue_from, std::nullopt);
    key(SDLK_b);
    frame();
    ASSERT_TRUE(game->_choosing_player());
    const std::vector<Rect> buttons = player_button_rects(3);
    click(buttons[0].center());
    frame();
    EXPECT_EQ(game->_shown_player_name(), "철수");
    EXPECT_EQ(game->continue_from, 3);
}

TEST_F(PlayersFlow, TheCaregiversHoldAddsTheSecondPlayerAndNamesTheFirst) {
    write_first_players_logs();
    const std::string first_sessions = bytes_of(logs() / std::string(SESSIONS));
    frame();
    key(SDLK_p);
    frame();
    ASSERT_TRUE(game->_managing_players());
    // Let go before three seconds: nothing happens, and the screen says so.
    hold_key(SDLK_a, 2500);
    EXPECT_FALSE(game->_frame_key().manage->typing);
    EXPECT_NE(game->players.message.find("손을 떼어"), std::string::npos);
    // Another key while holding ends the hold too.
    key(SDLK_a);
    frame();
    EXPECT_TRUE(game->_frame_key().manage->hold.shown);
    key(SDLK_DOWN);
    wait_ms(4000);
    frame();
    EXPECT_FALSE(game->_frame_key().manage->typing);
    // Held to the end: the first player's name is asked, then the new one's.
    key(SDLK_a);
    frame();
    wait_ms(1500);
    frame();
    const int halfway = game->_frame_key().manage->hold.permille;
    EXPECT_GE(halfway, 500);
    EXPECT_LT(halfway, 1000);
    wait_ms(1600);
    frame();
    ASSERT_TRUE(game->_frame_key().manage->typing);
    // The held key repeats until it is let go; its letters are not part of the name.
    text("a");
    key_up(SDLK_a);
    text("철", SDL_TEXTEDITING);
    frame();
    EXPECT_EQ(game->_frame_key().manage->composition, "철");
    text("철수");
    text("x");
    key(SDLK_BACKSPACE);
    key(SDLK_RETURN);
    frame();
    EXPECT_TRUE(read_players(logs()).empty());
    type_name("영희");
    EXPECT_FALSE(game->_frame_key().manage->typing);
    EXPECT_EQ(read_players(logs()),
              (std::vector<Player>{{"철수", "", "", ""}, {"영희", "영희", "", ""}}));
    key(SDLK_ESCAPE);
    frame();
    // Two players now: the title asks, and the first player's files are as they were.
    EXPECT_TRUE(game->_choosing_player());
    EXPECT_EQ(bytes_of(logs() / std::string(SESSIONS)), first_sessions);
}

TEST_F(PlayersFlow, RemovingKeepsTheRecordsUntilTheSecondHold) {
    write_list({{"철수", "", "", ""}, {"영희", "영희", "", ""}});
    key(SDLK_2);
    frame();
    play_one_question();
    const std::filesystem::path hers = logs() / u8("영희") / std::string(SESSIONS);
    ASSERT_TRUE(std::filesystem::exists(hers));
    key(SDLK_p);
    frame();
    key(SDLK_DOWN);
    frame();
    hold_key(SDLK_d, 3100);
    std::vector<Player> list = read_players(logs());
    ASSERT_EQ(list.size(), 2U);
    EXPECT_TRUE(list[1].removed());
    EXPECT_TRUE(std::filesystem::exists(hers));
    EXPECT_NE(game->players.message.find("영희"), std::string::npos);
    EXPECT_EQ(game->_frame_key().manage->row_notes[1].find("기록이 있는 곳"), 0U);
    // One player is left: the last one cannot be taken off too.
    key(SDLK_UP);
    frame();
    hold_key(SDLK_d, 3100);
    EXPECT_EQ(active_player_count(read_players(logs())), 1U);
    // A killed game of hers left its row in a file of its own: it goes with her records.
    std::ofstream(logs() / u8("영희") / "torvek_68_salimsem_open_session_1_0_1.row",
                  std::ios::binary)
        << "torvek_68_salimsem,stopped,2026-12-18T10:00:00,2026-12-18T10:00:10,10,ko,0,1,0,0,0,"
           "1\r\n";
    key(SDLK_DOWN);
    frame();
    hold_key(SDLK_d, 3100);
    EXPECT_FALSE(std::filesystem::exists(hers));
    EXPECT_FALSE(std::filesystem::exists(logs() / u8("영희")));
    EXPECT_EQ(read_players(logs()).size(), 1U);
    key(SDLK_ESCAPE);
    frame();
    EXPECT_FALSE(game->_choosing_player());
    EXPECT_EQ(game->session_logger.log_file_path(), logs() / std::string(SESSIONS));
}

TEST_F(PlayersFlow, RenamingKeepsTheFolder) {
    write_list({{"철수", "", "", ""}, {"영희", "영희", "", ""}});
    key(SDLK_p);
    frame();
    key(SDLK_DOWN);
    frame();
    hold_key(SDLK_e, 3100);
    ASSERT_TRUE(game->_frame_key().manage->typing);
    EXPECT_EQ(game->_frame_key().manage->typed, "영희");
    // Another player's name is refused and the screen stays.
    key(SDLK_BACKSPACE);
    key(SDLK_BACKSPACE);
    type_name("철수");
    EXPECT_TRUE(game->_frame_key().manage->typing);
    key(SDLK_BACKSPACE);
    key(SDLK_BACKSPACE);
    type_name("김영희");
    EXPECT_EQ(read_players(logs())[1], (Player{"김영희", "영희", "", ""}));
}

TEST_F(PlayersFlow, TheBrowserOffersNothingOfPlayers) {
    game->web_platform = true;
    write_list({{"철수", "", "", ""}, {"영희", "영희", "", ""}});
    frame();
    EXPECT_FALSE(game->_choosing_player());
    key(SDLK_p);
    frame();
    EXPECT_FALSE(game->_managing_players());
    play_one_question();
    EXPECT_EQ(log_rows().size(), 1U);
}

}  // namespace
}  // namespace salim::testing
