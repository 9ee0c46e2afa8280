// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/soak/soak_page.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/game.h"

namespace salim::soak {

namespace {

// The page's own actions, the common ones twice.
constexpr std::array<std::string_view, 20> PAGE_ACTIONS{
    "start",    "next",     "menu",     "start",       "next",          "menu",         "continue",
    "guide",    "review",   "review",   "review-next", "review-prev",   "review-close", "answer:0",
    "answer:1", "answer:2", "answer:3", "review-next", "next-question", "next-question"};

// Texts the page never sends, which must change nothing.
constexpr std::array<std::string_view, 28> JUNK_ACTIONS{"",
                                                        "START",
                                                        "Next",
                                                        "menu ",
                                                        "stop",
                                                        "undefined",
                                                        "false",
                                                        "다음 단계",
                                                        "Continue",
                                                        "continue ",
                                                        "GUIDE",
                                                        "license",
                                                        "Review",
                                                        "review-",
                                                        "review:0",
                                                        "review-last",
                                                        "review-next ",
                                                        "review_close",
                                                        "answer:-1",
                                                        "answer:4",
                                                        "answer:01",
                                                        "answer:x",
                                                        "answer:",
                                                        " review-prev",
                                                        "다음 문제",
                                                        "next-question ",
                                                        "quick-after-wrong",
                                                        "quick-after-wrong:"};

// On a complete screen the page's review buttons, through the review and past it, with the
// screen's own buttons that the open review must drop.
constexpr std::array<std::string_view, 8> REVIEW_ACTIONS{
    "review",       "review-next", "review-next", "review-prev",
    "review-close", "next",        "menu",        "review"};

}  // namespace

PageValue SoakGameUi::consumeAction() {
    if (!pending) {
        return JsUndefined{};
    }
    std::string action = std::move(*pending);
    pending.reset();
    return action;
}

PageActionHook random_page_actions(std::shared_ptr<SoakPage> page) {
    return [page = std::move(page)](Game& game,
                                    std::mt19937_64& rng) -> std::optional<std::string> {
        // A question is answered on the page's buttons now and then, as a touch-screen player
        // does, early and late after it is shown.
        if (game.state == GameState::PLAYING &&
            std::uniform_int_distribution<int>(0, 11)(rng) == 0) {
            const int option = std::uniform_int_distribution<int>(0, OPTION_COUNT - 1)(rng);
            std::string answer = "answer:" + std::to_string(option);
            page->ui->pending = answer;
            return answer;
        }
        // On the title its buttons to go on and to the guide are pressed more often, whether
        // or not it offers to go on.
        if (game.state == GameState::MENU && std::uniform_int_distribution<int>(0, 5)(rng) == 0) {
            std::string action =
                std::uniform_int_distribution<int>(0, 3)(rng) == 0 ? "guide" : "continue";
            page->ui->pending = action;
            return action;
        }
        // A wrong answer's message that waits is gone on from with the page's 다음 문제.
        if (game.waiting_for_next() && std::uniform_int_distribution<int>(0, 5)(rng) == 0) {
            page->ui->pending = "next-question";
            return "next-question";
        }
        // On a complete screen the review's actions come more often.
        if ((game.state == GameState::LEVEL_COMPLETE || game.state == GameState::GAME_COMPLETE) &&
            std::uniform_int_distribution<int>(0, 5)(rng) == 0) {
            std::string action(REVIEW_ACTIONS[std::uniform_int_distribution<std::size_t>(
                0, REVIEW_ACTIONS.size() - 1)(rng)]);
            page->ui->pending = action;
            return action;
        }
        if (std::uniform_int_distribution<int>(0, 3)(rng) != 0) {
            return std::nullopt;
        }
        const std::size_t pick = std::uniform_int_distribution<std::size_t>(
            0, PAGE_ACTIONS.size() + JUNK_ACTIONS.size() - 1)(rng);
        const std::string action(pick < PAGE_ACTIONS.size()
                                     ? PAGE_ACTIONS[pick]
                                     : JUNK_ACTIONS[pick - PAGE_ACTIONS.size()]);
        page->ui->pending = action;
        return action;
    };
}

}  // namespace salim::soak
