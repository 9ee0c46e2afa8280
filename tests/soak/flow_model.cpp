// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/soak/flow_model.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace salim::soak {

std::uint64_t soak_clock_ms(long long frame) {
    return static_cast<std::uint64_t>(frame) * 1000U / static_cast<std::uint64_t>(FPS);
}

namespace {

// The option of a page's "answer:N" action: N one decimal digit of an option, nothing else.
std::optional<int> page_answer(std::string_view action) {
    constexpr std::string_view PREFIX = "answer:";
    if (action.size() != PREFIX.size() + 1 || !action.starts_with(PREFIX)) {
        return std::nullopt;
    }
    const char digit = action.back();
    if (digit < '0' || digit >= static_cast<char>('0' + OPTION_COUNT)) {
        return std::nullopt;
    }
    return digit - '0';
}

}  // namespace

int grid_focus_move(int from, int key) {
    const int row = from / 2;
    const int column = from % 2;
    switch (key) {
        case SDLK_LEFT:
            return row * 2;
        case SDLK_RIGHT:
            return row * 2 + 1;
        case SDLK_UP:
            return column;
        case SDLK_DOWN:
            return 2 + column;
        default:
            return from;
    }
}

FlowModel::FlowModel(int feedback_duration, int screen_w, int screen_h)
    : _feedback_duration(feedback_duration), _screen_w(screen_w), _screen_h(screen_h) {}

void FlowModel::begin_frame(long long frame) {
    _frame = frame;
}

std::optional<Point> FlowModel::press_point(const SDL_Event& event) const {
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        if (event.button.button != SDL_BUTTON_LEFT) {
            return std::nullopt;
        }
        return Point{event.button.x, event.button.y};
    }
    if (event.type == SDL_FINGERDOWN) {
        return finger_point(event);
    }
    return std::nullopt;
}

std::optional<Point> FlowModel::finger_point(const SDL_Event& event) const {
    if (event.type != SDL_FINGERDOWN && event.type != SDL_FINGERMOTION &&
        event.type != SDL_FINGERUP) {
        return std::nullopt;
    }
    const double x = static_cast<double>(event.tfinger.x);
    const double y = static_cast<double>(event.tfinger.y);
    // A touch gives a place only when both fractions are real numbers; they are held to the
    // window and truncated to whole pixels.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return std::nullopt;
    }
    const auto to_pixels = [](double fraction, int extent) {
        const double held = fraction < 0.0 ? 0.0 : (fraction > 1.0 ? 1.0 : fraction);
        return static_cast<int>(held * static_cast<double>(extent));
    };
    return Point{to_pixels(x, _screen_w), to_pixels(y, _screen_h)};
}

bool FlowModel::answer_press_taken() const {
    const std::uint64_t now = soak_clock_ms(_frame);
    return now > question_shown_ms && now - question_shown_ms >= double_click_ms;
}

bool FlowModel::press_is_decidable(std::optional<Point> point) const {
    // A press too soon after the question is not taken, wherever it lands.
    if (!point || state != GameState::PLAYING || trial_known || !answer_press_taken()) {
        return true;
    }
    // The answer buttons lie on the screen, so a press beside the screen hits none of them
    // whatever the layout of the unseen trial.
    return point->x < 0 || point->y < 0 || point->x >= _screen_w || point->y >= _screen_h;
}

