// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/choice_engine.h"
#include "engine/content_block.h"
#include "web_overlay/json_text.h"
#include "web_overlay/overlay_capture.h"

namespace salim {

// True in the states in which the play screen is shown, PLAYING and FEEDBACK: every state but
// the title, the two complete screens and the guide.
bool is_active_state(GameState state);

// A content block as a JSON object, its fields in their recorded order.
JsonValue content_block_json(const ContentBlock& block);

// The screen description that the page shows: seventeen fields in a fixed order, built from
// the state, the frame's capture and the play screen's content blocks.
JsonValue _build_payload(const ChoiceGame& game, const OverlayCapture& capture);

}  // namespace salim
