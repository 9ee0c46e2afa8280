// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/color.h"
#include "common/rect.h"
#include "content/constants.h"
#include "content/language.h"
#include "content/level_manager.h"
#include "engine/answer_clock.h"
#include "engine/content_block.h"
#include "engine/frame_clock.h"
#include "engine/frame_key.h"
#include "engine/mistake_review.h"
#include "engine/player_desk.h"
#include "platform/canvas_frame.h"
#include "platform/font.h"
#include "platform/platform_utils.h"
#include "platform/sdl_owners.h"
#include "presentation/ui.h"
#include "session_log/game_settings.h"
#include "session_log/shared_session_logger.h"
#include "speech/reader.h"

union SDL_Event;

namespace salim {

// The three values by which a game differs from the engine; they are in force while the
// engine's constructor runs, so the window caption and log key are the game's own.
struct GameValues {
    std::string_view CAPTION = "인지 훈련";
    std::string_view SESSION_NAME = "choice_game";
    int OPTION_COLUMNS = 2;
};

// Brings the media layer up before the window opens and down when the game goes away.
struct MediaLayer {
    MediaLayer();
    ~MediaLayer();
    MediaLayer(const MediaLayer&) = delete;
    MediaLayer& operator=(const MediaLayer&) = delete;
};

// The engine of a game in which a question is shown and the player picks one of several
// options. It holds all play logic; a game only sets its GameValues. Every member is plain
// public data, since the browser overlay and the tests read and set them directly.
class ChoiceGame {
  public:
    explicit ChoiceGame(const GameValues& values = GameValues{});
    virtual ~ChoiceGame();
    ChoiceGame(const ChoiceGame&) = delete;
    ChoiceGame& operator=(const ChoiceGame&) = delete;

    const GameValues values;
    // True in the browser build; tests of the page paths may set it before the first frame.
    bool web_platform = IS_WEB_PLATFORM;

  private:
    MediaLayer
        media_;  // Declared first so that it is set up before, and shut down after, the rest.

  public:
    WindowPtr window;
    // The browser build draws into a surface of its own that goes straight onto the page's
    // canvas; the desktop draws into the window's surface, and this stays empty.
    CanvasSurface canvas_surface;
    SDL_Surface* screen = nullptr;
    FrameClock clock;
    LanguageManager language_manager;
    LevelManager level_manager;
    std::unique_ptr<UIRenderer> ui_renderer;
    GameState state = GameState::MENU;
    int feedback_timer = 0;
    std::string feedback_text;
    Color feedback_color = COLORS.SUCCESS;
    std::vector<Rect> option_rects;
    int keyboard_focus_index = 0;
    // The focus ring is a keyboard's sign: after a touch, and from the start on a device without
    // a keyboard (the browser's page tells), it is not drawn until a key is pressed. The focus
    // itself is kept all the same.
    bool keyboard_ring_hidden = false;
    // After a wrong answer the right option and the chosen one are marked on the answers while
    // the message shows, so that the answer teaches.
    struct AnswerMarks {
        int correct = -1;
        int chosen = -1;
        friend bool operator==(const AnswerMarks&, const AnswerMarks&) = default;
    };
    std::optional<AnswerMarks> answer_marks;
    // After a wrong answer the message and the marks stay until the player goes on (Space,
    // Return, a press anywhere, or the page's 다음 문제), and never go before the message's time
    // is over: an older reader needs longer than a second to find the right amount. A right
    // answer goes on by itself, as does a wrong one when the player chose 틀려도 바로 넘어가기.
    bool quick_after_wrong = false;
    // Whether the message on the screen waits for the player once its time is over.
    bool feedback_held = false;
    // Reads 틀려도 바로 넘어가기 from the log folder the game has turned to (feedback_hold.cpp).
    void _read_quick_setting();
    // The title's key N turns 틀려도 바로 넘어가기 on and off, kept in settings.csv (desktop).
    void _toggle_quick_after_wrong();
    // The player's folder whose settings were read last.
    std::filesystem::path settings_dir;
    // The wrong answers of the level and of the game, and the review of them that the
    // level-complete and game-complete screens open.
    MistakeReview mistake_review;
    // The level (from 1) from which the title offers to go on with the last game, worked out
    // from the logs; nothing when the last game ended or none was played.
    std::optional<int> continue_from;
    // A press that starts a game or the next level is often the first of a double click or
    // double tap, whose second press lands where an answer of the new question will be. So a
    // press on the answers is taken only once the double-click time has passed since the
    // question was shown; keys are not judged by it.
    // Milliseconds of a clock that never goes back; tests and the soak put in their own.
    std::function<std::uint64_t()> now_ms = SDL_GetTicks64;
    // now_ms() when the question on the screen was shown (_prepare_trial).
    std::uint64_t question_shown_ms = 0;
    // Times the question on the screen for the answer log, leaving out the time the player was
    // away from the window or page.
    AnswerClock answer_clock;
    std::uint64_t double_click_ms = double_click_time_ms();
    // Counts the questions shown (_prepare_trial), so that one can be told from the next even
    // when its focus and texts are the same.
    std::uint64_t questions_shown = 0;
    std::map<int, Font> _font_cache;
    std::vector<std::string> summary_lines;
    int license_scroll_offset = 0;
    // A finger held on the guide. The guide follows it a line for each line-height it moves;
    // lifting it without a drag is a tap, which goes back to the title screen.
    struct GuideDrag {
        std::int64_t touch_id = 0;
        std::int64_t finger_id = 0;
        Point start;
        // Where the finger was when the guide last moved a line.
        int anchor_y = 0;
        bool dragged = false;
    };
    std::optional<GuideDrag> guide_drag;
    int total_score = 0;
    int total_trials = 0;
    SessionLogger session_logger;
    bool session_active = false;
    std::vector<ContentBlock> _web_content_blocks;
    Rect board_rect;
    Rect prompt_rect;
    // The key of the picture that the window shows. Empty before the first frame and after a
    // window event that calls for a whole redraw, so that the next frame repaints everything.
    std::optional<FrameKey> shown_frame;
    // What the last draw() did: nothing (the picture was already on screen), parts, or all.
    FrameChange last_frame_change;

