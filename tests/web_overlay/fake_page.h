// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "web_overlay/page_bridge.h"

namespace salim::testing {

// A page bridge object that queues actions, records every call and fails on request the way a
// missing or throwing JavaScript method would.
class FakeGameUi : public GameUiObject {
  public:
    void focusCanvas() override {
        ++focus_calls;
        if (fail_focus) {
            throw std::runtime_error("focusCanvas failed");
        }
    }

    PageValue consumeAction() override {
        ++consume_calls;
        if (fail_consume) {
            throw std::runtime_error("consumeAction failed");
        }
        if (actions.empty()) {
            return JsUndefined{};
        }
        PageValue next = actions.front();
        actions.pop_front();
        return next;
    }

    // Every attempt is recorded, the failed ones too, so tests can count what was offered.
    void setState(const std::string& text) override {
        states.push_back(text);
        if (fail_set_state) {
            throw std::runtime_error("setState failed");
        }
    }

    void fail_everything() {
        fail_focus = true;
        fail_consume = true;
        fail_set_state = true;
    }

    std::deque<PageValue> actions;
    std::vector<std::string> states;
    int focus_calls = 0;
    int consume_calls = 0;
    bool fail_focus = false;
    bool fail_consume = false;
    bool fail_set_state = false;
};

// The page's globals: the bridge object can be removed, replaced, or its lookup made to fail.
class FakePage : public PageGlobals {
  public:
    std::shared_ptr<GameUiObject> game_ui() override {
        ++lookups;
        if (lookup_fails) {
            throw std::runtime_error("lookup failed");
        }
        return ui;
    }

    std::shared_ptr<FakeGameUi> ui = std::make_shared<FakeGameUi>();
    bool lookup_fails = false;
    int lookups = 0;
};

}  // namespace salim::testing
