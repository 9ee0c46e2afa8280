// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser build's entry and frame loop. It sits above both the engine and the page overlay,
// which know nothing of it. Its JavaScript half (web_main.js, placed at the start of salimsem.js)
// has already put the font file into the program's file system and loaded the saved session
// log before main() runs.
#include <emscripten.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/constants.h"
#include "content/speech_text.h"
#include "engine/banner.h"
#include "engine/frame_pacer.h"
#include "engine/game.h"
#include "engine/kept_logs.h"
#include "platform/display.h"
#include "platform/platform_utils.h"
#include "presentation/senior_helpers.h"
#include "session_log/csv_row.h"
#include "session_log/file_bytes.h"
#include "session_log/local_clock.h"
#include "session_log/log_file_append.h"
#include "session_log/provisional_row.h"
#include "session_log/reader/answer_log_reader.h"
#include "session_log/reader/log_text_file.h"
#include "session_log/reader/session_log_reader.h"
#include "session_log/reader/unended_sessions.h"
#include "web_overlay/focus_report.h"
#include "web_overlay/page_actions.h"
#include "web_overlay/page_extras.h"
#include "web_overlay/web_dom_overlay.h"

// Newer tool-chains include the string helpers only for code that names them as dependencies;
// older ones always include them and have no way to name them.
#ifdef EM_JS_DEPS
EM_JS_DEPS(salim_web_main, "$UTF8ToString");
#endif

// The formatter knows no JavaScript.
// clang-format off

// Hands the rows that the game has appended to its log to the page's log store (web_main.js):
// `provisional` for the row of a session that is still open, `at_once` when the page is going
// away, `instead_of_provisional` when they take the place of this tab's provisional row, which
// goes in the same save. Returns 1 when a row was taken.
EM_JS(int, salim_web_log_rows_written, (int provisional, int at_once, int instead_of_provisional), {
    if (typeof salimLogRowsWritten === "function") {
        return salimLogRowsWritten(provisional !== 0, at_once !== 0, instead_of_provisional !== 0);
    }
    return 0;
});

// Hands the answers that the game has appended to its answer log to the page's log store
// (web_main.js), at once when the page is going away. Returns 1 when rows were taken.
EM_JS(int, salim_web_answer_rows_written, (int at_once), {
    if (typeof salimAnswerRowsWritten === "function") {
        return salimAnswerRowsWritten(at_once !== 0);
    }
    return 0;
});

// Takes this tab's provisional row back out of the log and the store (web_main.js); 1 when
// there was one.
EM_JS(int, salim_web_take_back_log_row, (), {
    if (typeof salimTakeBackLogRow === "function") {
        return salimTakeBackLogRow();
    }
    return 0;
});

// Tells the page where the session log lies, for its download button.
EM_JS(void, salim_web_publish_log_path, (const char* path), {
    Module["salimLogPath"] = UTF8ToString(path);
});

// Tells the page that the game has read its logs, so that it may settle the sessions that an
// earlier visit left without their row (salim_web_settle_sessions).
EM_JS(void, salim_web_game_ready, (), {
    if (typeof salimSettleSessions === "function") {
        salimSettleSessions();
    }
});

// A closed tab or a page left for another must not lose the session that is being played.
// pagehide is the one event that every browser sends in all of these cases; `persisted` tells
// that the page may come back from the back/forward cache, with pageshow.
EM_JS(void, salim_web_watch_page_hide, (), {
    window.addEventListener("pagehide", function (event) {
        Module["_salim_web_page_hidden"](event.persisted ? 1 : 0);
    });
    window.addEventListener("pageshow", function (event) {
        if (event.persisted) {
            Module["_salim_web_page_restored"]();
        }
    });
});

// A hidden page runs no frames, as a display-refresh loop would not run them: the loop is
// paused while the page is hidden and resumed when it is shown again.
EM_JS(void, salim_web_watch_visibility, (), {
    document.addEventListener("visibilitychange", function () {
        Module["_salim_web_visibility_changed"](document.hidden ? 1 : 0);
    });
});

