// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/rect.h"
#include "content/constants.h"

union SDL_Event;

namespace salim::soak {

// One answer as the answer log must hold it: the level and question as the screen showed them
// (from 1), and whether it was right when the model saw the trial or the score told.
struct ExpectedAnswer {
    int level = 1;
    int question = 1;
    std::optional<bool> right;
};

// A session as the log must hold it once it is finished. The number of right answers is known
// exactly only when the model saw which option was right; otherwise it is a range.
struct ExpectedSession {
    long long started_frame = 0;
    long long ended_frame = 0;
    std::string status;
    // The level (from 1) the session began at: 1, or the one a continued game went on from.
    int first_level = 1;
    std::vector<ExpectedAnswer> answers;
    int right_low = 0;
    int right_high = 0;
    // The game that the session belongs to, counted from 1 over the whole run.
    long long game_id = 0;
};

// The clock that the soak gives its game and its model alike: a frame's 1000/60 milliseconds
// for every frame, so that a run repeats exactly.
std::uint64_t soak_clock_ms(long long frame);

// A reference model of the game flow, written from the rules of the screens and kept apart from
// the engine's code: the soak feeds it every event and page action it gives the game and then
// compares the two. It knows nothing of the trials' contents, so the soak tells it the layout and
// right option of each trial once the game shows it (observe_trial); until then a press on the
// screen during play cannot be decided, and the event source avoids such presses.
class FlowModel {
  public:
    // `feedback_duration` is the number of frames a feedback message lasts in the build under
    // test; `screen_w` and `screen_h` the size of the screen in pixels.
    FlowModel(int feedback_duration, int screen_w, int screen_h);

    // The frame whose events, page action and update come next; sessions are timed by it.
    void begin_frame(long long frame);

    // Follows one input event. Returns false for the window's close request, after which the
    // game looks at no further event of the frame.
    bool apply_event(const SDL_Event& event);

    // Follows one page action of the browser build ("start", "continue", "guide", "next", "menu",
    // "answer:N", "review", "review-next", "review-prev", "review-close" or anything else).
    void apply_page_action(std::string_view action);

    // Follows the frame's update: the feedback timer and what its end leads to.
    void apply_update();

    // The game was closed and a fresh one opened on the same log: back to the title screen with
    // every value at its start. The open session must have been finished before.
    void restart();

    // The layout and right option of the trial now shown; only meaningful while playing.
    void observe_trial(const std::vector<Rect>& option_rects, int correct_index);

    // The game's total of right answers after a frame, which settles what the model could not
    // decide itself: the total, and with it whether the answers given on unseen trials were
    // wrong, which the review of wrong answers counts. False when the total lies outside what
    // the model allows.
    bool observe_total_score(int total_score);

    // The wrong answers the review of the complete screen now shown would go over.
    int review_count() const;

    // Whether a press on an answer now would be taken: only once the double-click time has
    // passed since the question was shown, by the clock of the frame.
    bool answer_press_taken() const;

    // Whether a press at `point` would have an outcome the model can predict.
    bool press_is_decidable(std::optional<Point> point) const;

    // The point of a press as the desktop game sees it, or nothing.
    std::optional<Point> press_point(const SDL_Event& event) const;

    // The point of a finger event (down, moving or lifted) as the desktop game sees it.
    std::optional<Point> finger_point(const SDL_Event& event) const;

    // Sessions finished since the last call, oldest first.
    std::vector<ExpectedSession> take_finished_sessions();

