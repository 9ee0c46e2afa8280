// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Players on the desktop: the title's question of who plays, the caregiver's screen of adding,
// renaming and removing players behind a key held for three seconds, and the folder each
// player's rows go into.
#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/choice_engine.h"
#include "presentation/keyboard_nav.h"
#include "session_log/answer_log.h"
#include "session_log/open_row_file.h"
#include "session_log/players.h"

namespace salim {

namespace {

constexpr std::string_view UNNAMED_FIRST = "이름 없음 (지금까지 해 온 분)";
constexpr std::string_view LET_GO =
    "3초가 되기 전에 손을 떼어 그만두었습니다. 하시려면 다시 3초 동안 누르고 계세요.";
constexpr std::string_view OTHER_KEY =
    "다른 키를 눌러 그만두었습니다. 하시려면 다시 3초 동안 "
    "누르고 계세요.";
constexpr std::string_view NOT_SAVED = "목록을 저장하지 못했습니다. 다시 해 주세요.";

std::filesystem::path utf8_path(std::string_view text) {
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

std::string path_text(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

// The rows of the caregiver's screen: the list, or the one player there is before it exists.
std::vector<Player> manage_rows(const std::vector<Player>& list) {
    return list.empty() ? std::vector<Player>{Player{}} : list;
}

std::string shown_name(const Player& player) {
    return player.name.empty() ? std::string(UNNAMED_FIRST) : player.name;
}

std::string hold_label(std::int32_t key) {
    const char letter = static_cast<char>(key - SDLK_a + 'A');
    return std::string("보호자 확인: ") + letter + " 키를 3초 동안 누르고 계세요";
}

// The index of the number key 1-9 (0-8), on the main keys or the keypad; nothing for others.
std::optional<int> number_key(std::int32_t key) {
    if (key >= SDLK_1 && key <= SDLK_9) {
        return key - SDLK_1;
    }
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return key - SDLK_KP_1;
    }
    return std::nullopt;
}

void drop_last_character(std::string& text) {
    while (!text.empty()) {
        const auto last = static_cast<unsigned char>(text.back());
        text.pop_back();
        // A UTF-8 character ends where its lead byte (not 10xxxxxx) was taken off.
        if ((last & 0xC0) != 0x80) {
            break;
        }
    }
}

}  // namespace

bool ChoiceGame::_players_enabled() const {
    return players_offered && !web_platform;
}

void ChoiceGame::_refresh_players() {
    if (!_players_enabled()) {
        players = PlayerDesk{};
        if (!session_active) {
            session_logger.player_folder.clear();
        }
        return;
    }
    players.list = read_players(session_logger.log_dir);
    const std::vector<Player> shown = title_order(players.list);
    if (shown.size() < 2) {
        // Nobody is asked: the one player there is plays (the first player when there is none).
        players.chosen = shown.empty() ? std::string() : shown.front().folder;
        players.chosen_without_asking = true;
    } else if (players.chosen_without_asking ||
               (players.chosen && std::none_of(shown.begin(), shown.end(), [&](const Player& p) {
                    return p.folder == *players.chosen;
                }))) {
        players.chosen.reset();
        players.chosen_without_asking = false;
    }
    if (!session_active) {
        session_logger.player_folder = utf8_path(players.chosen.value_or(std::string()));
    }
}

bool ChoiceGame::_choosing_player() const {
    return _players_enabled() && state == GameState::MENU && !players.manage_open &&
           !players.chosen;
}

bool ChoiceGame::_managing_players() const {
    return _players_enabled() && state == GameState::MENU && players.manage_open;
}

std::string ChoiceGame::_shown_player_name() const {
    if (!_players_enabled() || !players.chosen || active_player_count(players.list) < 2) {
        return {};
    }
    for (const Player& player : players.list) {
        if (player.folder == *players.chosen) {
            return player.name;
        }
    }
    return {};
}

void ChoiceGame::_choose_player(int index) {
    const std::vector<Player> shown = title_order(players.list);
    if (index < 0 || index >= static_cast<int>(shown.size())) {
        return;
    }
    players.chosen = shown[static_cast<std::size_t>(index)].folder;
    players.chosen_without_asking = false;
    players.chooser_focus = 0;
    // The player's own logs tell where they may go on from.
    refresh_continue_point();
}

void ChoiceGame::_note_player_played() {
    if (!_players_enabled() || !players.chosen || !session_logger.started_at) {
        return;
    }
    // Read again, so that a list changed by another copy of the game is not written over.
    std::vector<Player> list = read_players(session_logger.log_dir);
    if (record_played(list, *players.chosen, iso_local_seconds(*session_logger.started_at)) &&
        write_players(session_logger.log_dir, list)) {
        players.list = std::move(list);
    }
}

bool ChoiceGame::_players_key_down(std::int32_t key) {
    if (!_players_enabled() || state != GameState::MENU) {
        return false;
    }
    PlayerDesk& desk = players;
    if (desk.manage_open) {
        if (desk.typing != PlayerDesk::Typing::NONE) {
            if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
                _players_name_entered();
            } else if (key == SDLK_ESCAPE) {
                _players_stop_typing("그만두었습니다. 바뀐 것은 없습니다.");
            } else if (key == SDLK_BACKSPACE && desk.composition.empty()) {
                drop_last_character(desk.typed);
            }
            return true;
        }
        if (desk.hold) {
            if (key != desk.hold->key) {
                desk.hold.reset();
                desk.message = OTHER_KEY;
            }
            return true;
        }
        const std::vector<Player> rows = manage_rows(desk.list);
        const int count = static_cast<int>(rows.size());
        desk.manage_focus = std::clamp(desk.manage_focus, 0, count - 1);
        const Player& focused = rows[static_cast<std::size_t>(desk.manage_focus)];
        switch (key) {
            case SDLK_UP:
                desk.manage_focus = std::max(0, desk.manage_focus - 1);
                break;
            case SDLK_DOWN:
                desk.manage_focus = std::min(count - 1, desk.manage_focus + 1);
                break;
            case SDLK_ESCAPE:
                desk.manage_open = false;
                desk.message.clear();
                refresh_continue_point();
                break;
            case SDLK_a:
                if (active_player_count(desk.list) >= MAX_PLAYERS) {
                    desk.message = "아홉 분까지 더할 수 있습니다. 먼저 한 분을 목록에서 빼 주세요.";
                } else {
                    desk.hold = PlayerDesk::Hold{PlayerDesk::Action::ADD, key, now_ms(), {}};
                }
                break;
            case SDLK_e:
                if (!focused.removed()) {
                    desk.hold =
                        PlayerDesk::Hold{PlayerDesk::Action::RENAME, key, now_ms(), focused.folder};
                }
                break;
            case SDLK_d:
                if (focused.removed()) {
                    desk.hold = PlayerDesk::Hold{PlayerDesk::Action::DELETE_RECORDS, key, now_ms(),
                                                 focused.folder};
                } else if (active_player_count(desk.list) < 2) {
                    desk.message = "한 분은 남아 있어야 합니다. 먼저 다른 분을 더해 주세요.";
                } else {
                    desk.hold =
                        PlayerDesk::Hold{PlayerDesk::Action::REMOVE, key, now_ms(), focused.folder};
                }
                break;
            default:
                break;
        }
        if (desk.hold) {
            desk.message.clear();
        }
        return true;
    }
    if (_choosing_player()) {
        const int count = static_cast<int>(title_order(desk.list).size());
        if (const auto number = number_key(key)) {
            _choose_player(*number);
        } else if (key == SDLK_LEFT || key == SDLK_RIGHT || key == SDLK_UP || key == SDLK_DOWN) {
            const NavKey nav = key == SDLK_LEFT    ? NavKey::LEFT
                               : key == SDLK_RIGHT ? NavKey::RIGHT
                               : key == SDLK_UP    ? NavKey::UP
                                                   : NavKey::DOWN;
            desk.chooser_focus =
                move_rect_focus(player_button_rects(count), desk.chooser_focus, nav);
        } else if (key == SDLK_RETURN || key == SDLK_SPACE) {
            _choose_player(desk.chooser_focus);
        } else if (key == SDLK_p) {
            _players_open_manage();
        } else if (key == SDLK_i) {
            // The guide is open to everyone; the engine's own key handling opens it.
            return false;
        }
        return true;
    }
    if (key == SDLK_p) {
        _players_open_manage();
        return true;
    }
    if (key == SDLK_b && active_player_count(desk.list) >= 2) {
        desk.chosen.reset();
        desk.chooser_focus = 0;
        return true;
    }
    return false;
}

void ChoiceGame::_players_open_manage() {
    players.manage_open = true;
    players.manage_focus = 0;
    players.message.clear();
    players.hold.reset();
}

void ChoiceGame::_players_key_up(std::int32_t key) {
    if (players.held_key_down == key) {
        players.held_key_down.reset();
    }
    if (players.hold && players.hold->key == key) {
        players.hold.reset();
        players.message = LET_GO;
    }
}

void ChoiceGame::_players_cancel_hold() {
    // A key let go in another window never says so here.
    players.held_key_down.reset();
    if (players.hold) {
        players.hold.reset();
        players.message = LET_GO;
    }
}

bool ChoiceGame::_players_pointer(Point pointer_pos) {
    if (_managing_players()) {
        return true;
    }
    if (!_choosing_player()) {
        return false;
    }
    const std::vector<Rect> rects =
        player_button_rects(static_cast<int>(title_order(players.list).size()));
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (rects[i].collidepoint(pointer_pos)) {
            _choose_player(static_cast<int>(i));
            break;
        }
    }
    return true;
}