bool FlowModel::apply_event(const SDL_Event& event) {
    ++events_in_state[static_cast<std::size_t>(state)];
    if (state != GameState::LICENSE) {
        // Whatever finger was held on the guide, the guide has been left since.
        held_finger.reset();
    }
    switch (event.type) {
        case SDL_QUIT:
            finish_session("stopped");
            return false;
        case SDL_KEYDOWN: {
            if (event.key.repeat != 0) {
                return true;
            }
            const SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_i) {
                if (state == GameState::MENU) {
                    state = GameState::LICENSE;
                }
            } else if (key == SDLK_ESCAPE) {
                if (state == GameState::LICENSE) {
                    state = GameState::MENU;
                } else if (state == GameState::PLAYING || state == GameState::FEEDBACK) {
                    finish_session("stopped");
                    state = GameState::MENU;
                    ++escapes_from_play;
                }
            } else if (state == GameState::LICENSE &&
                       (key == SDLK_UP || key == SDLK_DOWN || key == SDLK_PAGEUP ||
                        key == SDLK_PAGEDOWN)) {
                const long long step = key == SDLK_UP       ? -1
                                       : key == SDLK_DOWN   ? 1
                                       : key == SDLK_PAGEUP ? -guide_page_lines
                                                            : guide_page_lines;
                scroll_guide(step);
            } else if (key == SDLK_LEFT || key == SDLK_RIGHT || key == SDLK_UP ||
                       key == SDLK_DOWN) {
                if (state == GameState::PLAYING) {
                    focus = grid_focus_move(focus, key);
                }
            } else if (key == SDLK_SPACE || key == SDLK_RETURN) {
                if (state == GameState::MENU) {
                    start_new_game();
                } else if (state == GameState::PLAYING) {
                    answer(focus);
                } else if (state == GameState::LEVEL_COMPLETE) {
                    go_next_level();
                } else if (state == GameState::GAME_COMPLETE) {
                    state = GameState::MENU;
                }
            }
            return true;
        }
        case SDL_FINGERDOWN:
            if (state == GameState::LICENSE) {
                // On the guide a touch is held until it is lifted: a drag or a tap.
                const auto point = finger_point(event);
                if (point && !held_finger) {
                    held_finger = HeldFinger{event.tfinger.touchId, event.tfinger.fingerId, *point,
                                             point->y, false};
                }
                return true;
            }
            [[fallthrough]];
        case SDL_MOUSEBUTTONDOWN:
            if (const auto point = press_point(event)) {
                press(point);
            }
            return true;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            follow_finger(event, event.type == SDL_FINGERUP);
            return true;
        case SDL_MOUSEWHEEL:
            if (state == GameState::LICENSE) {
                scroll_guide(-static_cast<long long>(event.wheel.y));
                ++guide_wheel_steps;
            }
            return true;
        default:
            return true;
    }
}

void FlowModel::apply_page_action(std::string_view action) {
    if (action == "start" && state == GameState::MENU) {
        total_trials = 0;
        total_right_low = 0;
        total_right_high = 0;
        license_offset = 0;
        feedback_timer = 0;
        ++games_started;
        ++_game_id;
        start_level(0);
    } else if (action == "next" && state == GameState::LEVEL_COMPLETE) {
        go_next_level();
    } else if (const std::optional<int> option = page_answer(action);
               option && state == GameState::PLAYING) {
        // The page's answer buttons are presses on the answers.
        if (answer_press_taken()) {
            ++page_answers;
            answer(*option);
        } else {
            ++presses_too_soon;
        }
    } else if (action == "menu" &&
               (state == GameState::LEVEL_COMPLETE || state == GameState::GAME_COMPLETE ||
                state == GameState::LICENSE)) {
        if (state != GameState::GAME_COMPLETE) {
            finish_session("stopped");
        }
        license_offset = 0;
        feedback_timer = 0;
        state = GameState::MENU;
    }
}

void FlowModel::apply_update() {
    if (feedback_timer > 0) {
        feedback_timer -= 1;
        if (feedback_timer == 0 && state == GameState::FEEDBACK) {
            advance_after_feedback();
        }
    }
}

void FlowModel::restart() {
    state = GameState::MENU;
    level = 0;
    trial = 0;
    feedback_timer = 0;
    focus = 0;
    license_offset = 0;
    held_finger.reset();
    total_trials = 0;
    total_right_low = 0;
    total_right_high = 0;
    session_open = false;
    trial_known = false;
    rects.clear();
    correct_index = -1;
    question_shown_ms = 0;
}

void FlowModel::observe_trial(const std::vector<Rect>& option_rects, int correct) {
    rects = option_rects;
    correct_index = correct;
    trial_known = true;
}

bool FlowModel::observe_total_score(int total_score) {
    if (total_score < total_right_low || total_score > total_right_high) {
        return false;
    }
    total_right_low = total_score;
    total_right_high = total_score;
    // A finished session's game takes no more answers, so the game's total is its count too.
    for (ExpectedSession& session : _finished) {
        if (session.game_id == _game_id) {
            session.right_low = total_score;
            session.right_high = total_score;
        }
    }
    return true;
}