// A still screen runs no frames (WebLoop::sleep_if_still); any input to the page, a resize or a
// press of the page's own buttons (app.js calls Module.salimWake) wakes the loop again. The
// listeners capture, so they run before the game's own, which queue the event for the frame.
EM_JS(void, salim_web_watch_wake, (), {
    var wake = function () {
        Module["_salim_web_wake"]();
    };
    Module["salimWake"] = wake;
    ["keydown", "keyup", "pointerdown", "pointerup", "pointermove", "pointercancel", "mousedown",
     "mouseup", "mousemove", "wheel", "touchstart", "touchmove", "touchend", "touchcancel",
     "focusin", "focusout", "resize"].forEach(function (type) {
        window.addEventListener(type, wake, {"capture": true, "passive": true});
    });
});

// A host page that knows only its own interface queues its actions for consumeAction and never
// calls Module.salimWake, so while the loop sleeps (watching != 0) a timer looks into the queue a
// few times a second, far cheaper than running frames. An action it finds is kept for the game's
// next consumeAction (web_overlay/page_globals_web.cpp) and wakes the loop. A hidden page is not
// looked at: it runs no frames.
EM_JS(void, salim_web_watch_queue, (int watching), {
    clearInterval(Module["salimQueueTimer"]);
    Module["salimQueueTimer"] = watching ? setInterval(function () {
        if (document.hidden || Module["salimHeldAction"] !== undefined) {
            return;
        }
        var value;
        try {
            value = window["__zuntoGameUi"]["consumeAction"]();
        } catch (e) {
            return;
        }
        if (value !== undefined && value !== null && value !== "" && value !== false) {
            Module["salimHeldAction"] = value;
            Module["_salim_web_wake"]();
        }
    }, 150) : 0;
});

// Shows the game's keyboard focus on the page's own answer buttons (-1: none), when the page
// has a way to.
EM_JS(void, salim_web_show_focus, (int index), {
    try {
        var ui = window["__zuntoGameUi"];
        if (ui && typeof ui["showFocus"] === "function") {
            ui["showFocus"](index);
        }
    } catch (e) {
    }
});

// Hands the page what it is shown beyond the payload (web_overlay/page_extras.h), when it has a
// way to take it.
EM_JS(void, salim_web_set_extras, (const char* text), {
    try {
        var ui = window["__zuntoGameUi"];
        if (ui && typeof ui["setExtras"] === "function") {
            ui["setExtras"](UTF8ToString(text));
        }
    } catch (e) {
    }
});