void ChoiceGame::_players_text(const std::string& text, bool composing) {
    if (!_managing_players() || players.typing == PlayerDesk::Typing::NONE) {
        return;
    }
    if (players.held_key_down) {
        return;
    }
    if (composing) {
        players.composition = text;
        return;
    }
    players.composition.clear();
    const std::string longer = players.typed + text;
    if (player_name_length(longer) > MAX_PLAYER_NAME_CHARS) {
        players.message =
            "이름은 " + std::to_string(MAX_PLAYER_NAME_CHARS) + "자까지 적을 수 있습니다.";
        return;
    }
    players.typed = longer;
}

void ChoiceGame::_players_update() {
    if (!players.hold || !_managing_players()) {
        return;
    }
    // The bar moves with the frames' updates, so a frame's picture follows from the state.
    const std::uint64_t held = now_ms() - players.hold->started_ms;
    players.hold->permille = static_cast<int>(std::min<std::uint64_t>(held, PlayerDesk::HOLD_MS) *
                                              1000 / PlayerDesk::HOLD_MS);
    if (held < PlayerDesk::HOLD_MS) {
        return;
    }
    const PlayerDesk::Hold hold = *players.hold;
    players.hold.reset();
    players.held_key_down = hold.key;
    PlayerDesk& desk = players;
    switch (hold.action) {
        case PlayerDesk::Action::ADD:
            desk.typing =
                desk.list.empty() ? PlayerDesk::Typing::FIRST_NAME : PlayerDesk::Typing::NEW_NAME;
            desk.typed.clear();
            desk.first_name.clear();
            _players_start_typing();
            return;
        case PlayerDesk::Action::RENAME:
            desk.typing = PlayerDesk::Typing::RENAME;
            desk.typed.clear();
            for (const Player& player : desk.list) {
                if (player.folder == hold.folder) {
                    desk.typed = player.name;
                }
            }
            desk.renamed_folder = hold.folder;
            _players_start_typing();
            return;
        case PlayerDesk::Action::REMOVE:
        case PlayerDesk::Action::DELETE_RECORDS:
            break;
    }
    std::vector<Player> list = read_players(session_logger.log_dir);
    std::string name;
    for (const Player& player : list) {
        if (player.folder == hold.folder) {
            name = player.name;
        }
    }
    const std::filesystem::path where = player_log_folder(session_logger.log_dir, hold.folder);
    bool changed = false;
    if (hold.action == PlayerDesk::Action::REMOVE) {
        changed = mark_player_removed(list, hold.folder, iso_local_seconds(read_local_clock()));
        desk.message = name +
                       " 님을 목록에서 뺐습니다. 기록은 지우지 않았습니다. 먼저 복사해 두시려면 "
                       "이곳에 있습니다: " +
                       path_text(where);
    } else {
        changed = delete_player_for_good(list, hold.folder, session_logger.log_dir,
                                         {session_log_file_name(session_logger.game_key),
                                          answer_log_file_name(session_logger.game_key)});
        if (changed) {
            // A game of theirs that was killed left its session's row in a file of its own:
            // claimed and let go, it is removed, and their folder with it once it is empty.
            claim_left_open_rows(where, session_logger.game_key);
            if (!hold.folder.empty()) {
                std::error_code error;
                std::filesystem::remove(where, error);
            }
        }
        desk.message = name + " 님의 기록을 지웠습니다.";
    }
    if (!changed || !write_players(session_logger.log_dir, list)) {
        desk.message = NOT_SAVED;
    }
    _refresh_players();
    desk.manage_focus =
        std::min(desk.manage_focus, static_cast<int>(manage_rows(desk.list).size()) - 1);
}