    // The players of the device, on the desktop: the title asks who plays when there are two or
    // more, and a caregiver adds, renames and removes them. Each player's rows go into their own
    // folder (session_logger.player_folder); the first player's are the log folder's own.
    PlayerDesk players;
    // Whether the title offers anything of players. The browser's page keeps its own players,
    // so there it offers nothing whatever this says.
    bool players_offered = true;

    // Reads the current trial aloud on the key R; none in the browser build, whose page reads.
    std::unique_ptr<Reader> reader;

    // The per-frame update and draw that the loops call. They start as the engine's own
    // update() and draw(); the browser overlay replaces them with wrappers around those.
    std::function<void()> frame_update;
    std::function<void()> frame_draw;

    // Frame loop and per-frame operations.
    void run();
    bool handle_events();
    // Whether the next frames would change nothing until an event comes: the picture is on
    // screen and no message is counting down. The desktop loop then sleeps until input.
    bool waits_for_input() const;
    // The longest such sleep; a safety net only, since any event ends it.
    static constexpr int IDLE_WAIT_MS = 1000;
    bool handle_event(const SDL_Event& event);
    void update();
    // Draws and presents the frame when its picture differs from the one on screen.
    void draw();
    // The inputs of the current frame's picture; see FrameKey.
    virtual FrameKey _frame_key() const;
    // The review part of the frame key on a complete screen whose wrong answers are `scope`.
    ReviewPart review_part(MistakeReview::Scope scope) const;
    // Paints the whole picture of the current state onto `screen`, presenting nothing.
    void _paint_frame();

    // Game flow.
    void start_level(int level_index);
    void _prepare_trial();
    void _handle_choice(int option_index);
    void _set_feedback(std::string_view message_key, Color color);
    void _advance_after_feedback();
    // Whether the message of a wrong answer has had its time and now waits for the player.
    bool waiting_for_next() const;
    // Whether the right/wrong message shows: while its time runs, and while it waits.
    bool feedback_shown() const;
    // The player goes on from a message that waits; nothing while its time still runs.
    void _go_on_after_feedback();
    // What the message box shows beyond the message: the right answer of a wrong one, and the
    // 다음 문제 button while the message waits.
    FeedbackExtra _feedback_extra() const;
    void _start_new_game();
    // Starts a new game (a new session) at the level the title offers to go on from.
    void _continue_game();
    // Works out again, from the log folder, who plays (players.csv) and where the title offers
    // that player to go on from. On the desktop, with no session open, the player's sessions
    // that an ended program left without their row get it first (settle_unended_sessions).
    void refresh_continue_point();
    // Gives the player's sessions that were never ended their row; `replace_rows` as for
    // settle_unended_sessions. True when a row was added or replaced.
    // The player's folder whose sessions were settled last (refresh_continue_point).
    std::filesystem::path settled_log_dir;
    // The same for every player of the list but the one on the title (desktop).
    void _settle_every_players_sessions();
    bool settle_unended_sessions(
        bool replace_rows = true,
        const std::optional<std::vector<LocalTime>>& only_sessions = std::nullopt);

