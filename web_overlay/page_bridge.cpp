// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web_overlay/page_bridge.h"

#include <utility>

namespace salim {

#ifndef __EMSCRIPTEN__
namespace {

// Outside the browser there is no page, so there is never a bridge object to call.
class NoPage : public PageGlobals {
  public:
    std::shared_ptr<GameUiObject> game_ui() override { return nullptr; }
};

}  // namespace

std::shared_ptr<PageGlobals> default_page_globals() {
    return std::make_shared<NoPage>();
}
#endif

namespace {

struct TextOf {
    std::string operator()(JsUndefined) const { return "undefined"; }
    std::string operator()(JsNull) const { return "null"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(const JsOther& other) const { return other.text; }

    // The shortest round-trip form, which is what String() gives for every number that an
    // action could plausibly be; none of them is an action text anyway.
    std::string operator()(double number) const { return shortest_double_text(number); }
};

bool means_no_action(const PageValue& value) {
    if (std::holds_alternative<JsUndefined>(value) || std::holds_alternative<JsNull>(value)) {
        return true;
    }
    if (const bool* b = std::get_if<bool>(&value)) {
        return !*b;
    }
    if (const std::string* s = std::get_if<std::string>(&value)) {
        return s->empty();
    }
    return false;
}

}  // namespace

std::string page_value_text(const PageValue& value) {
    return std::visit(TextOf{}, value);
}

BrowserOverlayBridge::BrowserOverlayBridge(std::shared_ptr<PageGlobals> page)
    : page_(std::move(page)) {}

std::shared_ptr<GameUiObject> BrowserOverlayBridge::_bridge() const {
    if (!page_) {
        return nullptr;
    }
    try {
        return page_->game_ui();
    } catch (...) {
        // A lookup that fails is the same as a page without a bridge object.
        return nullptr;
    }
}

void BrowserOverlayBridge::focus() {
    const auto ui = _bridge();
    if (!ui) {
        return;
    }
    try {
        ui->focusCanvas();
    } catch (...) {
        // The canvas simply keeps whatever focus it had.
    }
}

std::optional<std::string> BrowserOverlayBridge::consume_action() {
    const auto ui = _bridge();
    if (!ui) {
        return std::nullopt;
    }
    try {
        PageValue value = ui->consumeAction();
        if (means_no_action(value)) {
            return std::nullopt;
        }
        return page_value_text(value);
    } catch (...) {
        return std::nullopt;
    }
}

bool BrowserOverlayBridge::sync(const JsonValue& payload) {
    const auto ui = _bridge();
    if (!ui) {
        // Without a page nothing is encoded, so the first page to turn up gets the payload.
        return false;
    }
    std::string text = encode_json(payload);
    if (_cache && *_cache == text) {
        return true;
    }
    // The text counts as handed over before the call, so a failing page is not offered the
    // same text again in every frame.
    _cache = std::move(text);
    try {
        ui->setState(*_cache);
    } catch (...) {
    }
    return true;
}

}  // namespace salim