void ChoiceGame::_players_start_typing() {
    players.composition.clear();
    players.message.clear();
    SDL_StartTextInput();
}

void ChoiceGame::_players_stop_typing(std::string message) {
    players.typing = PlayerDesk::Typing::NONE;
    players.typed.clear();
    players.composition.clear();
    players.first_name.clear();
    players.message = std::move(message);
    SDL_StopTextInput();
}

void ChoiceGame::_players_name_entered() {
    PlayerDesk& desk = players;
    std::vector<Player> list = read_players(session_logger.log_dir);
    const std::string name = clean_player_name(desk.typed);
    switch (desk.typing) {
        case PlayerDesk::Typing::NONE:
            return;
        case PlayerDesk::Typing::FIRST_NAME:
            if (const auto problem = player_name_problem({}, name)) {
                desk.message = *problem;
                return;
            }
            desk.first_name = name;
            desk.typing = PlayerDesk::Typing::NEW_NAME;
            desk.typed.clear();
            desk.message = desk.first_name + " 님의 이름을 적었습니다.";
            return;
        case PlayerDesk::Typing::NEW_NAME: {
            std::vector<Player> with_first = list;
            if (with_first.empty()) {
                with_first.push_back({desk.first_name, "", "", ""});
            }
            if (const auto problem = player_name_problem(with_first, name)) {
                desk.message = *problem;
                return;
            }
            if (!add_player(list, name, folder_entries(session_logger.log_dir), desk.first_name) ||
                !write_players(session_logger.log_dir, list)) {
                _players_stop_typing(std::string(NOT_SAVED));
                break;
            }
            _players_stop_typing(name + " 님을 더했습니다.");
            break;
        }
        case PlayerDesk::Typing::RENAME: {
            if (const auto problem = player_name_problem(list, name, desk.renamed_folder)) {
                desk.message = *problem;
                return;
            }
            const bool renamed = list.empty() ? (list.push_back({name, "", "", ""}), true)
                                              : rename_player(list, desk.renamed_folder, name);
            _players_stop_typing(renamed && write_players(session_logger.log_dir, list)
                                     ? "이름을 " + name + "(으)로 바꾸었습니다."
                                     : std::string(NOT_SAVED));
            break;
        }
    }
    _refresh_players();
}