std::vector<ExpectedSession> FlowModel::take_finished_sessions() {
    std::vector<ExpectedSession> out;
    out.swap(_finished);
    return out;
}

void FlowModel::start_new_game() {
    total_trials = 0;
    total_right_low = 0;
    total_right_high = 0;
    ++games_started;
    ++_game_id;
    start_level(0);
}

void FlowModel::start_level(int level_index) {
    if (!session_open) {
        session_open = true;
        _open = ExpectedSession{};
        _open.started_frame = _frame;
        _open.game_id = _game_id;
    }
    level = level_index;
    trial = 0;
    prepare_trial();
}

void FlowModel::prepare_trial() {
    focus = 0;
    state = GameState::PLAYING;
    question_shown_ms = soak_clock_ms(_frame);
    // The new trial's layout and right option are unknown until the soak reads them.
    trial_known = false;
    rects.clear();
    correct_index = -1;
}

void FlowModel::answer(int option_index) {
    if (state != GameState::PLAYING || option_index < 0 || option_index >= OPTION_COUNT) {
        return;
    }
    total_trials += 1;
    ++answers;
    if (!trial_known) {
        total_right_high += 1;
    } else if (option_index == correct_index) {
        total_right_low += 1;
        total_right_high += 1;
    }
    feedback_timer = _feedback_duration;
    state = GameState::FEEDBACK;
}

void FlowModel::advance_after_feedback() {
    if (trial + 1 < TRIALS_PER_LEVEL) {
        trial += 1;
        prepare_trial();
        return;
    }
    if (level + 1 >= TOTAL_LEVELS) {
        state = GameState::GAME_COMPLETE;
        ++games_completed;
        finish_session("completed");
    } else {
        state = GameState::LEVEL_COMPLETE;
        ++levels_completed;
    }
}

void FlowModel::go_next_level() {
    start_level(level + 1);
}

void FlowModel::press(std::optional<Point> point) {
    switch (state) {
        case GameState::MENU:
            start_new_game();
            break;
        case GameState::PLAYING:
            if (!answer_press_taken()) {
                ++presses_too_soon;
                break;
            }
            for (std::size_t i = 0; i < rects.size(); ++i) {
                if (rects[i].collidepoint(*point)) {
                    ++pressed_answers;
                    answer(static_cast<int>(i));
                    break;
                }
            }
            break;
        case GameState::LEVEL_COMPLETE:
            go_next_level();
            break;
        case GameState::GAME_COMPLETE:
        case GameState::LICENSE:
            state = GameState::MENU;
            break;
        case GameState::FEEDBACK:
            break;
    }
}

void FlowModel::scroll_guide(long long lines) {
    license_offset = static_cast<int>(
        std::clamp<long long>(static_cast<long long>(license_offset) + lines, 0, INT32_MAX));
}

void FlowModel::follow_finger(const SDL_Event& event, bool lifted) {
    if (!held_finger || event.tfinger.touchId != held_finger->touch_id ||
        event.tfinger.fingerId != held_finger->finger_id) {
        return;
    }
    if (const auto point = finger_point(event)) {
        // Half a line away from where it went down, in either direction, is a drag.
        const int slop = std::max(1, guide_line_step / 2);
        if (std::abs(point->x - held_finger->start.x) >= slop ||
            std::abs(point->y - held_finger->start.y) >= slop) {
            held_finger->dragged = true;
        }
        // Whole lines only, each counted from where the last one was taken; the finger moving
        // up pulls the text up.
        const int lines = (held_finger->anchor_y - point->y) / guide_line_step;
        held_finger->anchor_y -= lines * guide_line_step;
        scroll_guide(lines);
        guide_drag_lines += std::abs(lines);
    }
    if (lifted) {
        if (!held_finger->dragged) {
            state = GameState::MENU;
            ++guide_taps;
        }
        held_finger.reset();
    }
}

void FlowModel::finish_session(std::string_view status) {
    if (!session_open) {
        return;
    }
    session_open = false;
    _open.ended_frame = _frame;
    _open.status = std::string(status);
    _open.answers = total_trials;
    _open.right_low = total_right_low;
    _open.right_high = total_right_high;
    _finished.push_back(_open);
    ++sessions_finished;
}

}  // namespace salim::soak
