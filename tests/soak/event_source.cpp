// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/soak/event_source.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <sstream>

namespace salim::soak {

namespace {

// The keys the game acts on, the keypad's Enter (which it must ignore) among them.
constexpr std::array<SDL_Keycode, 12> HANDLED_KEYS{
    SDLK_SPACE, SDLK_RETURN, SDLK_ESCAPE, SDLK_i,  SDLK_t,    SDLK_c,
    SDLK_r,     SDLK_LEFT,   SDLK_RIGHT,  SDLK_UP, SDLK_DOWN, SDLK_KP_ENTER};

// The keys the review of wrong answers goes through, and some it must ignore.
constexpr std::array<SDL_Keycode, 9> REVIEW_KEYS{SDLK_RIGHT,    SDLK_DOWN, SDLK_SPACE,
                                                 SDLK_RETURN,   SDLK_LEFT, SDLK_UP,
                                                 SDLK_KP_ENTER, SDLK_t,    SDLK_c};

// Named keys apart from HANDLED_KEYS, drawn from by random_key_event. SDLK_KP_SPACE is a keycode
// of its own, so it must not pass for SDLK_SPACE, and SDLK_UNKNOWN stands for a press without a
// usable key.
constexpr std::array<SDL_Keycode, 20> OTHER_NAMED_KEYS{
    SDLK_F1,      SDLK_F12,  SDLK_TAB,      SDLK_BACKSPACE, SDLK_DELETE,
    SDLK_HOME,    SDLK_END,  SDLK_PAGEUP,   SDLK_PAGEDOWN,  SDLK_LSHIFT,
    SDLK_RCTRL,   SDLK_LALT, SDLK_LGUI,     SDLK_CAPSLOCK,  SDLK_PRINTSCREEN,
    SDLK_AC_BACK, SDLK_MENU, SDLK_KP_SPACE, SDLK_UNKNOWN,   SDLK_APPLICATION};

constexpr std::array<SDL_Keycode, 4> ARROWS{SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN};

// Event kinds the game ignores, but for fingers lifted or moved on the guide.
constexpr std::array<Uint32, 7> UNHANDLED_TYPES{SDL_KEYUP,    SDL_MOUSEMOTION,  SDL_MOUSEBUTTONUP,
                                                SDL_FINGERUP, SDL_FINGERMOTION, SDL_USEREVENT,
                                                SDL_TEXTINPUT};

}  // namespace

// Each random draw goes through _rng, so a seed repeats its run as long as the model also goes
// through the same states. The standard distributions may differ between library implementations,
// so a seed holds for one of them only.
EventSource::EventSource(std::uint64_t seed) : _rng(seed) {}

// p must lie in 0..1. Each call advances _rng, so adding, removing or reordering calls changes all
// that follows from a seed.
bool EventSource::chance(double p) {
    return std::bernoulli_distribution(p)(_rng);
}

// Both ends can be drawn, hence the "- 1" wherever a size is the upper bound. lo must not exceed
// hi, or the behaviour is undefined.
int EventSource::uniform(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(_rng);
}

// Rolls 0 to 39 give a wanderer (40%), 40 to 87 a steady player (48%) and 88 to 99 a sprinter
// (12%).
void EventSource::choose_temperament() {
    const int roll = uniform(0, 99);
    _temperament = roll < 40 ? Temperament::WANDERER
                             : (roll < 88 ? Temperament::STEADY : Temperament::SPRINTER);
    // Some players stop for the day part of the way, and go on another time from the title.
    _leave_at_level = chance(0.3) ? uniform(1, TOTAL_LEVELS - 1) : -1;
}

// Each event is applied to the model as soon as it is made, so the next one in the same frame is
// drawn from the state the last one left. The caller's model is therefore already ahead by this
// frame's events on return.
FrameInput EventSource::next_frame(FlowModel& model) {
    FrameInput input;
    // The count is fixed from the state at the start of the frame. A frame that begins in the menu
    // may thus hold 8 events, the later ones falling inside a game.
    const int count = events_this_frame(model);
    for (int i = 0; i < count; ++i) {
        // Checked before every event, not once a frame, so that a game started midway through a
        // frame gets its new player before its first event is drawn.
        if (model.games_started != _games_seen) {
            _games_seen = model.games_started;
            choose_temperament();
        }
        SDL_Event event = next_event(model);
        // This must come before the event is stored and applied, so that the list and the model
        // get the same coordinates.
        make_decidable(event, model);
        input.events.push_back(event);
        ++events_made;
        // After the first quit the short circuit keeps further events from the model, though they
        // are still made, listed and counted. A frame thus adds at most one to quits_made.
        if (!input.quits && !model.apply_event(event)) {
            input.quits = true;
            ++quits_made;
        }
    }
    return input;
}

int EventSource::events_this_frame(const FlowModel& model) {
    // While a message counts down, players mostly wait; the frames still pass, so the game
    // moves on without the events being spent where nearly all of them are ignored.
    if (model.waiting_for_next()) {
        // A wrong answer's message waits: the player reads it, then goes on.
        return chance(0.2) ? uniform(1, 3) : 0;
    }
    if (model.state == GameState::FEEDBACK) {
        const double busy = _temperament == Temperament::WANDERER ? 0.05
                            : _temperament == Temperament::STEADY ? 0.015
                                                                  : 0.01;
        return chance(busy) ? uniform(1, 8) : 0;
    }
    const bool between_games = model.state == GameState::MENU ||
                               model.state == GameState::LICENSE ||
                               model.state == GameState::GAME_COMPLETE;
    if (between_games || _temperament == Temperament::WANDERER) {
        return uniform(0, 8);
    }
    // A new question is mostly read before anything is pressed; a press on an answer would
    // not be taken yet. The frames pass with few events, so that the answers by mouse and
    // touch are not all spent too soon.
    if (model.state == GameState::PLAYING && !model.answer_press_taken() && !chance(0.1)) {
        return 0;
    }
    return chance(_temperament == Temperament::SPRINTER ? 0.9 : 0.6) ? uniform(1, 8) : 0;
}

// The checks run in order and the first that hits decides, so each later chance applies only to
// what the earlier ones let through. Moving a check changes the share of everything after it.
SDL_Event EventSource::next_event(const FlowModel& model) {
    const bool between_games = model.state == GameState::MENU ||
                               model.state == GameState::LICENSE ||
                               model.state == GameState::GAME_COMPLETE;
    // A close request now and then, more often from restless players.
    const double quit_chance =
        between_games || _temperament == Temperament::WANDERER ? 1.0 / 1000 : 1.0 / 200000;
    if (chance(quit_chance)) {
        SDL_Event event{};
        event.type = SDL_QUIT;
        return event;
    }
    const bool complete =
        model.state == GameState::LEVEL_COMPLETE || model.state == GameState::GAME_COMPLETE;
    // This comes before the between_games branch because GAME_COMPLETE belongs to both. The
    // remaining fifth goes on to the ordinary choices, so a review also meets events not meant for
    // it.
    if (complete && model.review && chance(0.8)) {
        return review_event(model);
    }
    // The wrong answers are gone over now and then, where there are any.
    if (complete && !model.review && model.review_count() > 0 && chance(0.15)) {
        return key_event(SDLK_t);
    }
    // The title's offer to go on is taken now and then, as a returning player does.
    if (model.state == GameState::MENU && model.continue_from && chance(0.4)) {
        return key_event(SDLK_c);
    }
    if (between_games) {
        // Mostly a way into the next game, so that games keep coming.
        if (model.state == GameState::MENU && chance(0.2)) {
            // Half of these are keys and half are mouse presses at a random point, which need not
            // hit anything.
            return chance(0.5) ? key_event(chance(0.5) ? SDLK_SPACE : SDLK_RETURN)
                               : mouse_event(model);
        }
        // The guide now and then, where the wheel scrolls.
        if (model.state == GameState::MENU && chance(0.1)) {
            return key_event(SDLK_i);
        }
        if (model.state == GameState::LICENSE) {
            // A finger once on the guide mostly goes on until it is lifted.
            if (_guide_finger && chance(0.9)) {
                return guide_finger_event(model);
            }
            const int roll = uniform(0, 99);
            if (roll < 45) {
                return wheel_event();
            }
            if (roll < 60) {
                return guide_finger_event(model);
            }
        }
        return any_event(model);
    }
    switch (_temperament) {
        case Temperament::WANDERER:
            return any_event(model);
        case Temperament::STEADY:
            // The false keeps Escape out of the draw from HANDLED_KEYS, so that stray keys do not
            // cut these games short; play_event has its own, rarer Escape.
            return chance(0.7) ? play_event(model, false) : any_event(model, false);
        case Temperament::SPRINTER:
            return chance(0.95) ? play_event(model, true) : any_event(model, false);
    }
    // Reached only if _temperament holds none of the named values; it also gives every path a
    // return value.
    return any_event(model);
}

SDL_Event EventSource::play_event(const FlowModel& model, bool sprint) {
    // Leaving a game in the middle is rare for these players, so most of their games end;
    // but for those who meant to stop at a level.
    if (chance(sprint ? 1.0 / 100000 : 1.0 / 8000) ||
        (_leave_at_level >= 0 && model.level >= _leave_at_level && chance(0.05))) {
        return key_event(SDLK_ESCAPE);
    }
    switch (model.state) {
        case GameState::PLAYING: {
            if (!sprint) {
                // A steady player looks around (arrows, stray presses) before answering.
                const int roll = uniform(0, 99);
                if (roll < 10) {
                    return answer_event(model, uniform(0, OPTION_COUNT - 1));
                }
                return roll < 55
                           ? key_event(
                                 ARROWS[static_cast<std::size_t>(uniform(0, ARROWS.size() - 1))])
                           : any_event(model, false);
            }
            if (!model.trial_known) {
                return key_event(SDLK_SPACE);
            }
            const long long trial_id =
                model.games_started * 1000 + static_cast<long long>(model.level) * 10 + model.trial;
            if (trial_id != _sprint_trial) {
                _sprint_trial = trial_id;
                _sprint_target = chance(0.85) ? model.correct_index : uniform(0, OPTION_COUNT - 1);
            }
            if (model.focus == _sprint_target || chance(0.3)) {
                return answer_event(model, _sprint_target);
            }
            const int row = model.focus / 2;
            const int target_row = _sprint_target / 2;
            if (row != target_row) {
                return key_event(target_row > row ? SDLK_DOWN : SDLK_UP);
            }
            return key_event(_sprint_target % 2 > model.focus % 2 ? SDLK_RIGHT : SDLK_LEFT);
        }
        case GameState::FEEDBACK:
            if (model.waiting_for_next() && chance(0.6)) {
                // Going on from a message that waits: a key, or a press wherever it lands.
                return chance(0.5) ? key_event(chance(0.5) ? SDLK_SPACE : SDLK_RETURN)
                                   : answer_event(model, uniform(0, OPTION_COUNT - 1));
            }
            // Impatient presses during the message's time must all be ignored.
            return chance(0.5) ? answer_event(model, uniform(0, OPTION_COUNT - 1))
                               : any_event(model, false);
        case GameState::LEVEL_COMPLETE:
            if (chance(sprint ? 0.9 : 0.25)) {
                return chance(0.6) ? key_event(chance(0.5) ? SDLK_SPACE : SDLK_RETURN)
                                   : mouse_event(model);
            }
            return any_event(model, false);
        default:
            return any_event(model, false);
    }
}

// The shares are 70% review keys, 5% Escape, 13% presses by mouse or finger and 12% strays. The
// strays are drawn without Escape, which keeps leaving the review near its 5%.
SDL_Event EventSource::review_event(const FlowModel& model) {
    const int roll = uniform(0, 99);
    if (roll < 70) {
        return key_event(REVIEW_KEYS[static_cast<std::size_t>(uniform(0, REVIEW_KEYS.size() - 1))]);
    }
    if (roll < 75) {
        return key_event(SDLK_ESCAPE);
    }
    if (roll < 88) {
        return chance(0.5) ? mouse_event(model) : finger_event(model);
    }
    return any_event(model, false);
}

// With known buttons about 42% of answers are mouse presses, 18% touches and 40% keys. If the
// trial is unknown or the option has no rectangle, it is always a key.
SDL_Event EventSource::answer_event(const FlowModel& model, int option) {
    if (model.trial_known && option < static_cast<int>(model.rects.size()) && chance(0.6)) {
        // A press somewhere on the chosen button, by mouse or by touch.
        const Rect& r = model.rects[static_cast<std::size_t>(option)];
        // right() and bottom() are one past the last pixel, so 1 is taken off. A rectangle without
        // width or height would give uniform an empty range.
        const int x = uniform(r.x, r.right() - 1);
        const int y = uniform(r.y, r.bottom() - 1);
        SDL_Event event{};
        if (chance(0.7)) {
            event.type = SDL_MOUSEBUTTONDOWN;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = SDL_PRESSED;
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = y;
        } else {
            event.type = SDL_FINGERDOWN;
            event.tfinger.touchId = 1;
            event.tfinger.fingerId = uniform(0, 9);
            // The middle of the pixel, so that the fraction maps back onto it.
            event.tfinger.x = static_cast<float>((x + 0.5) / SCREEN_WIDTH);
            // Without the half, rounding to float could leave the product of fraction and height
            // just under y, and cutting it to a whole number would give the pixel above.
            event.tfinger.y = static_cast<float>((y + 0.5) / SCREEN_HEIGHT);
            event.tfinger.pressure = 1.0F;
        }
        return event;
    }
    // The key carries no option, so the choice passed in has no effect on this path.
    return key_event(chance(0.5) ? SDLK_SPACE : SDLK_RETURN);
}

// The mix is 40% keys, 22% mouse, 14% finger, 12% wheel and 12% other kinds. may_leave reaches
// only the keys.
SDL_Event EventSource::any_event(const FlowModel& model, bool may_leave) {
    const int roll = uniform(0, 99);
    if (roll < 40) {
        return random_key_event(may_leave);
    }
    if (roll < 62) {
        return mouse_event(model);
    }
    if (roll < 76) {
        return finger_event(model);
    }
    if (roll < 88) {
        return wheel_event();
    }
    return other_event();
}

SDL_Event EventSource::key_event(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    // SDL looks the scancode up in the current keyboard layout and gives SDL_SCANCODE_UNKNOWN for
    // a key that has none, as many of the random codes do.
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    return event;
}

SDL_Event EventSource::random_key_event(bool may_leave) {
    SDL_Keycode key = SDLK_UNKNOWN;
    const int roll = uniform(0, 99);
    if (roll < 50) {
        // Drawing again, rather than replacing Escape by a fixed key, leaves the other eleven keys
        // equally likely.
        do {
            key = HANDLED_KEYS[static_cast<std::size_t>(uniform(0, HANDLED_KEYS.size() - 1))];
        } while (key == SDLK_ESCAPE && !may_leave);
    } else if (roll < 65) {
        // SDL names letter keys by their lowercase codes, so the capitals are codes that a handler
        // for the letter must not match. The lowercase range includes handled letters such as i
        // and t.
        key = chance(0.8) ? 'a' + uniform(0, 25) : 'A' + uniform(0, 25);
    } else if (roll < 75) {
        // These keypad codes follow one another without gaps, so the offset reaches each key from
        // divide to period, Enter among them.
        key = SDLK_KP_DIVIDE + uniform(0, SDLK_KP_PERIOD - SDLK_KP_DIVIDE);
    } else if (roll < 85) {
        key = OTHER_NAMED_KEYS[static_cast<std::size_t>(uniform(0, OTHER_NAMED_KEYS.size() - 1))];
    } else {
        // The whole 32-bit range, negative values included, so most of these codes name no key at
        // all.
        key = static_cast<SDL_Keycode>(std::uniform_int_distribution<std::int32_t>(
            std::numeric_limits<std::int32_t>::min(),
            std::numeric_limits<std::int32_t>::max())(_rng));
    }
    SDL_Event event = key_event(key);
    // A held key repeats; only its first press may count.
    if (chance(0.1)) {
        // Starts at 1 because 0 marks a first press.
        event.key.repeat = static_cast<Uint8>(uniform(1, 255));
    }
    // Handled keys thus also arrive with any mixture of Shift, Ctrl, locks and the like.
    event.key.keysym.mod = static_cast<Uint16>(uniform(0, 0xFFFF));
    return event;
}

// The bands are 15% on a button, 40% in the window, 15% near its corners, 20% up to 5000 pixels
// outside and 10% extreme values. Without known buttons the first band falls to the window, making
// it 55%.
Point EventSource::random_point(const FlowModel& model) {
    const int roll = uniform(0, 99);
    if (roll < 15 && model.trial_known && !model.rects.empty()) {
        const Rect& r = model.rects[static_cast<std::size_t>(
            uniform(0, static_cast<int>(model.rects.size()) - 1))];
        // Braces evaluate from left to right, so x is drawn before y with every compiler; plain
        // function arguments would not promise that, and a seed could then give other points.
        return {uniform(r.x, r.right() - 1), uniform(r.y, r.bottom() - 1)};
    }
    if (roll < 55) {
        return {uniform(0, SCREEN_WIDTH - 1), uniform(0, SCREEN_HEIGHT - 1)};
    }
    if (roll < 70) {
        // On and just beside the screen's edges.
        constexpr std::array<int, 5> offsets{-2, -1, 0, 1, 2};
        // With edge 0 this gives -2 to 2, and with SCREEN_WIDTH it covers the last column,
        // SCREEN_WIDTH - 1, as well as the first one outside.
        const auto near = [&](int edge) {
            return edge + offsets[static_cast<std::size_t>(uniform(0, offsets.size() - 1))];
        };
        // Both coordinates lie near an edge, so the point is always close to one of the four
        // corners.
        return {near(chance(0.5) ? 0 : SCREEN_WIDTH), near(chance(0.5) ? 0 : SCREEN_HEIGHT)};
    }
    if (roll < 90) {
        return {uniform(-5000, SCREEN_WIDTH + 5000), uniform(-5000, SCREEN_HEIGHT + 5000)};
    }
    // Values at which adding or subtracting an offset in a hit test would overflow an int.
    constexpr std::array<int, 6> extremes{INT_MIN, INT_MIN + 1, -1, INT_MAX - 1, INT_MAX, 0};
    return {extremes[static_cast<std::size_t>(uniform(0, extremes.size() - 1))],
            extremes[static_cast<std::size_t>(uniform(0, extremes.size() - 1))]};
}

SDL_Event EventSource::mouse_event(const FlowModel& model) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    // SDL numbers the left button 1, so 2 to 5 are the middle, right and two extra buttons.
    event.button.button = chance(0.6) ? SDL_BUTTON_LEFT : static_cast<Uint8>(uniform(2, 5));
    event.button.state = SDL_PRESSED;
    event.button.clicks = static_cast<Uint8>(uniform(1, 3));
    const Point p = random_point(model);
    event.button.x = p.x;
    event.button.y = p.y;
    return event;
}