PlayerChooserView ChoiceGame::_chooser_view() const {
    PlayerChooserView view;
    for (const Player& player : title_order(players.list)) {
        view.names.push_back(player.name);
    }
    view.focus =
        std::clamp(players.chooser_focus, 0, std::max(0, static_cast<int>(view.names.size()) - 1));
    view.ring = !keyboard_ring_hidden;
    return view;
}

PlayersManageView ChoiceGame::_manage_view() const {
    const PlayerDesk& desk = players;
    PlayersManageView view;
    view.message = desk.message;
    if (desk.typing != PlayerDesk::Typing::NONE) {
        view.typing = true;
        view.typed = desk.typed;
        view.composition = desk.composition;
        view.heading =
            desk.typing == PlayerDesk::Typing::FIRST_NAME ? "지금까지 해 온 분의 이름을 적어 주세요"
            : desk.typing == PlayerDesk::Typing::NEW_NAME ? "새로 하실 분의 이름을 적어 주세요"
                                                          : "새 이름을 적어 주세요";
        view.key_lines = {"Enter: 마치기      Backspace: 한 글자 지우기      Esc: 그만두기"};
        return view;
    }
    view.heading = "사람 관리";
    const std::vector<Player> rows = manage_rows(desk.list);
    view.focus = std::clamp(desk.manage_focus, 0, static_cast<int>(rows.size()) - 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Player& player = rows[i];
        view.rows.push_back(std::to_string(i + 1) + ".  " + shown_name(player) +
                            (player.removed() ? "  (목록에서 뺌)" : ""));
        view.row_notes.push_back(player.removed() ? "기록이 있는 곳: " +
                                                        path_text(player_log_folder(
                                                            session_logger.log_dir, player.folder))
                                                  : std::string());
    }
    const bool focused_removed = rows[static_cast<std::size_t>(view.focus)].removed();
    if (desk.hold) {
        view.hold.shown = true;
        view.hold.label = hold_label(desk.hold->key);
        view.hold.permille = desk.hold->permille;
    }
    view.key_lines = {
        std::string("A: 사람 더하기      E: 이름 바꾸기      ") +
            (focused_removed ? "D: 기록까지 지우기" : "D: 목록에서 빼기"),
        "위·아래 화살표: 고르기      Esc: 돌아가기",
        "보호자 확인: 누른 키를 3초 동안 누르고 계세요",
    };
    return view;
}

}  // namespace salim