    // Players on the desktop (players_flow.cpp).
    bool _players_enabled() const;
    // Reads the list of players again and settles who plays: with fewer than two on the title,
    // the one there is (or the first player), without asking.
    void _refresh_players();
    // The level the title offers to go on from, read from the player's logs
    // (continue_reading.cpp; in the browser, continue_reading_web.cpp).
    std::optional<int> _read_continue_level();
    // The player's weekly goal of days (settings.csv on the desktop; the page keeps its own and
    // tells it) and the title's line of the days trained this week against it, worked out
    // again with the offer to go on (week_plan.cpp); empty when the logs cannot be read.
    int weekly_goal = DEFAULT_WEEKLY_GOAL;
    std::string week_line;
    // Today as this device's local date; tests put in their own.
    std::function<std::chrono::local_days()> today;
    void _refresh_week_line();
    // The title's key W: the goal one day more, after 7 back to 1, kept in settings.csv.
    void _next_weekly_goal();
    // Time spent answering on each day of the player's logs, as for _read_continue_level;
    // nothing while the browser is still reading them.
    std::optional<std::map<std::chrono::local_days, long long>> _read_played_days();
    // Whether the title asks who plays now.
    bool _choosing_player() const;
    // Whether the caregiver's screen of the players is open now.
    bool _managing_players() const;
    // The chooser's and the caregiver's screen's handling of a key pressed, a key let go, a press
    // of the pointer and typed text; true when the key or press was theirs.
    bool _players_key_down(std::int32_t key);
    void _players_key_up(std::int32_t key);
    bool _players_pointer(Point pointer_pos);
    void _players_text(const std::string& text, bool composing);
    // Ends a caregiver's hold that has lasted long enough.
    void _players_update();
    void _choose_player(int index);
    // A new session starts: the player's time of play is written down.
    void _note_player_played();
    // The name of the player who plays when the title asks who (two or more); empty otherwise.
    std::string _shown_player_name() const;
    void _players_open_manage();
    // A hold that the player let go of, or that the window lost, ends without its action.
    void _players_cancel_hold();
    void _players_start_typing();
    void _players_stop_typing(std::string message);
    // Return on a typed name: it is taken, or the screen says why not.
    void _players_name_entered();
    PlayerChooserView _chooser_view() const;
    PlayersManageView _manage_view() const;
    void _go_next_level();
    // The marks to draw on the answers this frame: only while the message of a wrong answer shows.
    std::optional<AnswerMarks> shown_answer_marks() const;
    // Opens the review of the wrong answers of the level (or, on the game-complete screen, of the
    // game); false when there are none.
    bool _open_review();
    // A key while the review is open: the arrows and Space or Return go through it, Escape
    // leaves it, R reads it. True when the key was the review's.
    bool _review_key(std::int32_t key);
    // What read-aloud says on the screen now: the trial, the message of a wrong answer with the
    // right answer, or the wrong answer under review; empty elsewhere.
    std::vector<std::string> _speech_lines() const;
    void _pointer_pressed(Point pointer_pos);
    // Whether a press on an answer now would be taken: true once the double-click time has
    // passed since the question was shown.
    bool _answer_press_taken() const;
    void _ensure_session_started();
    void _finish_session(std::string_view status);
    // The player left the window or page (`away`) or came back to it.
    void _player_away(bool away);
    // The same, told by a window event; only the desktop's window events count.
    void _window_away(bool away);
    // Reads the trial on the screen aloud, or stops a reading that is going on.
    void _toggle_reading();
    // Scrolls the guide by a number of lines, never above its top.
    void _scroll_guide(long long lines);
    // Follows a finger held on the guide to `point`; lifting it (`lifted`) ends the drag.
    void _guide_finger(const SDL_Event& event, std::optional<Point> point, bool lifted);
    // The distance a finger may wander and still tap rather than drag.
    int guide_tap_slop() const;
    // The lines a key scrolls the guide by (Up, Down, Page Up, Page Down), 0 for other keys.
    long long guide_scroll_lines(std::int32_t key) const;

    // Play screen.
    void _layout(int option_count);
    void _draw_gameplay();
    void _draw_fitted_text(const Rect& rect, const std::string& text);
    const Font& _sized_font(int size);
    // The size the question is drawn at in `rect`: the largest of the fitting steps that fits.
    int _fitted_size(const Rect& rect, const std::string& text);
    void _draw_center_text(const Rect& rect, const std::string& text, const Font& font,
                           int font_size, int weight = 800);
    void _reset_web_content_blocks();
    void _add_web_content_block(const Rect& rect, const std::string& text,
                                const std::vector<std::pair<std::string, StyleValue>>& style);
    std::vector<ContentBlock> _build_web_content_blocks() const;

    // The corner radius of the question board.
    static constexpr int BOARD_RADIUS = 24;

  private:
    // The surface the frames are drawn into, made or found once the window is open.
    SDL_Surface* open_screen();
    void fill_background();
    // F11 (and Alt+Return on Windows): the window covers the whole screen, or goes back.
    void _toggle_full_screen();
    // The window surface is replaced when the window is resized; drawing always uses the
    // current one. False when there is none this frame: SDL has then already freed the old one.
    bool refresh_screen();
    void _present(const FrameChange& change);
};

}  // namespace salim
