// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/choice_engine.h"

#include <SDL.h>
#if !defined(__EMSCRIPTEN__)
#include <SDL_ttf.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/utf8_path.h"
#include "content/review_texts.h"
#include "content/speech_text.h"
#include "platform/display.h"
#include "platform/pointer.h"
#include "platform/window_fit.h"
#include "presentation/keyboard_nav.h"
#include "presentation/paint_fit.h"
#include "presentation/rounded_rect.h"
#include "presentation/senior_helpers.h"
#include "session_log/reader/continue_point.h"
#include "session_log/reader/settle_sessions.h"

namespace salim {

// Runs a multiple-choice game on SDL: each pass of the loop turns input events into state changes,
// counts down the answer message and paints a frame if something drawn has changed. GameState
// decides what a key or press means and which screen is painted. A choice is checked by
// level_manager, logged and followed by a timed message, after which update() brings the next
// question or an end screen. The frame last shown is remembered as a FrameKey, and drawing
// compares the new one with it. SDL has to be running before any of this, which MediaLayer sees
// to.
MediaLayer::MediaLayer() {
    setup_media_environment();
    // A tap must count once: without this hint SDL adds a made-up mouse press to every touch,
    // and a tap on the title screen would both start the game and answer its first question.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(SDL_GetError());
    }
}

MediaLayer::~MediaLayer() {
    // The fonts opened at the window's scale belong to this text facility.
    clear_paint_fit();
#if !defined(__EMSCRIPTEN__)
    if (TTF_WasInit() != 0) {
        TTF_Quit();
    }
#endif
    SDL_Quit();
}

namespace {

WindowPtr open_window(std::string_view caption, bool web) {
    const Uint32 flags = web ? 0U : static_cast<Uint32>(SDL_WINDOW_RESIZABLE);
    // The desktop's window opens at a size that fits the display; the browser's canvas is the
    // picture's own size.
    const WindowPlace place = web ? WindowPlace{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                                SCREEN_WIDTH, SCREEN_HEIGHT}
                                  : window_place_on_display({SCREEN_WIDTH, SCREEN_HEIGHT});
    WindowPtr window(SDL_CreateWindow("", place.x, place.y, place.w, place.h, flags));
    if (!window) {
        throw std::runtime_error(SDL_GetError());
    }
    SDL_SetWindowTitle(window.get(), std::string(caption).c_str());
    return window;
}

// F11 everywhere, and Alt+Return as Windows' own programs have it.
bool full_screen_key(const SDL_Keysym& keysym) {
    if (keysym.sym == SDLK_F11) {
        return true;
    }
    return is_windows() && (keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER) &&
           (keysym.mod & KMOD_ALT) != 0;
}

// The wrong answer that the review shows, as it shows it.
ReviewView shown_review(const MistakeReview& review) {
    const Mistake* shown = review.current();
    // With no review open the view stays empty. The index counts from 0 and the view from 1, so
    // the first of three wrong answers is handed on as 1 of 3.
    return shown == nullptr ? ReviewView{}
                            : review_view(shown->trial, shown->chosen_index, shown->level,
                                          shown->question, review.index() + 1, review.count());
}

// Nothing for a key that is not an arrow, which lets handle_event() go on to its Space and Return
// branch.
std::optional<NavKey> nav_key(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
            return NavKey::LEFT;
        case SDLK_RIGHT:
            return NavKey::RIGHT;
        case SDLK_UP:
            return NavKey::UP;
        case SDLK_DOWN:
            return NavKey::DOWN;
        default:
            return std::nullopt;
    }
}

}  // namespace

ChoiceGame::ChoiceGame(const GameValues& game_values)
    : values(game_values),
      window(open_window(values.CAPTION, web_platform)),
      screen(open_screen()),
      ui_renderer(std::make_unique<UIRenderer>(screen, language_manager)),
      session_logger(std::string(values.SESSION_NAME)) {
    frame_update = [this] { update(); };
    frame_draw = [this] { draw(); };
    // The browser keeps the open session's row in its own storage (web_main.cpp).
    session_logger.keep_open_row = !web_platform;
    refresh_continue_point();
    // The browser's own settling (web_main.cpp) leaves this out of its download.
    if (!IS_WEB_PLATFORM && !web_platform) {
        _settle_every_players_sessions();
    }
}

ChoiceGame::~ChoiceGame() = default;

