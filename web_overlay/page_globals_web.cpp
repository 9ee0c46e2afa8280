// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The host page as the browser build reaches it: `window.__zuntoGameUi`, called through small
// JavaScript functions. Each of them catches every JavaScript failure itself and reports it as
// a status, because the browser build does not catch C++ exceptions; to the game a missing
// object, a missing method and a throwing method all mean that the call had no effect.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "web_overlay/page_bridge.h"

// Newer tool-chains include the string helpers only for code that names them as dependencies;
// older ones always include them and have no way to name them.
#ifdef EM_JS_DEPS
EM_JS_DEPS(salim_page_bridge, "$UTF8ToString,$stringToUTF8,$lengthBytesUTF8");
#endif

// Memory for a text that the page hands to the game; the game frees it with std::free. Kept
// alive and exported here so that the page code does not depend on the link exporting malloc.
extern "C" EMSCRIPTEN_KEEPALIVE void* salim_page_text_alloc(int size) {
    return size > 0 ? std::malloc(static_cast<std::size_t>(size)) : nullptr;
}

// The formatter knows no JavaScript and would split its === operators.
// clang-format off
// 1 when the page has a bridge object (any value but undefined or null), else 0.
EM_JS(int, salim_page_has_game_ui, (), {
    try {
        if (typeof window === "undefined") {
            return 0;
        }
        var ui = window["__zuntoGameUi"];
        return (ui === undefined || ui === null) ? 0 : 1;
    } catch (e) {
        return 0;
    }
});

// 1 when focusCanvas() ran to its end, 0 when it was missing or failed.
EM_JS(int, salim_page_focus_canvas, (), {
    try {
        window["__zuntoGameUi"]["focusCanvas"]();
        return 1;
    } catch (e) {
        return 0;
    }
});

// The action text as a malloc'ed UTF-8 string, or 0 for no action. undefined, null, the empty
// text and false mean no action; any other value is passed on as String(value). An action that
// the sleeping loop's watch has already taken from the page (web_main.cpp) comes first.
EM_JS(char*, salim_page_consume_action, (), {
    try {
        var value = Module["salimHeldAction"];
        Module["salimHeldAction"] = undefined;
        if (value === undefined) {
            value = window["__zuntoGameUi"]["consumeAction"]();
        }
        if (value === undefined || value === null || value === "" || value === false) {
            return 0;
        }
        var text = String(value);
        var size = lengthBytesUTF8(text) + 1;
        var ptr = _salim_page_text_alloc(size);
        if (!ptr) {
            return 0;
        }
        stringToUTF8(text, ptr, size);
        return ptr;
    } catch (e) {
        return 0;
    }
});

// 1 when setState(text) ran to its end, 0 when it was missing or failed.
EM_JS(int, salim_page_set_state, (const char* text), {
    try {
        window["__zuntoGameUi"]["setState"](UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});

// clang-format on

namespace salim {

namespace {

// The page's bridge object. The JavaScript side looks `window.__zuntoGameUi` up again in every
// call; the page's script cannot run between the lookup and the call, so it is the same object.
class WebGameUi : public GameUiObject {
  public:
    void focusCanvas() override { static_cast<void>(salim_page_focus_canvas()); }

    PageValue consumeAction() override {
        // The script has already turned every "no action" value into a null pointer.
        std::unique_ptr<char, decltype(&std::free)> text(salim_page_consume_action(), &std::free);
        if (!text) {
            return JsUndefined{};
        }
        return std::string(text.get());
    }

    void setState(const std::string& text) override {
        static_cast<void>(salim_page_set_state(text.c_str()));
    }
};

class WebPage : public PageGlobals {
  public:
    std::shared_ptr<GameUiObject> game_ui() override {
        if (salim_page_has_game_ui() == 0) {
            return nullptr;
        }
        return ui_;
    }

  private:
    std::shared_ptr<GameUiObject> ui_ = std::make_shared<WebGameUi>();
};

}  // namespace

std::shared_ptr<PageGlobals> default_page_globals() {
    return std::make_shared<WebPage>();
}

}  // namespace salim

#endif  // __EMSCRIPTEN__
