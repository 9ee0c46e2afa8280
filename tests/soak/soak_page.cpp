// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/soak/soak_page.h"

#include <array>
#include <string_view>

#include "engine/game.h"

namespace salim::soak {

PageValue SoakGameUi::consumeAction() {
    if (!pending) {
        return JsUndefined{};
    }
    std::string action = std::move(*pending);
    pending.reset();
    return action;
}

PageActionHook random_page_actions(std::shared_ptr<SoakPage> page) {
    return [page](Game& game, std::mt19937_64& rng) -> std::optional<std::string> {
        // A question is answered on the page's buttons now and then, as a touch-screen player
        // does, early and late after it is shown.
        if (game.state == GameState::PLAYING &&
            std::uniform_int_distribution<int>(0, 11)(rng) == 0) {
            const int option = std::uniform_int_distribution<int>(0, OPTION_COUNT - 1)(rng);
            std::string answer = "answer:" + std::to_string(option);
            page->ui->pending = answer;
            return answer;
        }
        static constexpr std::array<std::string_view, 23> ACTIONS{
            "start",     "next",      "menu",      "start",    "next",     "menu",
            "",          "START",     "Next",      "menu ",    "stop",     "undefined",
            "false",     "다음 단계", "answer:0",  "answer:1", "answer:2", "answer:3",
            "answer:-1", "answer:4",  "answer:01", "answer:x", "answer:"};
        if (std::uniform_int_distribution<int>(0, 3)(rng) != 0) {
            return std::nullopt;
        }
        const std::string action(
            ACTIONS[std::uniform_int_distribution<std::size_t>(0, ACTIONS.size() - 1)(rng)]);
        page->ui->pending = action;
        return action;
    };
}

}  // namespace salim::soak