    GameState state = GameState::MENU;
    int level = 0;
    int trial = 0;
    int feedback_timer = 0;
    // Whether the message of the answer waits for the player once its time is over (a wrong
    // answer's does); unknown for an answer to a trial the model had not seen, until the game
    // shows it (observe_hold).
    bool feedback_held = false;
    bool hold_known = true;
    // 틀려도 바로 넘어가기, which the key N turns on and off on the desktop's title; it is kept
    // in the log folder, so a game object made again keeps it.
    bool quick_after_wrong = false;
    bool quick_key = true;
    // Whether the message has had its time and waits for Space, Return, a press or 다음 문제.
    bool waiting_for_next() const;
    // Tells the model whether the message of an answer it could not judge waits; false when the
    // model knew and `held` says otherwise.
    bool observe_hold(bool held);
    int focus = 0;
    int license_offset = 0;
    // The lines that Page Up and Page Down scroll the guide by, as the game's renderer says.
    int guide_page_lines = 1;
    // The distance between two guide lines, which one line of a finger's drag scrolls by.
    int guide_line_step = 1;
    // The finger held on the guide: where it went down, where the guide last moved a line,
    // and whether it has moved far enough to be a drag rather than a tap.
    struct HeldFinger {
        long long touch_id = 0;
        long long finger_id = 0;
        Point start;
        int anchor_y = 0;
        bool dragged = false;
    };
    std::optional<HeldFinger> held_finger;
    int total_trials = 0;
    int total_right_low = 0;
    int total_right_high = 0;
    bool session_open = false;
    // Whether the model knows the layout and the right option of the trial on the screen.
    bool trial_known = false;
    std::vector<Rect> rects;
    int correct_index = -1;
    // The wrong answers of the level and of the game (the session) that the model knows of, and
    // how many answers it has not yet been told the rightness of; one of those may be wrong.
    int level_wrong = 0;
    int game_wrong = 0;
    int unsettled_answers = 0;
    // The review of wrong answers that lies over a complete screen: which list it goes over
    // (nothing while closed) and the answer it shows (from 0).
    enum class ReviewScope { LEVEL, GAME };
    std::optional<ReviewScope> review;
    int review_index = 0;
    // The level (from 1) the title offers to go on from, worked out from the sessions finished
    // so far; nothing when the last game with answers completed or none could be gone on with.
    std::optional<int> continue_from;
    // The double-click time the soak's game is given, and when the question on the screen was
    // shown by soak_clock_ms.
    std::uint64_t double_click_ms = 500;
    std::uint64_t question_shown_ms = 0;

    // Counts over the whole run, for the report.
    long long games_started = 0;
    long long levels_completed = 0;
    long long games_completed = 0;
    long long answers = 0;
    long long presses_too_soon = 0;
    // Wrong answers' messages gone on from (a key, a press, the page's 다음 문제).
    long long messages_gone_on = 0;
    long long pressed_answers = 0;
    long long page_answers = 0;
    long long escapes_from_play = 0;
    long long sessions_finished = 0;
    long long guide_wheel_steps = 0;
    long long guide_drag_lines = 0;
    long long guide_taps = 0;
    long long events_on_offer = 0;
    long long games_continued = 0;
    long long games_continued_by_page = 0;
    long long reviews_opened = 0;
    long long reviews_opened_by_page = 0;
    long long reviews_of_games = 0;
    long long review_steps = 0;
    long long reviews_closed = 0;
    long long reviews_passed_last = 0;
    std::array<long long, GAME_STATES.size()> events_in_state{};

  private:
    // A new game from level `level_index` (from 0): by the title's start, or going on from the
    // level it offers.
    void start_game_at(int level_index);
    void continue_game();
    void start_level(int level_index);
    void prepare_trial();
    void answer(int option_index);
    void advance_after_feedback();
    void go_next_level();
    void press(std::optional<Point> point);
    void open_review();
    // A key while the review is open: it takes them all.
    void review_key(int key);
    void review_next();
    void review_previous();
    void close_review();
    // The offer to go on after `session` finished, from what was answered in it.
    void update_continue_point(const ExpectedSession& session);
    void scroll_guide(long long lines);
    void follow_finger(const SDL_Event& event, bool lifted);
    void finish_session(std::string_view status);

    int _feedback_duration;
    int _screen_w;
    int _screen_h;
    long long _frame = 0;
    long long _game_id = 0;
    ExpectedSession _open;
    std::vector<ExpectedSession> _finished;
};

// The focus move of the two-by-two answer grid (0 1 over 2 3): straight across or up and down,
// never off the grid.
int grid_focus_move(int from, int key);

}  // namespace salim::soak
