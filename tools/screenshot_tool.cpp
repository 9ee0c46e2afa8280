// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Developer tool: renders every screen of the game to PNG files, for the README and for
// looking at the game without playing it. Usage: salimsem_screenshots OUTPUT_DIR
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/random.h"
#include "engine/game.h"
#include "session_log/players.h"

namespace {

bool save(salim::Game& game, const std::filesystem::path& dir, const char* name) {
    game.frame_draw();
    const std::filesystem::path file = dir / (std::string(name) + ".png");
    if (IMG_SavePNG(game.screen, file.string().c_str()) != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", file.string().c_str(), IMG_GetError());
        return false;
    }
    std::printf("%s\n", file.string().c_str());
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    // The pictures show the largest window, as on a common 1920 x 1080 display.
    salim::load_screen_settings(salim::DEFAULT_SCREEN_SIZE);
    // A fixed seed keeps the pictures the same from run to run.
    salim::seed_random_for_tests(20261217);

    salim::Game game;
    // The pictures must not add rows to a real log.
    game.session_logger.log_dir = std::filesystem::temp_directory_path() / "salimsem_screenshots";
    game.refresh_continue_point();

    bool ok = save(game, dir, "title");
    game.state = salim::GameState::LICENSE;
    ok = save(game, dir, "guide") && ok;

    // Players on the desktop: the title's question, and the caregiver's screen with a player
    // taken off the title and the hold that deletes her records a little over half done.
    game.state = salim::GameState::MENU;
    const std::filesystem::path logs = game.session_logger.log_dir;
    salim::write_players(logs, {{"김철수", "", "2026-12-18T09:00:00", ""},
                                {"이영희", "이영희", "2026-12-19T10:00:00", ""},
                                {"박민수", "박민수", "", ""},
                                {"최순자", "최순자", "", "2026-12-19T11:00:00"}});
    game.refresh_continue_point();
    ok = save(game, dir, "players_title") && ok;
    game.players.manage_open = true;
    game.players.manage_focus = 3;
    game.players.hold = salim::PlayerDesk::Hold{salim::PlayerDesk::Action::DELETE_RECORDS, SDLK_d,
                                                game.now_ms(), "최순자", 600};
    ok = save(game, dir, "players_manage") && ok;
    game.players = salim::PlayerDesk{};
    std::filesystem::remove(logs / std::string(salim::PLAYERS_FILE_NAME));
    game.refresh_continue_point();

    game._start_new_game();
    game._go_next_level();  // level 2 shows a three-line ledger like level 1
    for (int i = 0; i < 17; ++i) {
        game._go_next_level();
    }
    ok = save(game, dir, "play") && ok;

    const int right = game.level_manager.get_current_trial()->correct_index;
    game.keyboard_focus_index = right;
    game._handle_choice(right);
    ok = save(game, dir, "play_right") && ok;

    game.feedback_timer = 0;
    game._advance_after_feedback();
    const int wrong = (game.level_manager.get_current_trial()->correct_index + 1) % 4;
    game.keyboard_focus_index = wrong;
    game._handle_choice(wrong);
    // The message's own time is over: it names the right answer and waits for 다음 문제.
    game.feedback_timer = 0;
    ok = save(game, dir, "play_wrong") && ok;

    game.feedback_timer = 0;
    game.state = salim::GameState::LEVEL_COMPLETE;
    game.summary_lines = {"이번 단계 점수 3 / 4"};
    ok = save(game, dir, "level_complete") && ok;
    // The level's wrong answer, reviewed.
    game._open_review();
    ok = save(game, dir, "review") && ok;
    game.mistake_review.close();

    game.total_score = 71;
    game.total_trials = 80;
    game.state = salim::GameState::GAME_COMPLETE;
    ok = save(game, dir, "game_complete") && ok;

    game._finish_session("stopped");
    std::error_code ignored;
    std::filesystem::remove_all(game.session_logger.log_dir, ignored);
    return ok ? 0 : 1;
}
