// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "web_overlay/overlay_capture.h"
#include "web_overlay/page_bridge.h"

namespace salim {

// What the overlay adds to a game: the bridge to the page, the current frame's capture and the
// engine's own update and draw that the wrappers call. The capturing renderer and the two
// wrappers share one of these, since the engine class itself has no room for them.
struct WebDomOverlay {
    explicit WebDomOverlay(std::shared_ptr<PageGlobals> page) : bridge(std::move(page)) {}

    BrowserOverlayBridge bridge;
    OverlayCapture _zunto_overlay_capture;
    // The page has been handed the payload of the picture on screen, so a frame that draws
    // nothing has nothing to hand over either.
    bool payload_handed_over = false;
    std::function<void()> engine_update;
    std::function<void()> engine_draw;
};

}  // namespace salim
