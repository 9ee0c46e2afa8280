// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web_overlay/page_extras.h"

#include <utility>

#include "content/guide_page.h"
#include "content/language.h"
#include "content/review_texts.h"
#include "web_overlay/overlay_capture.h"

namespace salim {

namespace {

bool on_complete_screen(const ChoiceGame& game) {
    return game.state == GameState::LEVEL_COMPLETE || game.state == GameState::GAME_COMPLETE;
}

JsonValue review_json(const ChoiceGame& game) {
    const Mistake* shown = game.mistake_review.current();
    if (shown == nullptr || !on_complete_screen(game)) {
        return JsonValue(nullptr);
    }
    const ReviewView view =
        review_view(shown->trial, shown->chosen_index, shown->level, shown->question,
                    game.mistake_review.index() + 1, game.mistake_review.count());
    JsonValue::Array rows;
    for (const ReviewRow& row : view.rows) {
        rows.emplace_back(JsonValue::Object{{"name", row.name}, {"amount", row.amount}});
    }
    return JsonValue(JsonValue::Object{
        {"index", view.index},
        {"count", view.count},
        {"level", view.level},
        {"question", view.question},
        {"incomeName", view.income_name},
        {"income", view.income},
        {"rows", JsonValue(std::move(rows))},
        {"questionLine", view.question_line},
        {"chosen", view.chosen},
        {"correct", view.correct},
        {"worked", JsonValue::string_array(view.worked)},
    });
}

// The guide's text for the page's dialog while the guide shows, null otherwise.
JsonValue guide_json(const ChoiceGame& game) {
    if (game.state != GameState::LICENSE) {
        return JsonValue(nullptr);
    }
    const PageGuide guide = page_guide(LICENSE_TEXT);
    JsonValue::Array sections;
    for (const GuideSection& section : guide.sections) {
        sections.emplace_back(JsonValue::Object{
            {"heading", section.heading},
            {"items", JsonValue::string_array(section.items)},
            {"keyItems", JsonValue::string_array(section.key_items)},
            {"touchItems", JsonValue::string_array(section.touch_items)},
        });
    }
    return JsonValue(JsonValue::Object{
        {"title", guide.title},
        {"sections", JsonValue(std::move(sections))},
        {"notes", JsonValue::string_array(guide.notes)},
        {"researchLine", std::string(GUIDE_RESEARCH_LINE)},
        {"researchLabel", std::string(GUIDE_RESEARCH_LABEL)},
        {"researchPage", std::string(GUIDE_RESEARCH_PAGE)},
    });
}

}  // namespace

std::string touch_body(const ChoiceGame& game) {
    switch (game.state) {
        case GameState::LICENSE:
            return std::string(GUIDE_TOUCH_BODY);
        case GameState::LEVEL_COMPLETE:
        case GameState::GAME_COMPLETE:
            if (const Mistake* shown = game.mistake_review.current()) {
                return review_heading(shown->level, shown->question);
            }
            return game.state == GameState::LEVEL_COMPLETE ? std::string(LEVEL_COMPLETE_TOUCH_BODY)
                                                           : _capture_game_complete().modalBody;
        default:
            return {};
    }
}

JsonValue _build_extras(const ChoiceGame& game) {
    const std::optional<ChoiceGame::AnswerMarks> marks = game.shown_answer_marks();
    const int continue_level = game.state == GameState::MENU ? game.continue_from.value_or(0) : 0;
    std::string tertiary_action;
    std::string tertiary_label;
    if (on_complete_screen(game)) {
        if (game.mistake_review.is_open()) {
            if (game.mistake_review.index() > 0) {
                tertiary_action = "review-prev";
                tertiary_label = REVIEW_PREVIOUS;
            }
        } else if (!game.mistake_review
                        .mistakes(game.state == GameState::LEVEL_COMPLETE
                                      ? MistakeReview::Scope::LEVEL
                                      : MistakeReview::Scope::GAME)
                        .empty()) {
            tertiary_action = "review";
            tertiary_label = REVIEW_TITLE;
        }
    }
    return JsonValue(JsonValue::Object{
        {"correctOption", marks ? marks->correct : -1},
        {"chosenOption", marks ? marks->chosen : -1},
        {"continueLevel", continue_level},
        {"continueLabel", continue_level > 0 ? continue_label(continue_level) : std::string{}},
        {"modalBodyTouch", touch_body(game)},
        {"tertiaryAction", tertiary_action},
        {"tertiaryLabel", tertiary_label},
        {"review", review_json(game)},
        {"guide", guide_json(game)},
        {"feedbackAnswer",
         game.feedback_shown() ? game._feedback_extra().answer_line : std::string{}},
        {"nextQuestionLabel", game.waiting_for_next() ? std::string(REVIEW_NEXT) : std::string{}},
        {"weekLine", game.week_line},
        {"weeklyGoal", game.weekly_goal},
    });
}

std::optional<std::string> ExtrasReport::after_frame(const ChoiceGame& game) {
    if (told && game.last_frame_change.kind == FrameChange::Kind::NONE) {
        return std::nullopt;
    }
    std::string text = encode_json(_build_extras(game));
    if (told && *told == text) {
        return std::nullopt;
    }
    told = text;
    return text;
}

}  // namespace salim