SDL_Surface* ChoiceGame::open_screen() {
#if defined(__EMSCRIPTEN__)
    // This runs while `screen` is being initialised, so canvas_surface must be declared ahead of
    // it; the surface stays owned by canvas_surface, and the returned pointer only borrows it.
    canvas_surface = CanvasSurface(SCREEN_WIDTH, SCREEN_HEIGHT);
    SDL_Surface* surface = canvas_surface.get();
#else
    SDL_Surface* surface = SDL_GetWindowSurface(window.get());
#endif
    if (surface == nullptr) {
        throw std::runtime_error(SDL_GetError());
    }
    return surface;
}

void ChoiceGame::run() {
    bool running = true;
    while (running) {
        running = handle_events();
        frame_update();
        frame_draw();
        if (running && waits_for_input()) {
            // The picture is on screen and nothing is timed: sleep until the player (or the
            // window system) does something, instead of waking 60 times a second to find that.
            SDL_WaitEventTimeout(nullptr, IDLE_WAIT_MS);
        } else {
            clock.tick(FPS);
        }
    }
    // The reader's worker uses the media layer, so it goes first.
    reader.reset();
    SDL_Quit();
}

bool ChoiceGame::waits_for_input() const {
    // An undrawn frame (no window surface, a failed present) is tried again on the next tick.
    return feedback_timer == 0 && shown_frame.has_value();
}

bool ChoiceGame::handle_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (!handle_event(event)) {
            // The close request ends the batch: later events of this frame are not looked at.
            return false;
        }
    }
    return true;
}

bool ChoiceGame::handle_event(const SDL_Event& event) {
    if (state != GameState::LICENSE) {
        // A finger held when the guide was left belongs to no later visit of it.
        guide_drag.reset();
    }
    switch (event.type) {
        case SDL_QUIT:
            _finish_session("stopped");
            return false;
        case SDL_KEYDOWN: {
            if (event.key.repeat != 0) {
                break;
            }
            if (!web_platform && full_screen_key(event.key.keysym)) {
                _toggle_full_screen();
                break;
            }
            const SDL_Keycode key = event.key.keysym.sym;
            keyboard_ring_hidden = false;
            if (_players_key_down(key)) {
                // The title's question of who plays, or the caregiver's screen, took the key.
            } else if (mistake_review.is_open() &&
                       (state == GameState::LEVEL_COMPLETE || state == GameState::GAME_COMPLETE)) {
                // The review lies over its screen and takes every key while it is open.
                _review_key(key);
            } else if (key == SDLK_t) {
                if (state == GameState::LEVEL_COMPLETE || state == GameState::GAME_COMPLETE) {
                    _open_review();
                }
            } else if (key == SDLK_c) {
                if (state == GameState::MENU) {
                    _continue_game();
                }
            } else if (key == SDLK_n) {
                if (state == GameState::MENU && !web_platform) {
                    _toggle_quick_after_wrong();
                }
            } else if (key == SDLK_w) {
                if (state == GameState::MENU && !web_platform) {
                    _next_weekly_goal();
                }
            } else if (key == SDLK_i) {
                if (state == GameState::MENU) {
                    state = GameState::LICENSE;
                }
            } else if (key == SDLK_r) {
                if (state == GameState::PLAYING || state == GameState::FEEDBACK) {
                    _toggle_reading();
                }
            } else if (key == SDLK_ESCAPE) {
                if (state == GameState::LICENSE) {
                    state = GameState::MENU;
                } else if (state == GameState::PLAYING || state == GameState::FEEDBACK) {
                    if (reader) {
                        reader->stop();
                    }
                    _finish_session("stopped");
                    state = GameState::MENU;
                }
            } else if (const long long lines =
                           state == GameState::LICENSE ? guide_scroll_lines(key) : 0;
                       lines != 0) {
                // The guide scrolls by key too: a touch-screen or keyboard-only player has no
                // wheel to reach its last lines with.
                _scroll_guide(lines);
            } else if (const auto nav = nav_key(key)) {
                if (state == GameState::PLAYING) {
                    keyboard_focus_index =
                        move_rect_focus(option_rects, keyboard_focus_index, *nav);
                }
            } else if (key == SDLK_SPACE || key == SDLK_RETURN) {
                switch (state) {
                    case GameState::MENU:
                        _start_new_game();
                        break;
                    case GameState::PLAYING:
                        _handle_choice(keyboard_focus_index);
                        break;
                    case GameState::LEVEL_COMPLETE:
                        _go_next_level();
                        break;
                    case GameState::GAME_COMPLETE:
                        state = GameState::MENU;
                        break;
                    case GameState::FEEDBACK:
                        _go_on_after_feedback();
                        break;
                    case GameState::LICENSE:
                        break;
                }
            }
            break;
        }
        case SDL_KEYUP:
            _players_key_up(event.key.keysym.sym);
            break;
        case SDL_TEXTINPUT:
            _players_text(event.text.text, false);
            break;
        case SDL_TEXTEDITING:
            _players_text(event.edit.text, true);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) {
                break;
            }
            [[fallthrough]];
        case SDL_FINGERDOWN:
            if (event.type == SDL_FINGERDOWN) {
                keyboard_ring_hidden = true;
            }
            if (const auto point = get_touch_pos(event, screen)) {
                if (event.type == SDL_FINGERDOWN && state == GameState::LICENSE) {
                    // On the guide a touch may become a drag, so it is judged when lifted.
                    if (!guide_drag) {
                        guide_drag = GuideDrag{event.tfinger.touchId, event.tfinger.fingerId,
                                               *point, point->y, false};
                    }
                } else {
                    _pointer_pressed(*point);
                }
            }
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            _guide_finger(event, get_touch_pos(event, screen), event.type == SDL_FINGERUP);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    _window_away(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    _window_away(false);
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    _window_away(false);
                    // The window system may have lost what was shown; paint it all anew.
                    shown_frame.reset();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    // The window system may have lost what was shown; paint it all anew.
                    shown_frame.reset();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEWHEEL:
            if (state == GameState::LICENSE) {
                // Turning the wheel away from the player (positive y) scrolls back to the top.
                _scroll_guide(-static_cast<long long>(event.wheel.y));
            }
            break;
        default:
            break;
    }
    return true;
}