// Ordinary fractions make up 55%, values up to ten windows away 20%, and the special ones below
// 25%.
float EventSource::random_fraction() {
    const int roll = uniform(0, 99);
    if (roll < 55) {
        return std::uniform_real_distribution<float>(0.0F, 1.0F)(_rng);
    }
    if (roll < 75) {
        return std::uniform_real_distribution<float>(-10.0F, 10.0F)(_rng);
    }
    // 1.0F + FLT_EPSILON is the smallest float above 1. NaN fails every ordered comparison, so a
    // check written as "x < 0 or x >= width" lets it through. FLT_MAX and the infinities do not
    // fit an int after scaling.
    constexpr std::array<float, 12> specials{0.0F,
                                             1.0F,
                                             -0.0F,
                                             -FLT_MIN,
                                             1.0F + FLT_EPSILON,
                                             FLT_MAX,
                                             -FLT_MAX,
                                             std::numeric_limits<float>::denorm_min(),
                                             std::numeric_limits<float>::infinity(),
                                             -std::numeric_limits<float>::infinity(),
                                             std::numeric_limits<float>::quiet_NaN(),
                                             -std::numeric_limits<float>::quiet_NaN()};
    return specials[static_cast<std::size_t>(uniform(0, specials.size() - 1))];
}

SDL_Event EventSource::finger_event(const FlowModel& model) {
    SDL_Event event{};
    event.type = SDL_FINGERDOWN;
    // Device and finger numbers have the same ranges as in guide_finger_event, so a stray touch
    // may carry the same pair as the finger on the guide.
    event.tfinger.touchId = uniform(0, 3);
    event.tfinger.fingerId = uniform(0, 9);
    if (model.trial_known && !model.rects.empty() && chance(0.15)) {
        const Rect& r = model.rects[static_cast<std::size_t>(
            uniform(0, static_cast<int>(model.rects.size()) - 1))];
        event.tfinger.x = static_cast<float>((uniform(r.x, r.right() - 1) + 0.5) / SCREEN_WIDTH);
        event.tfinger.y = static_cast<float>((uniform(r.y, r.bottom() - 1) + 0.5) / SCREEN_HEIGHT);
    } else {
        event.tfinger.x = random_fraction();
        event.tfinger.y = random_fraction();
    }
    event.tfinger.pressure = random_fraction();
    return event;
}

