// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

#include "engine/choice_engine.h"
#include "web_overlay/capturing_renderer.h"
#include "web_overlay/json_text.h"
#include "web_overlay/overlay_capture.h"
#include "web_overlay/overlay_state.h"
#include "web_overlay/page_actions.h"
#include "web_overlay/page_bridge.h"
#include "web_overlay/payload.h"

namespace salim {

// Lets the host page show the game's texts, menu and dialogs: the game's renderer is replaced by
// one that records instead of painting, and the game's per-frame update and draw are wrapped so
// that each frame takes at most one page action and hands the page the screen description when
// it has changed. Does nothing (and returns the game untouched) unless the game runs in the
// browser, or when the overlay is already installed. `page` is the host page; tests pass their
// own.
ChoiceGame& apply_web_dom_overlay(ChoiceGame& game,
                                  std::shared_ptr<PageGlobals> page = default_page_globals());

// The overlay installed on `game`, or null when there is none.
WebDomOverlay* web_dom_overlay(const ChoiceGame& game);

// The current frame's capture of an overlaid game, or null when there is no overlay.
const OverlayCapture* overlay_capture(const ChoiceGame& game);

// The frame's update with the overlay: one page action, then the engine's own update.
void wrapped_update(ChoiceGame& game, WebDomOverlay& overlay);

// The frame's draw with the overlay: a fresh capture, the engine's own draw, then the payload
// handed to the page.
void wrapped_draw(ChoiceGame& game, WebDomOverlay& overlay);

}  // namespace salim