// How many lines a key scrolls the guide, negative towards the top. 0 means that the key does not
// scroll, and handle_event() then tries its later branches.
long long ChoiceGame::guide_scroll_lines(SDL_Keycode key) const {
    switch (key) {
        case SDLK_UP:
            return -1;
        case SDLK_DOWN:
            return 1;
        case SDLK_PAGEUP:
            return -ui_renderer->guide_page_lines();
        case SDLK_PAGEDOWN:
            return ui_renderer->guide_page_lines();
        default:
            return 0;
    }
}

// The distance in pixels from which a touch counts as a drag: half a line, so a step of 28 gives
// 14. The floor of 1 matters, because with 0 a finger that had not moved at all would pass the >=
// test and no tap could close the guide.
int ChoiceGame::guide_tap_slop() const {
    return std::max(1, ui_renderer->guide_line_step() / 2);
}

void ChoiceGame::_guide_finger(const SDL_Event& event, std::optional<Point> point, bool lifted) {
    // SDL names a finger by its device and its number together, since two devices may use the same
    // number, so both must match.
    if (!guide_drag || event.tfinger.touchId != guide_drag->touch_id ||
        event.tfinger.fingerId != guide_drag->finger_id) {
        return;
    }
    GuideDrag& drag = *guide_drag;
    if (point) {
        const int slop = guide_tap_slop();
        if (std::abs(point->x - drag.start.x) >= slop ||
            std::abs(point->y - drag.start.y) >= slop) {
            // Once set this stays set: a finger that wanders off and returns to its starting point
            // has still dragged, and lifting it does not close the guide.
            drag.dragged = true;
        }
        // Moving the finger up pulls the text up, as on any touch screen.
        const int step = ui_renderer->guide_line_step();
        // Whole lines only. With the anchor at 300, the finger at 235 and a step of 30, 65 / 30
        // gives 2 lines.
        const int lines = (drag.anchor_y - point->y) / step;
        if (lines != 0) {
            _scroll_guide(lines);
            // The anchor moves by the lines scrolled and not to the finger, so the rest is kept
            // for the next motion: in the example it becomes 240, and 5 pixels already count
            // towards the next line. Without this a slow drag would lose its remainders.
            drag.anchor_y -= lines * step;
        }
    }
    // Lifting is handled even when the event gave no position; otherwise the drag would stay set
    // and block the next finger.
    if (lifted) {
        const bool tapped = !drag.dragged;
        // `drag` refers into guide_drag, so the flag is copied out before the reset.
        guide_drag.reset();
        if (tapped) {
            state = GameState::MENU;
        }
    }
}

