// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web_overlay/page_bridge.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "tests/web_overlay/fake_page.h"

namespace salim::testing {
namespace {

TEST(PageBridge, ConsumeActionPassesOnlyRealValuesAsText) {
    const struct {
        PageValue value;
        std::optional<std::string> expected;
    } cases[] = {
        {JsUndefined{}, std::nullopt},
        {JsNull{}, std::nullopt},
        {std::string(), std::nullopt},
        {false, std::nullopt},
        {std::string("start"), "start"},
        {std::string("next"), "next"},
        {std::string("menu"), "menu"},
        {std::string("단계"), "단계"},
        {true, "true"},
        {0.0, "0"},
        {2.5, "2.5"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {JsOther{"[object Object]"}, "[object Object]"},
    };
    for (const auto& c : cases) {
        auto page = std::make_shared<FakePage>();
        page->ui->actions.push_back(c.value);
        BrowserOverlayBridge bridge(page);
        EXPECT_EQ(bridge.consume_action(), c.expected) << page_value_text(c.value);
        EXPECT_EQ(page->ui->consume_calls, 1);
    }
}

TEST(PageBridge, EachCallTakesOneQueuedActionOnly) {
    auto page = std::make_shared<FakePage>();
    page->ui->actions = {std::string("menu"), std::string("start")};
    BrowserOverlayBridge bridge(page);
    EXPECT_EQ(bridge.consume_action(), "menu");
    EXPECT_EQ(bridge.consume_action(), "start");
    EXPECT_EQ(bridge.consume_action(), std::nullopt);
}

TEST(PageBridge, AMissingOrFailingPageMeansNoCallAndNoAction) {
    const struct {
        const char* name;
        bool remove_ui;
        bool lookup_fails;
        bool methods_fail;
    } cases[] = {
        {"no bridge object", true, false, false},
        {"failing lookup", false, true, false},
        {"failing methods", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = std::make_shared<FakePage>();
        const std::shared_ptr<FakeGameUi> ui = page->ui;
        ui->actions.push_back(std::string("start"));
        if (c.remove_ui) {
            page->ui = nullptr;
        }
        page->lookup_fails = c.lookup_fails;
        if (c.methods_fail) {
            ui->fail_everything();
        }
        BrowserOverlayBridge bridge(page);

        EXPECT_EQ(bridge._bridge() == nullptr, c.remove_ui || c.lookup_fails);
        EXPECT_NO_THROW(bridge.focus());
        EXPECT_EQ(bridge.consume_action(), std::nullopt);
        EXPECT_NO_THROW(bridge.sync(JsonValue(JsonValue::Object{{"a", 1}})));

        const bool reached = !c.remove_ui && !c.lookup_fails;
        EXPECT_EQ(ui->focus_calls, reached ? 1 : 0);
        EXPECT_EQ(ui->states.size(), reached ? 1U : 0U);
        // A page that was never reached has not been handed anything.
        EXPECT_EQ(bridge._cache.has_value(), reached);
    }
}

TEST(PageBridge, TheBridgeObjectIsLookedUpAfreshOnEveryCall) {
    auto page = std::make_shared<FakePage>();
    BrowserOverlayBridge bridge(page);
    bridge.focus();
    static_cast<void>(bridge.consume_action());
    bridge.sync(JsonValue(1));
    EXPECT_EQ(page->lookups, 3);

    const auto first = page->ui;
    page->ui = std::make_shared<FakeGameUi>();
    bridge.focus();
    EXPECT_EQ(first->focus_calls, 1);
    EXPECT_EQ(page->ui->focus_calls, 1);
}

TEST(PageBridge, SyncHandsOverWholeTextsOnlyWhenTheyChange) {
    auto page = std::make_shared<FakePage>();
    BrowserOverlayBridge bridge(page);
    const JsonValue first(JsonValue::Object{{"toastText", ""}});
    const JsonValue second(JsonValue::Object{{"toastText", "맞았습니다."}});

    bridge.sync(first);
    bridge.sync(first);
    bridge.sync(second);
    bridge.sync(second);
    bridge.sync(first);

    const std::vector<std::string> expected{R"({"toastText": ""})",
                                            R"({"toastText": "\ub9de\uc558\uc2b5\ub2c8\ub2e4."})",
                                            R"({"toastText": ""})"};
    EXPECT_EQ(page->ui->states, expected);
    EXPECT_EQ(bridge._cache, expected.back());
}

TEST(PageBridge, OutsideTheBrowserThereIsNeverABridgeObject) {
    BrowserOverlayBridge bridge;
    EXPECT_EQ(bridge._bridge(), nullptr);
    bridge.sync(JsonValue(true));
    EXPECT_EQ(bridge._cache, std::nullopt);
    EXPECT_EQ(bridge.consume_action(), std::nullopt);
}

}  // namespace
}  // namespace salim::testing
