// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The screens of players in the browser build: the page shows its players and the caregiver's
// screen in HTML, and the game there never asks who plays (engine/players_flow_web.cpp), so these
// draw nothing. Built instead of players_screen.cpp, whose drawing would only add to what the page
// downloads.
#include "presentation/ui.h"

namespace salim {

void UIRenderer::draw_player_chooser(const PlayerChooserView& /*view*/) {}

void UIRenderer::draw_players_manage(const PlayersManageView& /*view*/) {}

}  // namespace salim
