// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "web_overlay/json_text.h"

namespace salim {

// The JavaScript values that the page's consumeAction() can give back, as far as the game
// tells them apart. JsOther stands for any other value (an object, say) with its String() text.
struct JsUndefined {
    friend bool operator==(JsUndefined, JsUndefined) = default;
};
struct JsNull {
    friend bool operator==(JsNull, JsNull) = default;
};
struct JsOther {
    std::string text;
    friend bool operator==(const JsOther&, const JsOther&) = default;
};
using PageValue = std::variant<JsUndefined, JsNull, bool, double, std::string, JsOther>;

// The page's bridge object, `window.__zuntoGameUi`. Every method may fail (a missing method, or
// one that throws); a failure surfaces here as an exception, which the caller swallows.
class GameUiObject {
  public:
    virtual ~GameUiObject() = default;

    // Gives the keyboard focus back to the game's canvas.
    virtual void focusCanvas() = 0;
    // The next action the page has queued, handed over once.
    virtual PageValue consumeAction() = 0;
    // Shows the screen that the JSON text describes.
    virtual void setState(const std::string& text) = 0;
};

// The page's global objects as the game reaches them. The lookup is made afresh on every call,
// since the page may add, replace or drop its objects between any two frames.
class PageGlobals {
  public:
    virtual ~PageGlobals() = default;

    // `window.__zuntoGameUi`, or null when the page has none. May throw when the lookup fails.
    virtual std::shared_ptr<GameUiObject> game_ui() = 0;
};

// The real page: in the browser build the `window` of the host page, and outside it a page
// that never has a bridge object.
std::shared_ptr<PageGlobals> default_page_globals();

// The text form of a JavaScript value, as String(value) would give it.
std::string page_value_text(const PageValue& value);

// Hands the screen description to the page, takes the page's button actions and gives the
// keyboard focus back to the canvas. No failure of the page reaches the game.
class BrowserOverlayBridge {
  public:
    explicit BrowserOverlayBridge(std::shared_ptr<PageGlobals> page = default_page_globals());

    // The page's bridge object, looked up afresh; null when absent or when the lookup fails.
    std::shared_ptr<GameUiObject> _bridge() const;

    // Asks the page to give the keyboard focus back to the canvas.
    void focus();

    // The next page action as text, or nothing: an absent value, the empty text, false, null
    // or a failing call all mean no action.
    std::optional<std::string> consume_action();

    // Hands the payload to the page when its text differs from the last one handed over.
    // True when the page has now been handed this text (now or before), false without a page.
    bool sync(const JsonValue& payload);

    // The last text given to setState, even when that call failed; never cleared.
    std::optional<std::string> _cache;

  private:
    std::shared_ptr<PageGlobals> page_;
};

}  // namespace salim