void ChoiceGame::_scroll_guide(long long lines) {
    // The sum is made in 64 bits, so it cannot overflow an int before it is clamped. From offset
    // 2, scrolling by -5 gives -3, which becomes 0.
    const long long offset = static_cast<long long>(license_scroll_offset) + lines;
    license_scroll_offset = static_cast<int>(std::clamp<long long>(offset, 0, INT32_MAX));
}

void ChoiceGame::update() {
    _players_update();
    if (feedback_timer > 0) {
        feedback_timer -= 1;
        if (feedback_timer == 0 && state == GameState::FEEDBACK && !feedback_held) {
            _advance_after_feedback();
        }
    }
}

FrameKey ChoiceGame::_frame_key() const {
    // Everything _paint_frame() reads, and nothing it does not: a new drawn thing belongs here.
    FrameKey key;
    key.surface_width = screen->w;
    key.surface_height = screen->h;
    key.web = web_platform;
    key.language = language_manager.get_current_language();
    switch (state) {
        case GameState::MENU:
            key.screen = DrawnScreen::MENU;
            if (_managing_players()) {
                key.manage = _manage_view();
            } else if (_choosing_player()) {
                key.chooser = _chooser_view();
            } else {
                key.continue_level = continue_from.value_or(0);
                key.title_player = _shown_player_name();
                key.quick_after_wrong = quick_after_wrong;
                key.week_line = week_line;
            }
            break;
        case GameState::PLAYING:
        case GameState::FEEDBACK: {
            key.screen = DrawnScreen::PLAY;
            if (const Trial* trial = level_manager.get_current_trial()) {
                key.prompt = trial->prompt;
                key.options = trial->options;
            }
            key.board_rect = board_rect;
            key.prompt_rect = prompt_rect;
            key.option_rects = option_rects;
            const LevelInfo info = level_manager.get_level_info();
            key.top_bar = {info.level,
                           info.question,
                           info.total_questions,
                           info.score,
                           ui_renderer->top_bar_area(),
                           _shown_player_name()};
            if (!option_rects.empty() && !keyboard_ring_hidden) {
                const int index =
                    std::clamp(keyboard_focus_index, 0, static_cast<int>(option_rects.size()) - 1);
                key.focus = {index, focus_ring_rect(option_rects[static_cast<std::size_t>(index)])};
            }
            if (const auto marks = shown_answer_marks()) {
                key.marks = {marks->correct, marks->chosen};
            }
            if (feedback_shown()) {
                const FeedbackExtra extra = _feedback_extra();
                key.feedback = {true, feedback_text, feedback_color,
                                ui_renderer->feedback_area(feedback_text, feedback_color, extra),
                                extra};
            }
            break;
        }
        case GameState::LEVEL_COMPLETE:
            key.screen = DrawnScreen::LEVEL_COMPLETE;
            key.summary_lines = summary_lines;
            key.review = review_part(MistakeReview::Scope::LEVEL);
            break;
        case GameState::GAME_COMPLETE:
            key.screen = DrawnScreen::GAME_COMPLETE;
            key.total_score = total_score;
            key.total_trials = total_trials;
            key.review = review_part(MistakeReview::Scope::GAME);
            break;
        case GameState::LICENSE:
            key.screen = DrawnScreen::GUIDE;
            key.license_scroll_offset = license_scroll_offset;
            break;
    }
    return key;
}

// The part of the frame key that tells one state of the review from another. `offered` counts the
// wrong answers of the given scope; the other fields keep their defaults while no review is open,
// so opening, paging and closing each change the key.
ReviewPart ChoiceGame::review_part(MistakeReview::Scope scope) const {
    ReviewPart part;
    part.offered = static_cast<int>(mistake_review.mistakes(scope).size());
    if (const Mistake* shown = mistake_review.current()) {
        part.open = true;
        part.index = mistake_review.index();
        part.count = mistake_review.count();
        part.level = shown->level;
        part.question = shown->question;
    }
    return part;
}

void ChoiceGame::draw() {
    last_frame_change = {};
    if (!refresh_screen()) {
        return;
    }
    // A player may look at one screen for minutes; a frame that would show the same picture
    // is neither painted nor handed to the display.
    FrameKey key = _frame_key();
    FrameChange change =
        shown_frame ? frame_change(*shown_frame, key) : FrameChange{FrameChange::Kind::WHOLE, {}};
    if (change.kind == FrameChange::Kind::NONE) {
        return;
    }
    // The picture is laid out at its start-up size and painted at the window's own scale.
    const WindowFit fit = fit_picture(SCREEN_WIDTH, SCREEN_HEIGHT, screen->w, screen->h);
    set_paint_fit(screen, fit);
    _paint_frame();
    set_paint_fit(nullptr, fit);
    shown_frame = std::move(key);
    _present(change);
    last_frame_change = std::move(change);
}

