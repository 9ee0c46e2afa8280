// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's actions and extras for the review of wrong answers, the offer to go on, the guide
// by touch and the marks on the answers; the payload itself stays as it was.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "content/review_texts.h"
#include "tests/web_overlay/overlay_harness.h"
#include "web_overlay/focus_report.h"
#include "web_overlay/page_extras.h"

namespace salim::testing {
namespace {

using Json = nlohmann::ordered_json;

class PageExtras : public OverlayHarness {
  protected:
    Json extras() { return Json::parse(encode_json(_build_extras(*game))); }

    // Plays level 1 from the page with the questions in `wrong` (from 1) answered wrongly.
    void play_first_level(const std::vector<int>& wrong) {
        start_from_page();
        for (int q = 1; q <= TRIALS_PER_LEVEL; ++q) {
            ASSERT_EQ(game->state, GameState::PLAYING);
            answer_by_keyboard(std::find(wrong.begin(), wrong.end(), q) == wrong.end());
        }
        ASSERT_EQ(game->state, GameState::LEVEL_COMPLETE);
        frame();
    }

    void act(const char* action) {
        page_action(std::string(action));
        frame();
    }
};

TEST_F(PageExtras, TheExtrasHaveTheirKeysInEveryStateAndTheTitleOffersNothingAtFirst) {
    frame();
    const Json e = extras();
    const std::vector<std::string> keys{
        "correctOption",     "chosenOption",  "continueLevel", "continueLabel", "modalBodyTouch",
        "tertiaryAction",    "tertiaryLabel", "review",        "guide",         "feedbackAnswer",
        "nextQuestionLabel", "weekLine",      "weeklyGoal"};
    std::vector<std::string> seen;
    for (const auto& item : e.items()) {
        seen.push_back(item.key());
    }
    EXPECT_EQ(seen, keys);
    EXPECT_EQ(e["correctOption"], -1);
    EXPECT_EQ(e["continueLevel"], 0);
    EXPECT_EQ(e["continueLabel"], "");
    EXPECT_TRUE(e["review"].is_null());
    EXPECT_TRUE(e["guide"].is_null());
    // The title's payload is byte for byte what it was.
    EXPECT_EQ(ui().states.back(), MENU_PAYLOAD);
}

TEST_F(PageExtras, AWrongAnswerTellsThePageTheRightOptionAndTheChoice) {
    start_from_page();
    const int right = correct_index();
    const int chosen = (right + 1) % 4;
    page_action("answer:" + std::to_string(chosen));
    wait_ms(DOUBLE_CLICK_MS);
    frame();
    ASSERT_EQ(game->state, GameState::FEEDBACK);
    EXPECT_EQ(extras()["correctOption"], right);
    EXPECT_EQ(extras()["chosenOption"], chosen);
    const Trial& trial = *game->level_manager.get_current_trial();
    EXPECT_EQ(extras()["feedbackAnswer"], right_answer_line(trial));
    EXPECT_EQ(extras()["nextQuestionLabel"], "") << "not while the message has its time";
    // Five seconds on, the marks and the named answer are still there, and so is 다음 문제.
    for (int i = 0; i < 5 * FPS; ++i) {
        frame();
    }
    ASSERT_EQ(game->state, GameState::FEEDBACK);
    EXPECT_EQ(extras()["correctOption"], right);
    EXPECT_EQ(extras()["feedbackAnswer"], right_answer_line(trial));
    EXPECT_EQ(extras()["nextQuestionLabel"], "다음 문제");
    // The payload's message is the one it always was.
    EXPECT_EQ(last_payload()["toastText"], "살림셈표를 한 번 더 살펴보세요.");
    act("next-question");
    EXPECT_EQ(game->state, GameState::PLAYING);
    EXPECT_EQ(extras()["feedbackAnswer"], "");
    EXPECT_EQ(extras()["nextQuestionLabel"], "");
    EXPECT_EQ(extras()["correctOption"], -1);
    EXPECT_EQ(extras()["chosenOption"], -1);
}

TEST_F(PageExtras, ThePageSettingOfTheQuickPaceLetsAWrongAnswerGoOnByItself) {
    frame();
    act("quick-after-wrong:on");
    EXPECT_TRUE(game->quick_after_wrong);
    start_from_page();
    page_action("answer:" + std::to_string((correct_index() + 1) % 4));
    wait_ms(DOUBLE_CLICK_MS);
    frame();
    ASSERT_EQ(game->state, GameState::FEEDBACK);
    int frames = 0;
    while (game->state == GameState::FEEDBACK) {
        EXPECT_EQ(extras()["nextQuestionLabel"], "");
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, FPS - 1) << "the browser's second, as for a right answer";
    act("quick-after-wrong:off");
    EXPECT_FALSE(game->quick_after_wrong);
}

TEST_F(PageExtras, TheExtrasAreHandedOverOnlyWhenTheyChange) {
    frame();
    ExtrasReport report;
    ASSERT_TRUE(report.after_frame(*game).has_value());
    frame();
    EXPECT_FALSE(report.after_frame(*game).has_value());
    start_from_page();
    EXPECT_FALSE(report.after_frame(*game).has_value()) << "a question changes none of them";
    const int right = correct_index();
    focus_option((right + 1) % 4);
    key(SDLK_SPACE);
    frame();
    ASSERT_TRUE(game->shown_answer_marks().has_value());
    const std::optional<std::string> told = report.after_frame(*game);
    ASSERT_TRUE(told.has_value());
    EXPECT_NE(told->find("\"correctOption\": " + std::to_string(right)), std::string::npos);
}

TEST_F(PageExtras, TheLevelCompleteDialogOffersTheReviewAndTheReviewGoesByPageActions) {
    play_first_level({1, 3});
    EXPECT_EQ(extras()["tertiaryAction"], "review");
    EXPECT_EQ(extras()["tertiaryLabel"], "틀린 문제 다시 보기");
    EXPECT_EQ(extras()["modalBodyTouch"], "다음 단계 버튼을 누르면 계속 진행할 수 있습니다.");
    const int focus_before = ui().focus_calls;

    act("review");
    ASSERT_TRUE(game->mistake_review.is_open());
    EXPECT_EQ(ui().focus_calls, focus_before + 1);
    Json payload = last_payload();
    EXPECT_EQ(payload["modalVisible"], true);
    EXPECT_EQ(payload["modalKicker"], "REVIEW");
    EXPECT_EQ(payload["modalTitle"], "틀린 문제 다시 보기 1 / 2");
    EXPECT_EQ(payload["modalBody"], "1단계 1번 문제");
    EXPECT_EQ(payload["primaryAction"], "review-next");
    EXPECT_EQ(payload["secondaryAction"], "review-close");
    Json e = extras();
    ASSERT_TRUE(e["review"].is_object());
    EXPECT_EQ(e["review"]["index"], 1);
    EXPECT_EQ(e["review"]["count"], 2);
    EXPECT_EQ(e["review"]["question"], 1);
    EXPECT_EQ(e["tertiaryAction"], "");
    const Mistake& first = game->mistake_review.mistakes(MistakeReview::Scope::LEVEL).front();
    EXPECT_EQ(e["review"]["correct"], first.trial.answer);
    EXPECT_EQ(e["review"]["rows"].size(), first.trial.rows.size());

    // While the review is open, "next" and "menu" are not taken.
    act("next");
    act("menu");
    EXPECT_EQ(game->state, GameState::LEVEL_COMPLETE);
    EXPECT_TRUE(game->mistake_review.is_open());
    EXPECT_TRUE(game->session_active);

    act("review-next");
    EXPECT_EQ(extras()["review"]["question"], 3);
    EXPECT_EQ(extras()["tertiaryAction"], "review-prev");
    payload = last_payload();
    EXPECT_EQ(payload["primaryAction"], "review-close");
    EXPECT_EQ(payload["primaryLabel"], "돌아가기");
    EXPECT_EQ(payload["secondaryAction"], "");
    act("review-prev");
    EXPECT_EQ(extras()["review"]["question"], 1);
    act("review-close");
    EXPECT_FALSE(game->mistake_review.is_open());
    EXPECT_EQ(last_payload()["modalKicker"], "ROUND CLEAR");

    // Back on the dialog, "next" goes on as ever.
    act("next");
    EXPECT_EQ(game->state, GameState::PLAYING);
    EXPECT_EQ(game->level_manager.current_level, 1);
}

TEST_F(PageExtras, ReviewActionsOutsideTheirPlaceDoNothingAndAskForNoFocus) {
    play_first_level({});
    EXPECT_EQ(extras()["tertiaryAction"], "");
    const int focus_before = ui().focus_calls;
    for (const char* action : {"review", "review-next", "review-prev", "review-close"}) {
        act(action);
        EXPECT_FALSE(game->mistake_review.is_open()) << action;
    }
    EXPECT_EQ(ui().focus_calls, focus_before);
    EXPECT_EQ(game->state, GameState::LEVEL_COMPLETE);
}

TEST_F(PageExtras, GuideOpensTheGuideFromTheTitleOnly) {
    frame();
    act("guide");
    EXPECT_EQ(game->state, GameState::LICENSE);
    EXPECT_EQ(extras()["modalBodyTouch"], "메인으로 버튼을 누르면 빠져나올 수 있습니다.");
    EXPECT_EQ(last_payload()["modalKicker"], "GUIDE");
    // The guide's own text reaches the page in the extras, the payload carrying no lines.
    EXPECT_TRUE(last_payload()["modalLines"].empty());
    const Json guide = extras()["guide"];
    ASSERT_TRUE(guide.is_object());
    EXPECT_EQ(guide["title"], "살림셈표 안내");
    ASSERT_EQ(guide["sections"].size(), 2U);
    EXPECT_EQ(guide["sections"][0]["heading"], "연구 힌트");
    EXPECT_EQ(guide["sections"][1]["items"].back(), "시간 제한이 없습니다.");
    EXPECT_FALSE(guide["sections"][1]["touchItems"].empty());
    EXPECT_EQ(guide["notes"][0],
              "이 게임은 인지 훈련을 돕는 도구이며, 치매를 진단하거나 치료하지 않습니다.");
    EXPECT_EQ(guide["researchPage"], "research.html");
    act("menu");
    ASSERT_EQ(game->state, GameState::MENU);
    EXPECT_TRUE(extras()["guide"].is_null());
    start_from_page();
    act("guide");
    EXPECT_EQ(game->state, GameState::PLAYING);
}

TEST_F(PageExtras, ContinueStartsANewSessionAtTheOfferedLevel) {
    act("continue");
    EXPECT_EQ(game->state, GameState::MENU) << "nothing to go on with yet";
    EXPECT_FALSE(game->session_active);

    play_first_level({2});
    act("next");
    answer_by_keyboard(true);
    key(SDLK_ESCAPE);
    frame();
    ASSERT_EQ(game->state, GameState::MENU);
    EXPECT_EQ(extras()["continueLevel"], 2);
    EXPECT_EQ(extras()["continueLabel"], "2단계부터 이어 하기");
    ASSERT_EQ(log_rows().size(), 1U);

    act("continue");
    ASSERT_EQ(game->state, GameState::PLAYING);
    EXPECT_TRUE(game->session_active);
    EXPECT_EQ(last_payload()["leftLines"][0], "단계 2");
    EXPECT_EQ(extras()["continueLevel"], 0);
    EXPECT_EQ(game->total_trials, 0);
}

TEST_F(PageExtras, AHiddenFocusRingIsToldAsNoFocus) {
    start_from_page();
    FocusReport report;
    EXPECT_EQ(report.after_frame(*game), 0);
    game->keyboard_ring_hidden = true;
    EXPECT_EQ(report.after_frame(*game), -1);
    EXPECT_EQ(report.after_frame(*game), std::nullopt);
    game->keyboard_ring_hidden = false;
    EXPECT_EQ(report.after_frame(*game), 0);
}

}  // namespace
}  // namespace salim::testing
