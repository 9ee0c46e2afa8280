// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <string>

#include "tests/frame_audit/frame_audit.h"
#include "web_overlay/web_dom_overlay.h"

namespace salim::testing {

// The frame audit of a game with the browser overlay: besides the pixels, the payload that the
// page holds must be the one a fresh capture of the state gives. For targets that link the
// overlay.
inline std::unique_ptr<FrameAudit> make_web_frame_audit(ChoiceGame& game) {
    return std::make_unique<FrameAudit>(
        game,
        [&game] {
            const OverlayCapture* capture = overlay_capture(game);
            return capture != nullptr ? encode_json(_build_payload(game, *capture)) : std::string();
        },
        [&game] {
            if (WebDomOverlay* overlay = web_dom_overlay(game)) {
                overlay->_zunto_overlay_capture = OverlayCapture{};
            }
        });
}

}  // namespace salim::testing
