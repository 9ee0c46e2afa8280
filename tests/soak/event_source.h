// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/soak/flow_model.h"

namespace salim::soak {

// How the imagined player of one game behaves. A wanderer presses anything at any time; a steady
// player mostly answers, with stray presses between; a sprinter answers at once with the
// keyboard, mostly rightly, so that whole games are played through in few events.
enum class Temperament { WANDERER, STEADY, SPRINTER };

// The input of one frame.
struct FrameInput {
    std::vector<SDL_Event> events;
    // Whether a close request is among the events; the game ignores the events after it.
    bool quits = false;
};

// Makes each frame's random input events. Every event is given to the model as it is made, so
// the next one is chosen against the state the earlier ones left, as the game will see them.
// Most events serve the play (answers, arrows, presses on the buttons); the rest is every other
// key, every mouse button, touches and wheel steps inside, beside and far outside the window,
// numbers that are not numbers, and event kinds the game does not handle.
class EventSource {
  public:
    explicit EventSource(std::uint64_t seed);

    FrameInput next_frame(FlowModel& model);

    std::mt19937_64& rng() { return _rng; }

    // Counts of what was made, for the report.
    long long events_made = 0;
    long long quits_made = 0;

  private:
    void choose_temperament();
    int events_this_frame(const FlowModel& model);
    SDL_Event next_event(const FlowModel& model);

    // Any event at all; Escape only when `may_leave` is set, since the players who mean to
    // finish a game leave it on purpose only now and then.
    SDL_Event any_event(const FlowModel& model, bool may_leave = true);
    SDL_Event play_event(const FlowModel& model, bool sprint);
    // An event for the open review of wrong answers: mostly a way through it, back or out.
    SDL_Event review_event(const FlowModel& model);
    SDL_Event answer_event(const FlowModel& model, int option);
    SDL_Event key_event(SDL_Keycode key);
    SDL_Event random_key_event(bool may_leave);
    SDL_Event mouse_event(const FlowModel& model);
    SDL_Event finger_event(const FlowModel& model);
    SDL_Event wheel_event();
    // The next event of a finger's drag or tap on the guide, started anew when none is going.
    SDL_Event guide_finger_event(const FlowModel& model);
    SDL_Event other_event();
    Point random_point(const FlowModel& model);
    float random_fraction();
    // Makes a press whose outcome the model cannot decide harmless: it is moved off the screen.
    void make_decidable(SDL_Event& event, const FlowModel& model);

    bool chance(double p);
    int uniform(int lo, int hi);

    std::mt19937_64 _rng;
    Temperament _temperament = Temperament::WANDERER;
    long long _games_seen = 0;
    // The level (from 0) in which the player of this game means to stop, or -1.
    int _leave_at_level = -1;
    // A finger on the guide: its ids, where it is in pixels, and how many moves are left
    // before it is lifted.
    struct GuideFinger {
        SDL_TouchID touch_id = 0;
        SDL_FingerID finger_id = 0;
        int x = 0;
        int y = 0;
        int moves_left = 0;
    };
    std::optional<GuideFinger> _guide_finger;
    // The option a sprinter means to choose, and the trial it was chosen for.
    int _sprint_target = 0;
    long long _sprint_trial = -1;
};

// A short description of an event for a failure report.
std::string describe(const SDL_Event& event);

}  // namespace salim::soak