SDL_Event EventSource::wheel_event() {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    const int roll = uniform(0, 99);
    if (roll < 60) {
        event.wheel.y = uniform(-3, 3);
    } else if (roll < 85) {
        event.wheel.y = uniform(-1000000, 1000000);
    } else {
        // Negating INT_MIN overflows, since 2147483648 is one more than INT_MAX; the neighbours
        // test the values just inside that limit.
        constexpr std::array<Sint32, 6> extremes{INT_MIN, INT_MIN + 1, INT_MIN + 2,
                                                 INT_MAX, INT_MAX - 1, INT_MAX - 2};
        event.wheel.y = extremes[static_cast<std::size_t>(uniform(0, extremes.size() - 1))];
    }
    event.wheel.x = uniform(-5, 5);
    // A float holds 24 significant bits, so INT_MAX becomes 2147483648.0 here and preciseY can
    // differ from y at large values.
    event.wheel.preciseY = static_cast<float>(event.wheel.y);
    // Only the direction is marked; y keeps its sign as drawn.
    event.wheel.direction = chance(0.9) ? SDL_MOUSEWHEEL_NORMAL : SDL_MOUSEWHEEL_FLIPPED;
    return event;
}

// Tells one touch over several calls: down, then the moves, then up. The touch lives in
// _guide_finger, which next_event continues only while the guide is shown, so one left down there
// is resumed at the next visit.
SDL_Event EventSource::guide_finger_event(const FlowModel& model) {
    SDL_Event event{};
    event.tfinger.pressure = 1.0F;
    if (!_guide_finger) {
        // Taps (no moves, or only a tremble) and drags of a few moves; second fingers come
        // from the other events.
        _guide_finger = GuideFinger{uniform(0, 3), uniform(0, 9), uniform(0, SCREEN_WIDTH - 1),
                                    uniform(0, SCREEN_HEIGHT - 1), chance(0.3) ? 0 : uniform(1, 8)};
        event.type = SDL_FINGERDOWN;
    } else {
        // A step of zero or less would turn the ranges below around and give uniform a lower end
        // above its upper one.
        const int step = std::max(1, model.guide_line_step);
        GuideFinger& finger = *_guide_finger;
        if (chance(0.2)) {
            // A tremble of a few pixels, which may or may not make it a drag.
            finger.x += uniform(-step / 2 - 1, step / 2 + 1);
            // With a step of 20 the tremble reaches 11 pixels either way, just over half a step.
            finger.y += uniform(-step / 2 - 1, step / 2 + 1);
        } else {
            finger.y += uniform(-3 * step, 3 * step);
            finger.x += uniform(-step, step);
        }
        // moves_left is tested before it is lowered: 2 gives motion, motion, up, and 0 gives up
        // straight after down. The position has changed by then in either case, so even a tap may
        // lift a little beside where it landed.
        event.type = finger.moves_left > 0 ? SDL_FINGERMOTION : SDL_FINGERUP;
        finger.moves_left -= 1;
    }
    event.tfinger.touchId = _guide_finger->touch_id;
    event.tfinger.fingerId = _guide_finger->finger_id;
    // The middle of the pixel, so that the fraction maps back onto it; a finger dragged past
    // the window's edge gives fractions outside 0..1.
    event.tfinger.x = static_cast<float>((_guide_finger->x + 0.5) / SCREEN_WIDTH);
    event.tfinger.y = static_cast<float>((_guide_finger->y + 0.5) / SCREEN_HEIGHT);
    if (event.type == SDL_FINGERUP) {
        // Cleared only after the numbers and position have been read from it; the next call then
        // starts a new touch.
        _guide_finger.reset();
    }
    return event;
}

