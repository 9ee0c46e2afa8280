// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <string>
#include <vector>

#include "tests/web_overlay/overlay_harness.h"

namespace salim::testing {
namespace {

using Json = nlohmann::ordered_json;

const std::vector<std::string> PAYLOAD_KEYS{
    "menuVisible",     "hudVisible",    "modalVisible",  "blockPointer",  "leftLines",
    "rightLines",      "centerLine",    "contentBlocks", "toastText",     "modalKicker",
    "modalTitle",      "modalBody",     "modalLines",    "primaryAction", "primaryLabel",
    "secondaryAction", "secondaryLabel"};

std::vector<std::string> keys_of(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

// The dialogs as the page must show them.
const OverlayModal GUIDE_DIALOG{
    "GUIDE", "게임 안내", "메인으로 돌아가기 버튼이나 Esc 키로 빠져나올 수 있습니다.",
    {},      "menu",      "메인으로",
    "",      ""};

OverlayModal level_complete_dialog(std::vector<std::string> lines) {
    return {"ROUND CLEAR",
            "단계를 마쳤습니다",
            "다음 단계 버튼이나 스페이스바로 계속 진행할 수 있습니다.",
            std::move(lines),
            "next",
            "다음 단계",
            "menu",
            "메인으로"};
}

OverlayModal game_complete_dialog(std::vector<std::string> lines) {
    return {"COMPLETE",
            "모든 단계를 마쳤습니다",
            "메인으로 돌아가면 다시 처음부터 시작할 수 있습니다.",
            std::move(lines),
            "menu",
            "메인으로",
            "",
            ""};
}

// One field of a payload, or null with a failure when the payload lacks it: a field that is
// renamed or dropped must fail the test, not stop the test program.
Json field(const Json& payload, const char* name) {
    const auto found = payload.find(name);
    if (found == payload.end()) {
        ADD_FAILURE() << "the payload has no field " << name;
        return Json();
    }
    return *found;
}

// Checks a payload of a dialog screen: flags, empty play-screen fields and the dialog's fields.
void expect_dialog_payload(const Json& payload, const OverlayModal& dialog) {
    EXPECT_EQ(keys_of(payload), PAYLOAD_KEYS);
    EXPECT_EQ(field(payload, "menuVisible"), false);
    EXPECT_EQ(field(payload, "hudVisible"), false);
    EXPECT_EQ(field(payload, "modalVisible"), true);
    EXPECT_EQ(field(payload, "blockPointer"), true);
    EXPECT_EQ(field(payload, "leftLines"), Json::array());
    EXPECT_EQ(field(payload, "rightLines"), Json::array());
    EXPECT_EQ(field(payload, "centerLine"), "");
    EXPECT_EQ(field(payload, "contentBlocks"), Json::array());
    EXPECT_EQ(field(payload, "toastText"), "");
    EXPECT_EQ(field(payload, "modalKicker"), dialog.modalKicker);
    EXPECT_EQ(field(payload, "modalTitle"), dialog.modalTitle);
    EXPECT_EQ(field(payload, "modalBody"), dialog.modalBody);
    EXPECT_EQ(field(payload, "modalLines"), Json(dialog.modalLines));
    EXPECT_EQ(field(payload, "primaryAction"), dialog.primaryAction);
    EXPECT_EQ(field(payload, "primaryLabel"), dialog.primaryLabel);
    EXPECT_EQ(field(payload, "secondaryAction"), dialog.secondaryAction);
    EXPECT_EQ(field(payload, "secondaryLabel"), dialog.secondaryLabel);
}

bool is_printable_ascii(const std::string& text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E) {
            return false;
        }
    }
    return true;
}

using Payload = OverlayHarness;

TEST_F(Payload, TheTitleScreenHandsOverExactlyTheFixedText) {
    frame();
    ASSERT_EQ(ui().states.size(), 1U);
    EXPECT_EQ(ui().states.front(), MENU_PAYLOAD);
    EXPECT_EQ(ui().states.front().size(), 336U);
}

TEST_F(Payload, ThePlayScreenSendsItsTopBarAndTextBlocks) {
    start_from_page();
    const Json payload = last_payload();
    EXPECT_EQ(keys_of(payload), PAYLOAD_KEYS);
    EXPECT_EQ(payload["menuVisible"], false);
    EXPECT_EQ(payload["hudVisible"], true);
    EXPECT_EQ(payload["modalVisible"], false);
    EXPECT_EQ(payload["blockPointer"], false);
    EXPECT_EQ(payload["leftLines"], Json({"단계 1", "문항 1 / 4"}));
    EXPECT_EQ(payload["centerLine"], "알맞은 것을 골라 주세요.");
    EXPECT_EQ(payload["rightLines"], Json({"점수 0"}));
    EXPECT_EQ(payload["toastText"], "");
    EXPECT_EQ(payload["modalKicker"], "");
    EXPECT_EQ(payload["modalLines"], Json::array());
    EXPECT_EQ(payload["primaryAction"], "");

    const Trial& trial = *game->level_manager.get_current_trial();
    const Json& blocks = payload["contentBlocks"];
    ASSERT_EQ(blocks.size(), 5U);
    const std::vector<std::string> block_keys{"x",        "y",        "w",          "h",
                                              "text",     "fontSize", "fontWeight", "color",
                                              "paddingX", "paddingY", "lineHeight"};
    for (const Json& block : blocks) {
        EXPECT_EQ(keys_of(block), block_keys);
        EXPECT_EQ(block["fontWeight"], 800);
        EXPECT_EQ(block["color"], "#30323e");
    }
    const Rect& text_area = game->prompt_rect;
    EXPECT_EQ(blocks[0]["text"], trial.prompt);
    EXPECT_EQ(Json({blocks[0]["x"], blocks[0]["y"], blocks[0]["w"], blocks[0]["h"]}),
              Json({text_area.x, text_area.y, text_area.w, text_area.h}));
    EXPECT_EQ(blocks[0]["paddingX"], 16);
    EXPECT_EQ(blocks[0]["paddingY"], 10);
    EXPECT_EQ(blocks[0]["lineHeight"], 1.25);
    for (std::size_t i = 0; i < 4; ++i) {
        const Json& block = blocks[i + 1];
        const Rect& button = game->option_rects[i];
        EXPECT_EQ(block["text"], trial.options[i]);
        EXPECT_EQ(Json({block["x"], block["y"], block["w"], block["h"]}),
                  Json({button.x, button.y, button.w, button.h}));
        EXPECT_EQ(block["fontSize"], FONT_SIZE_MEDIUM);
        EXPECT_EQ(block["paddingX"], 14);
        EXPECT_EQ(block["paddingY"], 8);
        EXPECT_EQ(block["lineHeight"], 1.15);
    }

    // The text itself is plain ASCII, its line breaks escaped and its fractions short.
    const std::string& text = ui().states.back();
    EXPECT_TRUE(is_printable_ascii(text));
    EXPECT_NE(text.find(R"(\n)"), std::string::npos);
    EXPECT_NE(text.find(R"("lineHeight": 1.25})"), std::string::npos);
    EXPECT_NE(text.find(R"("lineHeight": 1.15})"), std::string::npos);
}

TEST_F(Payload, AnAnswerShowsItsFeedbackTextWithTheNewScore) {
    const struct {
        bool right;
        const char* toast;
        const char* score;
    } cases[] = {
        {true, "맞았습니다.", "점수 1"},
        {false, "살림셈표를 한 번 더 살펴보세요.", "점수 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        if (game->state != GameState::MENU) {
            key(SDLK_ESCAPE);
            frame();
        }
        start_from_page();
        focus_option(c.right ? correct_index() : (correct_index() + 1) % 4);
        key(SDLK_SPACE);
        frame();
        ASSERT_EQ(game->state, GameState::FEEDBACK);
        const Json payload = last_payload();
        EXPECT_EQ(payload["hudVisible"], true);
        EXPECT_EQ(payload["toastText"], c.toast);
        EXPECT_EQ(payload["rightLines"], Json({c.score}));
        EXPECT_EQ(payload["leftLines"][1], "문항 1 / 4");
        EXPECT_EQ(payload["contentBlocks"].size(), 5U);
        // Let the message run out before the next case.
        while (game->feedback_timer > 0) {
            frame();
        }
    }
}

TEST_F(Payload, TheLevelCompleteScreenIsADialogWithTheLevelScore) {
    start_from_page();
    play_level_right();
    ASSERT_EQ(game->state, GameState::LEVEL_COMPLETE);
    expect_dialog_payload(last_payload(), level_complete_dialog({"이번 단계 점수 4 / 4"}));
}

TEST_F(Payload, TheGameCompleteScreenIsADialogWithTheTotalScore) {
    reach_game_complete();
    expect_dialog_payload(last_payload(), game_complete_dialog({"전체 점수 4 / 4"}));
}

TEST_F(Payload, TheGuideIsADialogWithoutLines) {
    key(SDLK_i);
    frame();
    ASSERT_EQ(game->state, GameState::LICENSE);
    expect_dialog_payload(last_payload(), GUIDE_DIALOG);
}

TEST_F(Payload, WithoutACapturedDialogTheStateSuppliesItsOwnWithoutLines) {
    const struct {
        GameState state;
        std::optional<OverlayModal> dialog;
    } cases[] = {
        {GameState::LEVEL_COMPLETE, level_complete_dialog({})},
        {GameState::GAME_COMPLETE, game_complete_dialog({})},
        {GameState::LICENSE, GUIDE_DIALOG},
        {GameState::MENU, std::nullopt},
        {GameState::PLAYING, std::nullopt},
        {GameState::FEEDBACK, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(state_value(c.state));
        game->state = c.state;
        const Json payload = Json::parse(encode_json(_build_payload(*game, OverlayCapture{})));
        if (c.dialog) {
            expect_dialog_payload(payload, *c.dialog);
        } else {
            EXPECT_EQ(field(payload, "modalVisible"), false);
            EXPECT_EQ(field(payload, "blockPointer"), c.state == GameState::MENU);
            EXPECT_EQ(field(payload, "modalTitle"), "");
        }
    }
}

TEST_F(Payload, PlayScreenPartsReachThePageOnlyInActiveStates) {
    start_from_page();
    OverlayCapture drawn;
    drawn.hud = OverlayHud{{"left"}, "centre", {"right"}};
    drawn.toast = "toast";
    const struct {
        GameState state;
        bool active;
    } cases[] = {
        {GameState::PLAYING, true},        {GameState::FEEDBACK, true},
        {GameState::MENU, false},          {GameState::LEVEL_COMPLETE, false},
        {GameState::GAME_COMPLETE, false}, {GameState::LICENSE, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(state_value(c.state));
        game->state = c.state;
        const Json payload = Json::parse(encode_json(_build_payload(*game, drawn)));
        EXPECT_EQ(payload["hudVisible"], c.active);
        EXPECT_EQ(payload["contentBlocks"].size(), c.active ? 5U : 0U);
        EXPECT_EQ(payload["toastText"], c.active ? "toast" : "");
        // The top bar is passed on as drawn, whatever the state.
        EXPECT_EQ(payload["centerLine"], "centre");
        EXPECT_EQ(payload["leftLines"], Json({"left"}));
    }
}

TEST_F(Payload, ATopBarWithoutCentreOrRightLinesGivesEmptyFields) {
    start_from_page();
    game->ui_renderer->draw_top_bar({"단계 1"}, std::nullopt, std::nullopt);
    const Json payload = built_payload();
    EXPECT_EQ(payload["leftLines"], Json({"단계 1"}));
    EXPECT_EQ(payload["centerLine"], "");
    EXPECT_EQ(payload["rightLines"], Json::array());
}

TEST_F(Payload, TheFeedbackColourNeverReachesThePage) {
    start_from_page();
    game->ui_renderer->draw_feedback("맞았습니다.", COLORS.SUCCESS);
    const OverlayCapture success = capture();
    game->ui_renderer->draw_feedback("맞았습니다.", COLORS.ERROR);
    EXPECT_EQ(capture(), success);
    EXPECT_EQ(built_payload()["toastText"], "맞았습니다.");
}

}  // namespace
}  // namespace salim::testing
