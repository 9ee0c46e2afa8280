// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "tests/engine/game_harness.h"
#include "tests/frame_audit/web_frame_audit.h"
#include "tests/web_overlay/fake_page.h"
#include "web_overlay/web_dom_overlay.h"

namespace salim::testing {

// The title screen's payload, which the page must receive byte for byte.
inline constexpr std::string_view MENU_PAYLOAD =
    R"({"menuVisible": true, "hudVisible": false, "modalVisible": false, "blockPointer": true, )"
    R"("leftLines": [], "rightLines": [], "centerLine": "", "contentBlocks": [], "toastText": "", )"
    R"("modalKicker": "", "modalTitle": "", "modalBody": "", "modalLines": [], )"
    R"("primaryAction": "", "primaryLabel": "", "secondaryAction": "", "secondaryLabel": ""})";

// A real game in browser mode with the overlay installed against a fake page.
class OverlayHarness : public GameHarness {
  protected:
    void SetUp() override {
        GameHarness::SetUp();
        game->web_platform = true;
        apply_web_dom_overlay(*game, page);
        // The harness's recording renderer has just been replaced by the capturing one.
        renderer = nullptr;
        // A frame left undrawn must leave the page's payload as a fresh drawing would make it.
        audit = make_web_frame_audit(*game);
    }

    FakeGameUi& ui() { return *page->ui; }
    WebDomOverlay& overlay() { return *web_dom_overlay(*game); }
    const OverlayCapture& capture() { return *overlay_capture(*game); }

    void page_action(PageValue value) { ui().actions.push_back(std::move(value)); }

    // The last payload handed over, members in their order.
    nlohmann::ordered_json last_payload() {
        return nlohmann::ordered_json::parse(ui().states.back());
    }

    // The payload of the current state and capture, built without handing it over.
    nlohmann::ordered_json built_payload() {
        return nlohmann::ordered_json::parse(encode_json(_build_payload(*game, capture())));
    }

    // Starts a game from the page's menu and draws its first trial.
    void start_from_page() {
        page_action(std::string("start"));
        frame();
        ASSERT_EQ(game->state, GameState::PLAYING);
    }

    // Plays the current level with right answers up to its complete screen.
    void play_level_right() {
        for (int i = 0; i < TRIALS_PER_LEVEL; ++i) {
            ASSERT_EQ(game->state, GameState::PLAYING);
            answer_by_keyboard(true);
        }
    }

    // Reaches the game-complete screen by jumping to the last level and answering it right.
    void reach_game_complete() {
        start_from_page();
        game->start_level(TOTAL_LEVELS - 1);
        frame();
        play_level_right();
        ASSERT_EQ(game->state, GameState::GAME_COMPLETE);
        frame();
    }

    std::shared_ptr<FakePage> page = std::make_shared<FakePage>();
};

}  // namespace salim::testing
