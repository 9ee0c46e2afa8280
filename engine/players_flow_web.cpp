// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Players in the browser build: the page keeps its own players and shows the game only the
// logs of the one who plays, so the game there has one player and asks nothing. Built instead
// of players_flow.cpp, whose list, folders and caregiver's screen would only add to what the
// page downloads.

#include "engine/choice_engine.h"

namespace salim {

bool ChoiceGame::_players_enabled() const {
    return false;
}

void ChoiceGame::_refresh_players() {
    players = PlayerDesk{};
    if (!session_active) {
        session_logger.player_folder.clear();
    }
}

bool ChoiceGame::_choosing_player() const {
    return false;
}

bool ChoiceGame::_managing_players() const {
    return false;
}

std::string ChoiceGame::_shown_player_name() const {
    return {};
}

void ChoiceGame::_choose_player(int /*index*/) {}

void ChoiceGame::_note_player_played() {}

bool ChoiceGame::_players_key_down(std::int32_t /*key*/) {
    return false;
}

void ChoiceGame::_players_open_manage() {}

void ChoiceGame::_players_key_up(std::int32_t /*key*/) {}

void ChoiceGame::_players_cancel_hold() {}

bool ChoiceGame::_players_pointer(Point /*pointer_pos*/) {
    return false;
}

void ChoiceGame::_players_text(const std::string& /*text*/, bool /*composing*/) {}

void ChoiceGame::_players_update() {}

void ChoiceGame::_players_start_typing() {}

void ChoiceGame::_players_stop_typing(std::string /*message*/) {}

void ChoiceGame::_players_name_entered() {}

PlayerChooserView ChoiceGame::_chooser_view() const {
    return {};
}

PlayersManageView ChoiceGame::_manage_view() const {
    return {};
}

}  // namespace salim