void ChoiceGame::_paint_frame() {
    _reset_web_content_blocks();
    fill_background();
    ui_renderer->continue_offer = continue_from.value_or(0);
    ui_renderer->review_offer = 0;
    ui_renderer->title_player.clear();
    switch (state) {
        case GameState::MENU:
            if (_managing_players()) {
                ui_renderer->draw_players_manage(_manage_view());
            } else if (_choosing_player()) {
                ui_renderer->draw_player_chooser(_chooser_view());
            } else {
                ui_renderer->title_player = _shown_player_name();
                ui_renderer->quick_after_wrong = quick_after_wrong;
                ui_renderer->quick_after_wrong_offered = !web_platform;
                ui_renderer->week_line = web_platform ? std::string{} : week_line;
                ui_renderer->draw_menu();
            }
            break;
        case GameState::PLAYING:
        case GameState::FEEDBACK:
            _draw_gameplay();
            if (feedback_shown()) {
                ui_renderer->feedback_extra = _feedback_extra();
                ui_renderer->draw_feedback(feedback_text, feedback_color);
            }
            break;
        case GameState::LEVEL_COMPLETE:
        case GameState::GAME_COMPLETE:
            if (mistake_review.is_open()) {
                ui_renderer->draw_review(shown_review(mistake_review));
                break;
            }
            ui_renderer->review_offer = static_cast<int>(
                mistake_review
                    .mistakes(state == GameState::LEVEL_COMPLETE ? MistakeReview::Scope::LEVEL
                                                                 : MistakeReview::Scope::GAME)
                    .size());
            if (state == GameState::LEVEL_COMPLETE) {
                // The last level ends on the game-complete screen, so this is never the last.
                ui_renderer->draw_level_complete(summary_lines, false);
            } else {
                ui_renderer->draw_game_complete({"전체 점수 " + std::to_string(total_score) +
                                                 " / " + std::to_string(total_trials)});
            }
            break;
        case GameState::LICENSE:
            ui_renderer->draw_license(license_scroll_offset);
            break;
    }
    if (const auto backdrop = std::exchange(ui_renderer->plain_backdrop, std::nullopt)) {
        // The renderer drew no overlay (the browser's page shows it), so nothing was painted.
        SDL_FillRect(screen, nullptr,
                     SDL_MapRGB(screen->format, backdrop->r, backdrop->g, backdrop->b));
    }
}

void ChoiceGame::_present(const FrameChange& change) {
    int result = 0;
#if defined(__EMSCRIPTEN__)
    if (change.kind == FrameChange::Kind::WHOLE || !change.areas.empty()) {
        const std::span<const Rect> areas =
            change.kind == FrameChange::Kind::WHOLE ? std::span<const Rect>() : change.areas;
        result = put_on_canvas(*screen, areas) ? 0 : -1;
    }
#else
    if (change.kind == FrameChange::Kind::WHOLE) {
        result = SDL_UpdateWindowSurface(window.get());
    } else if (!change.areas.empty()) {
        const WindowFit fit = fit_picture(SCREEN_WIDTH, SCREEN_HEIGHT, screen->w, screen->h);
        std::vector<SDL_Rect> rects;
        rects.reserve(change.areas.size());
        for (const Rect& area : change.areas) {
            const Rect shown = window_area(fit, area);
            rects.push_back({shown.x, shown.y, shown.w, shown.h});
        }
        result = SDL_UpdateWindowSurfaceRects(window.get(), rects.data(),
                                              static_cast<int>(rects.size()));
    }
#endif
    if (result != 0) {
        // What the window shows is unknown now, so the next frame presents all of it.
        shown_frame.reset();
    }
}

void ChoiceGame::_toggle_full_screen() {
    const bool full = (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    // Full screen on the desktop's own display mode: nothing is switched, the window just
    // covers the screen, and the picture follows it like any other size.
    if (SDL_SetWindowFullscreen(
            window.get(), full ? 0U : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP)) == 0) {
        shown_frame.reset();
    }
}