// 1 on a device whose main pointer is a finger and that cannot hover: a phone or a tablet,
// which has no keyboard to move a focus ring with.
EM_JS(int, salim_web_touch_first, (), {
    try {
        return window.matchMedia && window.matchMedia("(hover: none) and (pointer: coarse)").matches ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// clang-format on

namespace salim {

namespace {

// Half a second of still frames: the loop goes on a little after the last input, so that what
// follows from it (the page's answer to a state, say) has settled.
constexpr int STILL_FRAMES_BEFORE_SLEEP = FPS / 2;

// Everything the loop keeps between two turns of the page's event loop. There is one game, and
// it must outlive run_web(), whose stack the browser unwinds once the loop is handed over.
struct WebLoop {
    std::unique_ptr<Game> game;
    // What the loop drives: the game as the overlay returned it, with its wrapped update and
    // draw. Null before the game exists and after the loop has ended.
    ChoiceGame* driven = nullptr;
    FramePacer pacer{FPS};
    std::string log_path;
    long long sessions_seen = 0;
    long long answers_seen = 0;
    // The row stored for the open session, kept current from its first answer on and when
    // the page is hidden or put into the back/forward cache.
    std::optional<ProvisionalRow> provisional_row;
    // What the page has been told of the game's keyboard focus, and of the rest beyond the
    // payload.
    FocusReport focus_report;
    ExtrasReport extras_report;
    // Frames in a row that took no input and changed nothing on the screen, and whether the loop
    // is paused for that reason.
    int still_frames = 0;
    bool asleep = false;

    // A screen that has stood still for a while, with nothing counting down, needs no frames
    // until something happens: a loop of timers that only finds nothing to do keeps the page's
    // main thread busy a few per cent of the time.
    void sleep_if_still(bool had_input) {
        const WebDomOverlay* overlay = game ? web_dom_overlay(*game) : nullptr;
        const bool still = !had_input && game && game->feedback_timer == 0 &&
                           game->last_frame_change.kind == FrameChange::Kind::NONE &&
                           (overlay == nullptr || overlay->payload_handed_over);
        still_frames = still ? still_frames + 1 : 0;
        if (still_frames >= STILL_FRAMES_BEFORE_SLEEP && !asleep) {
            asleep = true;
            emscripten_pause_main_loop();
            salim_web_watch_queue(1);
        }
    }

    void wake() {
        still_frames = 0;
        if (asleep && driven != nullptr) {
            asleep = false;
            salim_web_watch_queue(0);
            emscripten_resume_main_loop();
        }
    }

    // Hands a row that has been appended to the log to the page's store; at once when the page
    // is going away, since the browser then runs no more of the page's work.
    void save_log_if_grown(bool page_going_away = false) {
        // Answers first: the session that they belong to may end in the same frame.
        const bool answered = save_answers_if_grown(page_going_away);
        // A row is only ever written when a session finishes; looking at the file in every
        // frame would cost more than the whole of a still frame.
        const bool finished = game && game->session_logger.sessions_finished != sessions_seen;
        if (page_going_away || finished) {
            if (game) {
                sessions_seen = game->session_logger.sessions_finished;
            }
            // The provisional row is of the session that was open before this frame, which has
            // finished if any has: its final row takes its place.
            const bool replaces = finished && provisional_row.has_value();
            salim_web_log_rows_written(0, page_going_away ? 1 : 0, replaces ? 1 : 0);
            if (replaces) {
                provisional_row.reset();
            }
        }
        // Then the open session's row, which may be of a session begun in this very frame.
        if (answered && game && game->session_active) {
            keep_open_row(page_going_away);
        }
    }

    // The same for the answer log, which gains a row with every answer. True when it had.
    bool save_answers_if_grown(bool page_going_away) {
        if (!game || game->session_logger.answers_recorded == answers_seen) {
            return false;
        }
        answers_seen = game->session_logger.answers_recorded;
        salim_web_answer_rows_written(page_going_away ? 1 : 0);
        return true;
    }

    // The player is away from the page (hidden, or put into the back/forward cache) or back:
    // the time away is not counted in the answer's time.
    void player_away(bool away) {
        if (game) {
            game->_player_away(away);
        }
    }

    // Answers given in the open session.
    long long open_session_answers() const {
        const MetricTable& metrics = game->session_logger.metrics;
        return metrics.get("correct_actions").value_or(0) +
               metrics.get("wrong_actions").value_or(0);
    }

    // The open session's row, as "stopped" at this moment, stored provisionally in place of the
    // one stored before: from its first answer on, a session always has its row in the store,
    // so a tab that crashes, is thrown out or is reloaded in an engine that drops the work of a
    // page going away (WebKit) still leaves it. The game stays where it was; the final row
    // takes the provisional one's place, in the same save. Returns false when no row could be
    // stored.
    bool keep_open_row(bool at_once) {
        if (!game->session_active) {
            return false;
        }
        std::optional<ProvisionalRow> row = write_provisional_row(game->session_logger, "stopped");
        if (!row || salim_web_log_rows_written(1, at_once ? 1 : 0, provisional_row ? 1 : 0) == 0) {
            return false;
        }
        provisional_row = std::move(row);
        return true;
    }

    // A page that is hidden or put away may be thrown out without another word, so the open
    // session's row is stored now, even before its first answer; if the page comes back the
    // session goes on (page_back).
    void keep_open_session() {
        if (!game->session_active) {
            return;
        }
        if (!keep_open_row(true) && !provisional_row) {
            // Without a row in the store, the session ends here, once and for all.
            _go_menu(*game);
        }
    }

    // The page is back and the session goes on. A session with no answer yet keeps no row, as
    // before it was hidden.
    void page_back() {
        if (!provisional_row || !game->session_active || open_session_answers() > 0) {
            return;
        }
        provisional_row.reset();
        if (salim_web_take_back_log_row() == 0) {
            // The row could not be found to take back; written again, the session might be in
            // the log twice, so it ends here with the row it has.
            close_session_unwritten();
        }
    }

    // Closes the open session without writing its row, which the log holds already, and goes
    // back to the title screen.
    void close_session_unwritten() {
        game->session_active = false;
        game->session_logger.active = false;
        game->refresh_continue_point();
        _go_menu(*game);
    }

    // The way out of the loop, normal or by an error: the open session is finished as
    // "stopped" and the media layer shut down. The page and its last picture stay.
    void shut_down() {
        emscripten_cancel_main_loop();
        salim_web_watch_queue(0);
        if (game) {
            try {
                game->_finish_session("stopped");
            } catch (...) {
                // The shut-down goes on; the player is never shown an error.
            }
            save_log_if_grown();
        }
        driven = nullptr;
        game.reset();
        SDL_Quit();
    }
};

WebLoop& web_loop() {
    static WebLoop loop;
    return loop;
}

// One turn of the page's display refresh: one whole frame when one is due, nothing otherwise.
void web_frame(void* arg) {
    WebLoop& loop = *static_cast<WebLoop*>(arg);
    if (loop.driven == nullptr || !loop.pacer.due(emscripten_get_now())) {
        return;
    }
    bool running = true;
    const bool had_input = SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
    try {
        running = loop.driven->handle_events();
        loop.driven->frame_update();
        loop.driven->frame_draw();
    } catch (...) {
        loop.shut_down();
        throw;
    }
    loop.save_log_if_grown();
    if (const std::optional<int> focus = loop.focus_report.after_frame(*loop.driven)) {
        salim_web_show_focus(*focus);
    }
    if (const std::optional<std::string> extras = loop.extras_report.after_frame(*loop.driven)) {
        salim_web_set_extras(extras->c_str());
    }
    if (!running) {
        loop.shut_down();
        return;
    }
    loop.sleep_if_still(had_input);
}

// Creates the game, installs the page overlay on it and hands the frame loop to the page. Never
// returns while the game runs: the page's event loop owns the program from here on. When the
// game cannot be created, the media layer is shut down and the error continues out of here.
void run_web() {
    WebLoop& loop = web_loop();
    // SDL would otherwise take every key press of the whole page, and the page's own buttons
    // could no longer be worked with Space or Return. The stage holds the canvas and the page's
    // answer buttons, so that keys pressed on a focused answer button reach the game; the page
    // keeps the keys of its other buttons there to itself.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#stage");
    try {
        loop.game = std::make_unique<Game>();
        loop.driven = &apply_web_dom_overlay(*loop.game);
        loop.game->keyboard_ring_hidden = salim_web_touch_first() != 0;
    } catch (...) {
        loop.shut_down();
        throw;
    }
    loop.log_path = loop.game->session_logger.log_file_path().string();
    salim_web_publish_log_path(loop.log_path.c_str());
    salim_web_game_ready();
    salim_web_watch_page_hide();
    salim_web_watch_visibility();
    salim_web_watch_wake();
    // FPS frames a second on the page's timers, held to FPS by the pacer. A loop on the display
    // refresh (requestAnimationFrame) would make the browser run its rendering steps at every
    // refresh even while the picture stands still, which alone keeps the page's main thread
    // busy several per cent of the time. The final 1 hands control to the page for good, so
    // nothing after this line runs.
    emscripten_set_main_loop_arg(web_frame, &loop, FPS, 1);
}

}  // namespace

}  // namespace salim

int main() {
    try {
        salim::load_screen_settings(salim::get_optimal_screen_size());
        salim::print_banner();
    } catch (...) {
    }
    // The game is created in a task of its own, after the one that started the program: on a
    // slow phone each is long enough to hold up the page, and together they would be twice as
    // long. The page's early presses wait in its queue meanwhile.
    emscripten_async_call([](void*) { salim::run_web(); }, nullptr, 0);
    return 0;
}

// Called by the page when it is hidden for good or put away in the browser's back/forward cache
// (`persisted`). Hidden for good, the open session is finished as "stopped" and saved while the
// page can still do so, and the game goes back to its title screen; a session whose row was
// written provisionally when the page was hidden keeps that row, and is closed without a
// second. Put away, the page may yet be thrown out of the cache without another word, so the
// session is kept as for a hidden page (WebLoop::keep_open_session).
extern "C" EMSCRIPTEN_KEEPALIVE void salim_web_page_hidden(int persisted) {
    salim::WebLoop& loop = salim::web_loop();
    if (!loop.game) {
        return;
    }
    try {
        loop.player_away(true);
        if (persisted != 0) {
            loop.keep_open_session();
        } else {
            // The final row takes the provisional row's place (save_log_if_grown below); should
            // the browser drop that save, the provisional row stays.
            salim::_go_menu(*loop.game);
        }
    } catch (...) {
        // The page is going away; nothing can be shown.
    }
    loop.save_log_if_grown(true);
    // Should the page come back, the screen it went to is drawn.
    loop.wake();
}

// Called by the page when it comes back from the back/forward cache: a provisional row is taken
// back, in the file and in the browser's storage, and the game goes on.
extern "C" EMSCRIPTEN_KEEPALIVE void salim_web_page_restored() {
    salim::WebLoop& loop = salim::web_loop();
    if (loop.game) {
        loop.player_away(false);
        loop.page_back();
        loop.wake();
    }
}

// The sentences that read-aloud says for the screen, one to a line, for the page's read-aloud
// (read_aloud.js): the trial, the message of a wrong answer with the right answer, or the wrong
// answer under review; empty elsewhere. The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* salim_web_speech_text() {
    static std::string text;
    text.clear();
    const salim::WebLoop& loop = salim::web_loop();
    if (!loop.game) {
        return text.c_str();
    }
    for (const std::string& line : loop.game->_speech_lines()) {
        text += line;
        text += '\n';
    }
    return text.c_str();
}

// Called by the page between its tasks (salimWhenLogsRead in web_main.js): reads on in the
// logs for about `milliseconds`. Returns 1 once they are read as their files stand, 0 when
// there is more to read.
extern "C" EMSCRIPTEN_KEEPALIVE int salim_web_read_logs(double milliseconds) {
    try {
        salim::LogReadCache& logs = salim::kept_logs(salim::web_loop().log_path);
        const double start = emscripten_get_now();
        while (!logs.read_some(salim::KEPT_LOG_ROWS_AT_ONCE)) {
            if (emscripten_get_now() - start >= milliseconds) {
                return 0;
            }
        }
        return 1;
    } catch (...) {
        // A look that fails reads the logs whole; the page goes on.
        return 1;
    }
}

// Called by the page when the logs have changed outside the game (an import, or rows of another
// tab): the title's offer to go on is worked out again from them.
extern "C" EMSCRIPTEN_KEEPALIVE void salim_web_records_changed() {
    salim::WebLoop& loop = salim::web_loop();
    if (loop.game) {
        try {
            loop.game->refresh_continue_point();
        } catch (...) {
            // The offer stays as it was.
        }
        loop.wake();
    }
}

// Called by the page (salimSettleSessions in web_main.js) with the starts of sessions that
// tabs of this device played and that no open tab plays now, one "YYYY-MM-DDTHH:MM:SS" to a
// line: those of them that have answers and no row in the log (the tab crashed or was thrown
// out between an answer and its row) get their "stopped" row, appended and handed to the
// store. The log file is a view of the store that only grows, so no row is replaced. Returns
// the rows added.
extern "C" EMSCRIPTEN_KEEPALIVE int salim_web_settle_sessions(const char* starts) {
    salim::WebLoop& loop = salim::web_loop();
    if (!loop.game || starts == nullptr) {
        return 0;
    }
    try {
        std::vector<salim::LocalTime> only;
        std::string_view rest(starts);
        while (!rest.empty()) {
            const std::size_t end = std::min(rest.find('\n'), rest.size());
            if (const auto start = salim::parse_iso_local_seconds(rest.substr(0, end))) {
                only.push_back(*start);
            }
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        if (only.empty()) {
            return 0;
        }
        // The browser's log has one folder and no open-row files: the repairs are worked out
        // from its two logs alone, and only appended.
        const std::filesystem::path log = loop.game->session_logger.log_file_path();
        const salim::LogText sessions = salim::read_log_text(log);
        const salim::LogText answers = salim::read_log_text(salim::answer_log_beside(log));
        if (sessions.status == salim::LogText::Status::unreadable ||
            answers.status == salim::LogText::Status::unreadable) {
            return 0;
        }
        salim::UnendedSessionInputs inputs;
        inputs.session_log = sessions.text;
        inputs.answer_log = answers.text;
        inputs.only_sessions = std::move(only);
        const std::string header = salim::csv_row(std::vector<std::string>(
            salim::SESSION_LOG_COLUMNS.begin(), salim::SESSION_LOG_COLUMNS.end()));
        bool added = false;
        for (const salim::SessionRowRepair& repair :
             salim::unended_session_repairs(inputs, loop.game->session_logger.game_key)) {
            if (repair.old_row.empty()) {
                added = salim::append_log_row(log, header, repair.new_row) || added;
            }
        }
        if (!added) {
            return 0;
        }
        const int taken = salim_web_log_rows_written(0, 0, 0);
        loop.game->refresh_continue_point();
        loop.wake();
        return taken;
    } catch (...) {
        return 0;
    }
}

// Called by the page on any input and when its own buttons queue an action for the game: a
// sleeping loop runs frames again.
extern "C" EMSCRIPTEN_KEEPALIVE void salim_web_wake() {
    salim::web_loop().wake();
}

// Called by the page when it is hidden (1) or shown again (0). A hidden page runs no frames,
// and may be thrown away without another word (a phone switching to another app, a computer
// short of memory): its open session is kept as for the back/forward cache, and taken back
// when the page is shown again.
extern "C" EMSCRIPTEN_KEEPALIVE void salim_web_visibility_changed(int hidden) {
    salim::WebLoop& loop = salim::web_loop();
    if (loop.driven == nullptr || !loop.game) {
        return;  // the loop has ended for good
    }
    loop.player_away(hidden != 0);
    if (hidden != 0) {
        emscripten_pause_main_loop();
        salim_web_watch_queue(0);
        try {
            loop.keep_open_session();
        } catch (...) {
            // The game goes on when it is shown again, with or without the row.
        }
        loop.save_log_if_grown(true);
    } else {
        loop.page_back();
        loop.asleep = false;
        loop.still_frames = 0;
        emscripten_resume_main_loop();
    }
}

// For the page's tests, which compare the page's line breaks with the game's: wraps the text in
// the file /tmp/salim_wrap_in.txt as the game wraps the question and answer texts, at a font
// size and width in pixels, writes the lines to /tmp/salim_wrap_out.txt, one to a line, and
// returns their number (-1 when the text cannot be read). The page reaches the files through
// Module.FS.
extern "C" EMSCRIPTEN_KEEPALIVE int salim_web_wrap_text(int font_size, int width) {
    static std::map<int, salim::Font> fonts;
    try {
        const salim::FileBytes in = salim::read_file_bytes("/tmp/salim_wrap_in.txt");
        if (!in.ok()) {
            return -1;
        }
        const std::string& text = in.bytes;
        auto found = fonts.find(font_size);
        if (found == fonts.end()) {
            found = fonts.emplace(font_size, salim::load_ui_font(font_size)).first;
        }
        const std::vector<std::string> lines = salim::wrap_text(text, found->second, width);
        std::string out;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            out += (i == 0 ? "" : "\n") + lines[i];
        }
        return salim::write_file_bytes("/tmp/salim_wrap_out.txt", out)
                   ? static_cast<int>(lines.size())
                   : -1;
    } catch (...) {
        return -1;
    }
}
