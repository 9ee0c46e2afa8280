// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web_overlay/web_dom_overlay.h"

#include <utility>

namespace salim {

ChoiceGame& apply_web_dom_overlay(ChoiceGame& game, std::shared_ptr<PageGlobals> page) {
    if (!game.web_platform || web_dom_overlay(game) != nullptr) {
        return game;
    }
    auto overlay = std::make_shared<WebDomOverlay>(std::move(page));
    overlay->_zunto_overlay_capture = OverlayCapture{};
    game.ui_renderer =
        std::make_unique<CapturingRenderer>(game.screen, game.language_manager, overlay);

    overlay->engine_update = std::move(game.frame_update);
    overlay->engine_draw = std::move(game.frame_draw);
    // The wrappers hold the overlay and the game by reference: both live as long as the game,
    // which owns the wrappers.
    game.frame_update = [&game, state = overlay] { wrapped_update(game, *state); };
    game.frame_draw = [&game, state = overlay] { wrapped_draw(game, *state); };
    return game;
}

WebDomOverlay* web_dom_overlay(const ChoiceGame& game) {
    const auto* renderer = dynamic_cast<const CapturingRenderer*>(game.ui_renderer.get());
    return renderer != nullptr ? renderer->overlay().get() : nullptr;
}

const OverlayCapture* overlay_capture(const ChoiceGame& game) {
    const WebDomOverlay* overlay = web_dom_overlay(game);
    return overlay != nullptr ? &overlay->_zunto_overlay_capture : nullptr;
}

void wrapped_update(ChoiceGame& game, WebDomOverlay& overlay) {
    // The frame's own events have already run, so a page action meets the state they left.
    _handle_action(game, overlay.bridge.consume_action(), overlay.bridge);
    if (overlay.engine_update) {
        overlay.engine_update();
    }
}

void wrapped_draw(ChoiceGame& game, WebDomOverlay& overlay) {
    // A frame whose picture is already shown is not drawn, and then the last drawn frame's
    // capture and text blocks still describe the screen; they are put back for the payload.
    OverlayCapture drawn_capture = std::move(overlay._zunto_overlay_capture);
    std::vector<ContentBlock> drawn_blocks = std::move(game._web_content_blocks);
    overlay._zunto_overlay_capture = OverlayCapture{};
    try {
        game._reset_web_content_blocks();
    } catch (...) {
        // The engine's draw empties the list again; a failure here changes nothing for the page.
    }
    if (overlay.engine_draw) {
        overlay.engine_draw();
    }
    if (game.last_frame_change.kind == FrameChange::Kind::NONE) {
        overlay._zunto_overlay_capture = std::move(drawn_capture);
        game._web_content_blocks = std::move(drawn_blocks);
        if (overlay.payload_handed_over) {
            return;
        }
    }
    overlay.payload_handed_over =
        overlay.bridge.sync(_build_payload(game, overlay._zunto_overlay_capture));
}

}  // namespace salim