void ChoiceGame::fill_background() {
    const Uint32 background =
        SDL_MapRGB(screen->format, COLORS.BACKGROUND.r, COLORS.BACKGROUND.g, COLORS.BACKGROUND.b);
    if (state == GameState::LEVEL_COMPLETE || state == GameState::GAME_COMPLETE) {
        // Their overlay is blended over the plain background; the renderer paints both at once.
        ui_renderer->plain_backdrop = COLORS.BACKGROUND;
        return;
    }
    if (state != GameState::PLAYING && state != GameState::FEEDBACK) {
        SDL_FillRect(screen, nullptr, background);
        return;
    }
    // The board and the answers are painted over the full width of their rows between their
    // corners right after this, so the background is filled around those rows only: the frame
    // looks the same and a good part of the screen is not written twice.
    std::vector<Rect> covered;
    covered.reserve(option_rects.size() + 1);
    covered.push_back(full_rows(board_rect, BOARD_RADIUS));
    for (const Rect& option : option_rects) {
        covered.push_back(full_rows(option, BUTTON_RADIUS));
    }
    fill_around(screen, COLORS.BACKGROUND, covered);
}

// Fetches the window's surface anew for each frame, because SDL replaces it when the window
// changes size and the old pointer is then no longer valid. The renderer holds its own copy of the
// pointer, so both are changed together. Returns false when there is nothing to draw on.
bool ChoiceGame::refresh_screen() {
    if (canvas_surface) {
        // The canvas keeps its size, and the surface drawn for it is the game's own.
        return true;
    }
    SDL_Surface* current = SDL_GetWindowSurface(window.get());
    if (current == nullptr) {
        // SDL frees the old surface before it tries to make the new one, so nothing may be
        // drawn this frame; the next frame asks again and repaints everything.
        screen = nullptr;
        ui_renderer->screen = nullptr;
        shown_frame.reset();
        return false;
    }
    if (current != screen) {
        screen = current;
        ui_renderer->screen = current;
        shown_frame.reset();
    }
    return true;
}

// The order matters: starting a session clears the review for a new game, then the review begins
// the level, and the question can be laid out only once level_manager has the level ready.
void ChoiceGame::start_level(int level_index) {
    _ensure_session_started();
    mistake_review.start_level();
    level_manager.start_level(level_index);
    _prepare_trial();
}

void ChoiceGame::_prepare_trial() {
    const Trial* trial = level_manager.get_current_trial();
    _layout(trial != nullptr ? static_cast<int>(trial->options.size()) : 0);
    keyboard_focus_index = 0;
    answer_marks.reset();
    feedback_held = false;
    state = GameState::PLAYING;
    question_shown_ms = now_ms();
    answer_clock.shown(question_shown_ms);
    ++questions_shown;
}

bool ChoiceGame::_answer_press_taken() const {
    // A press handled at the very moment the question came, or before it by the clock, is part
    // of what brought the question.
    const std::uint64_t now = now_ms();
    // With double_click_ms at 500 and a question shown at 10,000, a press at 10,400 is refused and
    // one at 10,500 is taken. The first test also keeps the unsigned subtraction from wrapping to
    // a huge number when the clock has gone back.
    return now > question_shown_ms && now - question_shown_ms >= double_click_ms;
}

void ChoiceGame::_handle_choice(int option_index) {
    if (state != GameState::PLAYING) {
        return;
    }
    if (option_index < 0 || option_index >= static_cast<int>(option_rects.size())) {
        return;
    }
    // The question is answered; reading it on would talk over the message.
    if (reader) {
        reader->stop();
    }
    const bool right = level_manager.check_answer(option_index);
    answer_marks.reset();
    if (const Trial* trial = level_manager.get_current_trial()) {
        const LevelInfo info = level_manager.get_level_info();
        if (!right) {
            answer_marks = AnswerMarks{trial->correct_index, option_index};
            mistake_review.record({info.level, info.question, *trial, option_index});
        }
        session_logger.record_answer({
            .level = info.level,
            .question = info.question,
            .kind = trial->kind,
            .correct = right,
            .chosen_option = option_index + 1,
            .correct_option = trial->correct_index + 1,
            .answer_ms = static_cast<long long>(answer_clock.elapsed(now_ms())),
        });
    }
    total_trials += 1;
    if (right) {
        total_score += 1;
        session_logger.increment("correct_actions");
        _set_feedback("correct", COLORS.SUCCESS);
    } else {
        session_logger.increment("wrong_actions");
        _set_feedback("wrong", COLORS.ERROR);
    }
    feedback_held = !right && !quick_after_wrong;
    session_logger.set_metric("score", total_score);
    state = GameState::FEEDBACK;
}