SDL_Event EventSource::other_event() {
    SDL_Event event{};
    event.type = UNHANDLED_TYPES[static_cast<std::size_t>(uniform(0, UNHANDLED_TYPES.size() - 1))];
    switch (event.type) {
        case SDL_KEYUP:
            // Escape may be released here even for players kept from pressing it, as may_leave
            // does not reach this method.
            event.key.keysym.sym =
                HANDLED_KEYS[static_cast<std::size_t>(uniform(0, HANDLED_KEYS.size() - 1))];
            break;
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            // SDL_Event is a union in which x and y lie at the same place for button and motion
            // events, so one set of writes serves both. The upper ends here are one pixel outside
            // the window.
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = uniform(0, SCREEN_WIDTH);
            event.button.y = uniform(0, SCREEN_HEIGHT);
            break;
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            event.tfinger.x = random_fraction();
            event.tfinger.y = random_fraction();
            break;
        case SDL_TEXTINPUT:
            event.text.text[0] = ' ';
            break;
        default:
            // Of the types in the list only SDL_USEREVENT gets here.
            event.user.code = uniform(INT_MIN, INT_MAX);
            break;
    }
    return event;
}

// Moves a press whose outcome the model cannot foretell to a place clear of the buttons, so that
// model and game cannot part ways over it. The kind of event stays, and the moved point is not
// tested again.
void EventSource::make_decidable(SDL_Event& event, const FlowModel& model) {
    if (model.press_is_decidable(model.press_point(event))) {
        return;
    }
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        // Gives x from -101 to -1, left of the window, whatever y is.
        event.button.x = -1 - uniform(0, 100);
    } else {
        // A touch at the right edge lands one past the last pixel column, beside every button.
        event.tfinger.x = chance(0.5) ? 1.0F : std::numeric_limits<float>::quiet_NaN();
    }
}

