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
    if (state == GameState::MENU && continue_from) {
        ++events_on_offer;
    }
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
            const bool complete =
                state == GameState::LEVEL_COMPLETE || state == GameState::GAME_COMPLETE;
            if (review && complete) {
                review_key(key);
            } else if (key == SDLK_t) {
                if (complete) {
                    open_review();
                }
            } else if (key == SDLK_c) {
                if (state == GameState::MENU) {
                    continue_game();
                }
            } else if (key == SDLK_n) {
                if (state == GameState::MENU && quick_key) {
                    quick_after_wrong = !quick_after_wrong;
                }
            } else if (key == SDLK_i) {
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
                    start_game_at(0);
                } else if (state == GameState::PLAYING) {
                    answer(focus);
                } else if (state == GameState::LEVEL_COMPLETE) {
                    go_next_level();
                } else if (state == GameState::GAME_COMPLETE) {
                    state = GameState::MENU;
                } else if (waiting_for_next()) {
                    ++messages_gone_on;
                    advance_after_feedback();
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
    const bool complete = state == GameState::LEVEL_COMPLETE || state == GameState::GAME_COMPLETE;
    // While the review lies over its screen, the page's other actions are stale ones.
    const bool reviewing = complete && review.has_value();
    if ((action == "start" && state == GameState::MENU) ||
        (action == "continue" && state == GameState::MENU && continue_from)) {
        // The page's start clears what the title may have kept from before.
        license_offset = 0;
        feedback_timer = 0;
        if (action == "start") {
            start_game_at(0);
        } else {
            ++games_continued_by_page;
            continue_game();
        }
    } else if (action == "guide" && state == GameState::MENU) {
        state = GameState::LICENSE;
    } else if (action == "review" && complete && !reviewing) {
        if (review_count() > 0) {
            ++reviews_opened_by_page;
        }
        open_review();
    } else if (action == "review-next" && reviewing) {
        review_next();
    } else if (action == "review-prev" && reviewing) {
        review_previous();
    } else if (action == "review-close" && reviewing) {
        close_review();
    } else if (reviewing) {
        return;
    } else if (action == "next" && state == GameState::LEVEL_COMPLETE) {
        go_next_level();
    } else if (action == "next-question" && waiting_for_next()) {
        ++messages_gone_on;
        advance_after_feedback();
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
        if (feedback_timer == 0 && state == GameState::FEEDBACK && !feedback_held) {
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
    level_wrong = 0;
    game_wrong = 0;
    unsettled_answers = 0;
    review.reset();
    review_index = 0;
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
    // The answers on unseen trials that the total does not count were wrong. One answer at
    // most is given in a frame, so each is told apart; were there more, only all right or all
    // wrong would say which.
    const int unsettled = unsettled_answers;
    const int unsettled_wrong = unsettled - (total_score - total_right_low);
    level_wrong += unsettled_wrong;
    game_wrong += unsettled_wrong;
    const auto settle = [&](std::vector<ExpectedAnswer>& given) {
        for (ExpectedAnswer& answer : given) {
            if (!answer.right && (unsettled_wrong == 0 || unsettled_wrong == unsettled)) {
                answer.right = unsettled_wrong == 0;
            }
        }
    };
    unsettled_answers = 0;
    total_right_low = total_score;
    total_right_high = total_score;
    if (session_open) {
        settle(_open.answers);
    }
    // A finished session's game takes no more answers, so the game's total is its count too.
    for (ExpectedSession& session : _finished) {
        if (session.game_id == _game_id) {
            session.right_low = total_score;
            session.right_high = total_score;
            settle(session.answers);
        }
    }
    return true;
}

int FlowModel::review_count() const {
    return state == GameState::LEVEL_COMPLETE  ? level_wrong
           : state == GameState::GAME_COMPLETE ? game_wrong
                                               : 0;
}

std::vector<ExpectedSession> FlowModel::take_finished_sessions() {
    std::vector<ExpectedSession> out;
    out.swap(_finished);
    return out;
}

void FlowModel::start_game_at(int level_index) {
    total_trials = 0;
    total_right_low = 0;
    total_right_high = 0;
    // Answers of the game before that are still unsettled stay so: the new total no longer
    // counts them.
    unsettled_answers = 0;
    ++games_started;
    ++_game_id;
    start_level(level_index);
}

void FlowModel::continue_game() {
    if (!continue_from) {
        return;
    }
    ++games_continued;
    start_game_at(*continue_from - 1);
}

void FlowModel::start_level(int level_index) {
    if (!session_open) {
        session_open = true;
        _open = ExpectedSession{};
        _open.started_frame = _frame;
        _open.first_level = level_index + 1;
        _open.game_id = _game_id;
        // A new session is a new game, whose review holds its own wrong answers only.
        game_wrong = 0;
    }
    level_wrong = 0;
    review.reset();
    review_index = 0;
    level = level_index;
    trial = 0;
    prepare_trial();
}

void FlowModel::prepare_trial() {
    focus = 0;
    feedback_held = false;
    hold_known = true;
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
    ExpectedAnswer given{level + 1, trial + 1, std::nullopt};
    if (!trial_known) {
        total_right_high += 1;
        ++unsettled_answers;
    } else if (option_index == correct_index) {
        total_right_low += 1;
        total_right_high += 1;
        given.right = true;
    } else {
        ++level_wrong;
        ++game_wrong;
        given.right = false;
    }
    // Only a wrong answer's message waits; the model learns it for an unseen trial from the game.
    hold_known = trial_known;
    feedback_held = trial_known && option_index != correct_index && !quick_after_wrong;
    _open.answers.push_back(given);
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
            start_game_at(0);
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
            if (review) {
                review_next();
            } else {
                go_next_level();
            }
            break;
        case GameState::GAME_COMPLETE:
            if (review) {
                review_next();
            } else {
                state = GameState::MENU;
            }
            break;
        case GameState::LICENSE:
            state = GameState::MENU;
            break;
        case GameState::FEEDBACK:
            if (waiting_for_next()) {
                ++messages_gone_on;
                advance_after_feedback();
            }
            break;
    }
}

bool FlowModel::waiting_for_next() const {
    return state == GameState::FEEDBACK && feedback_held && feedback_timer == 0;
}

bool FlowModel::observe_hold(bool held) {
    if (hold_known) {
        return held == feedback_held;
    }
    feedback_held = held;
    hold_known = true;
    return true;
}

void FlowModel::open_review() {
    if (review_count() == 0) {
        return;
    }
    review = state == GameState::LEVEL_COMPLETE ? ReviewScope::LEVEL : ReviewScope::GAME;
    review_index = 0;
    ++reviews_opened;
    if (*review == ReviewScope::GAME) {
        ++reviews_of_games;
    }
}

void FlowModel::review_key(int key) {
    switch (key) {
        case SDLK_RIGHT:
        case SDLK_DOWN:
        case SDLK_SPACE:
        case SDLK_RETURN:
            review_next();
            break;
        case SDLK_LEFT:
        case SDLK_UP:
            review_previous();
            break;
        case SDLK_ESCAPE:
            close_review();
            break;
        default:
            break;
    }
}

void FlowModel::review_next() {
    if (review_index + 1 >= review_count()) {
        ++reviews_passed_last;
        review.reset();
        review_index = 0;
        return;
    }
    ++review_index;
    ++review_steps;
}

void FlowModel::review_previous() {
    // At the first answer it stays there.
    if (review_index > 0) {
        --review_index;
        ++review_steps;
    }
}

void FlowModel::close_review() {
    ++reviews_closed;
    review.reset();
    review_index = 0;
}

void FlowModel::update_continue_point(const ExpectedSession& session) {
    // A session left before its first answer leaves the offer as the game before it made it.
    if (session.answers.empty()) {
        return;
    }
    continue_from.reset();
    if (session.status == "completed") {
        return;
    }
    // The level after the highest one whose last question was answered; with none, the level
    // the session began at, which is the lowest it answered.
    int from = TOTAL_LEVELS + 1;
    int after_completed = 0;
    for (const ExpectedAnswer& answer : session.answers) {
        from = std::min(from, answer.level);
        if (answer.question == TRIALS_PER_LEVEL) {
            after_completed = std::max(after_completed, answer.level + 1);
        }
    }
    if (after_completed > 0) {
        from = after_completed;
    }
    if (from > 1 && from <= TOTAL_LEVELS) {
        continue_from = from;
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
    _open.right_low = total_right_low;
    _open.right_high = total_right_high;
    update_continue_point(_open);
    _finished.push_back(_open);
    ++sessions_finished;
}

}  // namespace salim::soak