void ChoiceGame::_set_feedback(std::string_view message_key, Color color) {
    feedback_text = language_manager.get_text(message_key);
    feedback_color = color;
    // The page shows its own message for at most a second.
    feedback_timer = web_platform ? std::min(FEEDBACK_DURATION, FPS) : FEEDBACK_DURATION;
}

void ChoiceGame::_advance_after_feedback() {
    feedback_held = false;
    if (level_manager.next_trial()) {
        _prepare_trial();
        return;
    }
    const LevelInfo info = level_manager.get_level_info();
    summary_lines = {"이번 단계 점수 " + std::to_string(info.score) + " / " +
                     std::to_string(info.total_questions)};
    if (level_manager.is_last_level()) {
        state = GameState::GAME_COMPLETE;
        _finish_session("completed");
    } else {
        state = GameState::LEVEL_COMPLETE;
    }
}

void ChoiceGame::_start_new_game() {
    total_score = 0;
    total_trials = 0;
    start_level(0);
}

void ChoiceGame::_continue_game() {
    if (!continue_from) {
        return;
    }
    total_score = 0;
    total_trials = 0;
    // Levels are counted from 1 in the log and from 0 by start_level(), so level 3 starts index 2.
    // The clamp keeps a number from the log within the levels the game has.
    start_level(std::clamp(*continue_from, 1, TOTAL_LEVELS) - 1);
}

void ChoiceGame::refresh_continue_point() {
    try {
        _refresh_players();
    } catch (...) {
        // A list that cannot be read leaves the players as they were.
    }
    _read_quick_setting();
    // Once for each folder the game turns to: a session that this program finishes writes its
    // own row, so only what an ended program left needs settling, and that is there at the start.
    if (!IS_WEB_PLATFORM && !web_platform && !session_active &&
        settled_log_dir != session_logger.player_log_dir()) {
        settled_log_dir = session_logger.player_log_dir();
        settle_unended_sessions();
    }
    try {
        continue_from = _read_continue_level();
    } catch (...) {
        // Logs that cannot be read offer nothing; a game from level 1 is always there.
        continue_from.reset();
    }
    _refresh_week_line();
}

bool ChoiceGame::settle_unended_sessions(
    bool replace_rows, const std::optional<std::vector<LocalTime>>& only_sessions) {
    try {
        const SettleOutcome outcome = salim::settle_unended_sessions(
            session_logger.player_log_dir(), session_logger.fallback_player_log_dir(),
            session_logger.game_key, replace_rows, only_sessions);
        return outcome.rows_added + outcome.rows_replaced > 0;
    } catch (...) {
        // The logs stay as they are; the next start tries again.
        return false;
    }
}

void ChoiceGame::_settle_every_players_sessions() {
    // The player on the title was settled with the continue point; the others' killed games get
    // their rows now too, so that every count and report has them before anyone is chosen.
    const std::filesystem::path own = session_logger.player_folder;
    for (const Player& player : players.list) {
        try {
            const std::filesystem::path folder = path_from_utf8(player.folder);
            if (folder == own) {
                continue;
            }
            SessionLogger other = session_logger;
            other.player_folder = folder;
            salim::settle_unended_sessions(other.player_log_dir(), other.fallback_player_log_dir(),
                                           other.game_key);
        } catch (...) {
            // That player's logs are settled when the player is chosen.
        }
    }
}

std::optional<ChoiceGame::AnswerMarks> ChoiceGame::shown_answer_marks() const {
    if (state != GameState::FEEDBACK || !feedback_shown()) {
        return std::nullopt;
    }
    return answer_marks;
}

bool ChoiceGame::_open_review() {
    if (state != GameState::LEVEL_COMPLETE && state != GameState::GAME_COMPLETE) {
        return false;
    }
    if (reader) {
        reader->stop();
    }
    // The end of a level reviews that level's wrong answers, the end of the game those of the
    // whole game. The result is what the review reports about opening.
    return mistake_review.open(state == GameState::LEVEL_COMPLETE ? MistakeReview::Scope::LEVEL
                                                                  : MistakeReview::Scope::GAME);
}

