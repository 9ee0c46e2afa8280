// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "tests/soak/page_actions.h"
#include "web_overlay/page_bridge.h"

namespace salim::soak {

// The page's bridge object as the soak plays it: it hands the game the one action the soak
// chose for the frame, once, and takes every state it is given without looking at it.
class SoakGameUi : public GameUiObject {
  public:
    void focusCanvas() override {}
    PageValue consumeAction() override;
    void setState(const std::string& /*text*/) override {}

    std::optional<std::string> pending;
};

// A page whose bridge object is always there.
class SoakPage : public PageGlobals {
  public:
    std::shared_ptr<GameUiObject> game_ui() override { return ui; }

    std::shared_ptr<SoakGameUi> ui = std::make_shared<SoakGameUi>();
};

// In about one frame in four, queues on the page a random action: one of the page's own
// ("start", "continue", "guide", "next", "menu", "answer:0" to "answer:3", "review",
// "review-next", "review-prev", "review-close") or junk that must change nothing (other words,
// other cases, blanks, texts of other values, answers out of range or badly written), and names
// it for the reference model. During play an answer is given more often besides, on the title
// its own actions and on the complete screens the review's.
PageActionHook random_page_actions(std::shared_ptr<SoakPage> page);

}  // namespace salim::soak
