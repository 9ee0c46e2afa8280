// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web_overlay/payload.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace salim {

namespace {

// The dialog the page shows: the one drawn in this frame, else the state's own (without lines).
std::optional<OverlayModal> chosen_modal(GameState state, const OverlayCapture& capture) {
    if (capture.modal) {
        return capture.modal;
    }
    switch (state) {
        case GameState::LICENSE:
            return _capture_license();
        case GameState::GAME_COMPLETE:
            return _capture_game_complete();
        case GameState::LEVEL_COMPLETE:
            return _capture_level_complete();
        default:
            return std::nullopt;
    }
}

JsonValue block_value_json(const BlockValue& value) {
    return std::visit([](const auto& v) { return JsonValue(v); }, value);
}

JsonValue content_blocks_json(const ChoiceGame& game) {
    JsonValue::Array blocks;
    try {
        for (const ContentBlock& block : game._build_web_content_blocks()) {
            blocks.push_back(content_block_json(block));
        }
    } catch (...) {
        // Blocks that cannot be collected leave the page without text blocks for one frame.
        blocks.clear();
    }
    return JsonValue(std::move(blocks));
}

}  // namespace

bool is_active_state(GameState state) {
    switch (state) {
        case GameState::MENU:
        case GameState::LEVEL_COMPLETE:
        case GameState::GAME_COMPLETE:
        case GameState::LICENSE:
            return false;
        case GameState::PLAYING:
        case GameState::FEEDBACK:
            return true;
    }
    return false;
}

JsonValue content_block_json(const ContentBlock& block) {
    JsonValue::Object fields;
    fields.reserve(block.fields.size());
    for (const auto& [key, value] : block.fields) {
        fields.emplace_back(key, block_value_json(value));
    }
    return JsonValue(std::move(fields));
}

JsonValue _build_payload(const ChoiceGame& game, const OverlayCapture& capture) {
    const GameState state = game.state;
    const bool active = is_active_state(state);
    const std::optional<OverlayModal> modal = chosen_modal(state, capture);
    const OverlayHud hud = capture.hud.value_or(OverlayHud{});
    const OverlayModal dialog = modal.value_or(OverlayModal{});

    return JsonValue(JsonValue::Object{
        {"menuVisible", state == GameState::MENU},
        {"hudVisible", active},
        {"modalVisible", modal.has_value()},
        {"blockPointer", state == GameState::MENU || modal.has_value()},
        {"leftLines", JsonValue::string_array(_safe_lines(hud.left_lines))},
        {"rightLines", JsonValue::string_array(_safe_lines(hud.right_lines))},
        {"centerLine", _safe_text(hud.center_line)},
        {"contentBlocks", active ? content_blocks_json(game) : JsonValue(JsonValue::Array{})},
        {"toastText", active ? _safe_text(capture.toast) : std::string{}},
        {"modalKicker", _safe_text(dialog.modalKicker)},
        {"modalTitle", _safe_text(dialog.modalTitle)},
        {"modalBody", _safe_text(dialog.modalBody)},
        {"modalLines", JsonValue::string_array(_safe_lines(dialog.modalLines))},
        {"primaryAction", _safe_text(dialog.primaryAction)},
        {"primaryLabel", _safe_text(dialog.primaryLabel)},
        {"secondaryAction", _safe_text(dialog.secondaryAction)},
        {"secondaryLabel", _safe_text(dialog.secondaryLabel)},
    });
}

}  // namespace salim