// Returns whether the review used the key. Keys it does not know are still kept from the screen
// below, since handle_event() does not pass them on.
bool ChoiceGame::_review_key(std::int32_t key) {
    if (!mistake_review.is_open()) {
        return false;
    }
    switch (key) {
        case SDLK_RIGHT:
        case SDLK_DOWN:
        case SDLK_SPACE:
        case SDLK_RETURN:
            mistake_review.next();
            break;
        case SDLK_LEFT:
        case SDLK_UP:
            mistake_review.previous();
            break;
        case SDLK_ESCAPE:
            mistake_review.close();
            break;
        case SDLK_r:
            _toggle_reading();
            // Returns early, because the stop further down would silence the reading this key has
            // just started.
            return true;
        default:
            return false;
    }
    // Another answer, or the screen under the review: a reading of the last one stops.
    if (reader) {
        reader->stop();
    }
    return true;
}

// Picks what read-aloud says for the screen as it stands; an empty list means that there is
// nothing to read, and _toggle_reading() then does not start.
std::vector<std::string> ChoiceGame::_speech_lines() const {
    if (mistake_review.is_open() &&
        (state == GameState::LEVEL_COMPLETE || state == GameState::GAME_COMPLETE)) {
        return review_speech_lines(shown_review(mistake_review));
    }
    if (state != GameState::PLAYING && state != GameState::FEEDBACK) {
        return {};
    }
    const Trial* trial = level_manager.get_current_trial();
    if (trial == nullptr) {
        return {};
    }
    // After a wrong answer the message and the right answer are read. After a right one there are
    // no marks, so the question itself is read again.
    if (shown_answer_marks()) {
        return {feedback_text, right_answer_sentence(*trial)};
    }
    return speech_lines(*trial);
}

// The session stays open and the totals are not reset, so the score and the game's review carry on
// from level to level.
void ChoiceGame::_go_next_level() {
    level_manager.next_level();
    start_level(level_manager.current_level);
}

void ChoiceGame::_pointer_pressed(Point pointer_pos) {
    switch (state) {
        case GameState::MENU:
            if (!_players_pointer(pointer_pos)) {
                _start_new_game();
            }
            break;
        case GameState::PLAYING:
            if (!_answer_press_taken()) {
                break;
            }
            for (std::size_t i = 0; i < option_rects.size(); ++i) {
                if (option_rects[i].collidepoint(pointer_pos)) {
                    _handle_choice(static_cast<int>(i));
                    break;
                }
            }
            break;
        case GameState::LEVEL_COMPLETE:
            if (mistake_review.is_open()) {
                mistake_review.next();
                break;
            }
            _go_next_level();
            break;
        case GameState::GAME_COMPLETE:
            if (mistake_review.is_open()) {
                mistake_review.next();
                break;
            }
            state = GameState::MENU;
            break;
        case GameState::LICENSE:
            state = GameState::MENU;
            break;
        case GameState::FEEDBACK:
            _go_on_after_feedback();
            break;
    }
}

void ChoiceGame::_toggle_reading() {
    // The reader is optional: without one the reading key does nothing.
    if (!reader) {
        return;
    }
    if (reader->reading()) {
        reader->stop();
        return;
    }
    if (std::vector<std::string> lines = _speech_lines(); !lines.empty()) {
        reader->read(std::move(lines));
    }
}

void ChoiceGame::_ensure_session_started() {
    if (!session_active) {
        session_logger.start(language_manager.get_current_language());
        session_active = true;
        _note_player_played();
        // A new session is a new game, whose review holds its own wrong answers only.
        mistake_review.start_game();
    }
}

void ChoiceGame::_window_away(bool away) {
    // A page out of focus is still before the player; the page tells when it is hidden.
    if (!web_platform) {
        _player_away(away);
        if (away) {
            // A caregiver's hold ends when the window is left.
            _players_cancel_hold();
        }
    }
}

void ChoiceGame::_player_away(bool away) {
    if (away) {
        answer_clock.away(now_ms());
    } else {
        // back() without an earlier away() is ignored by the clock, so the several window events
        // that mean a return need no sorting out here.
        answer_clock.back(now_ms());
    }
}

void ChoiceGame::_finish_session(std::string_view status) {
    // The flag makes a repeated call harmless: a session is finished once, with the first status
    // given.
    if (session_active) {
        session_logger.finish(status);
        session_active = false;
        // Read again only after the session has been finished, so that the menu's offer can take
        // the game just ended into account.
        refresh_continue_point();
    }
}

}  // namespace salim