std::string describe(const SDL_Event& event) {
    std::ostringstream out;
    switch (event.type) {
        case SDL_QUIT:
            out << "quit";
            break;
        case SDL_KEYDOWN:
            // Repeat and button number are Uint8, which a stream would print as characters, hence
            // the casts to int here and below. SDL_GetKeyName gives an empty string for a key
            // without a name, so the number is written too.
            out << "key " << event.key.keysym.sym << " (" << SDL_GetKeyName(event.key.keysym.sym)
                << ") repeat " << static_cast<int>(event.key.repeat);
            break;
        case SDL_MOUSEBUTTONDOWN:
            out << "mouse " << static_cast<int>(event.button.button) << " at " << event.button.x
                << "," << event.button.y;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // The pair before "at" is the touch device and the finger, which lets the events of
            // one touch be followed through a log.
            out << (event.type == SDL_FINGERDOWN     ? "finger down"
                    : event.type == SDL_FINGERMOTION ? "finger moved"
                                                     : "finger up")
                << " " << event.tfinger.touchId << "/" << event.tfinger.fingerId << " at "
                << event.tfinger.x << "," << event.tfinger.y;
            break;
        case SDL_MOUSEWHEEL:
            out << "wheel " << event.wheel.y;
            break;
        default:
            // Key releases, mouse motion, button releases, text and user events are told apart
            // only by their SDL type number.
            out << "event type " << event.type;
            break;
    }
    return out.str();
}

}  // namespace salim::soak
