// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A seeded random-input soak of the real game: a headless Game on SDL's dummy video driver with
// its real level manager, renderer and session logger (writing into a temporary folder) is fed
// random input for a given number of events, and after every frame it is held against a
// reference model of the game flow, its own invariants and the rows of its log.
//
//   engine_soak [--events N] [--seed S] [--check-every K] [--check-changes-every C] [--web 0|1]
//   (or SOAK_EVENTS, SOAK_SEED, SOAK_CHECK_EVERY, SOAK_CHECK_CHANGES_EVERY, SOAK_WEB in the
//   environment; the options win)
//
// Every frame handles its events, updates and draws as the real loop does, the game itself
// leaving undrawn the frames whose picture is already on screen. After one in C (1) of the frames
// whose state changed, and one in K (16) of the others, the display is held against a fresh drawing
// of the state (tests/frame_audit); a picture left stale stays stale until the game repaints it,
// so the later checks catch what an unchecked frame missed. With --web 1 the
// game runs as the browser build does, with the page overlay installed on a page that queues
// random page actions, valid ones and junk, between the events and the update of a frame
// (soak_page.h); the desktop game has none. A failure prints the seed that repeats the run.
#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

#include "content/random.h"
#include "engine/game.h"
#include "session_log/answer_log.h"
#include "tests/frame_audit/frame_audit.h"
#include "tests/frame_audit/web_frame_audit.h"
#include "tests/soak/answer_log_checker.h"
#include "tests/soak/event_source.h"
#include "tests/soak/flow_model.h"
#include "tests/soak/log_checker.h"
#include "tests/soak/page_actions.h"
#include "tests/soak/soak_page.h"
#include "web_overlay/web_dom_overlay.h"

namespace salim::soak {
namespace {

using testing::FrameAudit;

struct Options {
    long long events = 50000;
    std::uint64_t seed = 0;
    int check_every = 16;
    int check_changes_every = 1;
    bool web = false;
};

// A broken rule of the game, with where it happened.
struct SoakFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

long long parse_count(std::string_view text, std::string_view name) {
    try {
        std::size_t used = 0;
        const long long value = std::stoll(std::string(text), &used, 0);
        if (used == text.size() && value >= 0) {
            return value;
        }
    } catch (const std::exception&) {
    }
    throw std::invalid_argument("bad value for " + std::string(name) + ": " + std::string(text));
}

// A seed takes all 64 bits, as the run prints it for a repeat.
std::uint64_t parse_seed(std::string_view text, std::string_view name) {
    try {
        std::size_t used = 0;
        const unsigned long long value = std::stoull(std::string(text), &used, 0);
        if (used == text.size() && text.find('-') == std::string_view::npos) {
            return value;
        }
    } catch (const std::exception&) {
    }
    throw std::invalid_argument("bad value for " + std::string(name) + ": " + std::string(text));
}

Options read_options(int argc, char** argv) {
    Options options;
    options.seed = (std::uint64_t{std::random_device{}()} << 32U) ^ std::random_device{}();
    if (const char* events = std::getenv("SOAK_EVENTS")) {
        options.events = parse_count(events, "SOAK_EVENTS");
    }
    if (const char* seed = std::getenv("SOAK_SEED")) {
        options.seed = parse_seed(seed, "SOAK_SEED");
    }
    if (const char* every = std::getenv("SOAK_CHECK_EVERY")) {
        options.check_every = static_cast<int>(parse_count(every, "SOAK_CHECK_EVERY"));
    }
    if (const char* every = std::getenv("SOAK_CHECK_CHANGES_EVERY")) {
        options.check_changes_every =
            static_cast<int>(parse_count(every, "SOAK_CHECK_CHANGES_EVERY"));
    }
    if (const char* web = std::getenv("SOAK_WEB")) {
        options.web = parse_count(web, "SOAK_WEB") != 0;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        const std::string_view value = argv[i + 1];
        if (flag == "--events") {
            options.events = parse_count(value, flag);
        } else if (flag == "--seed") {
            options.seed = parse_seed(value, flag);
        } else if (flag == "--check-every") {
            options.check_every = static_cast<int>(parse_count(value, flag));
        } else if (flag == "--check-changes-every") {
            options.check_changes_every = static_cast<int>(parse_count(value, flag));
        } else if (flag == "--web") {
            options.web = parse_count(value, flag) != 0;
        } else {
            throw std::invalid_argument("unknown option " + std::string(flag));
        }
    }
    if (argc % 2 == 0) {
        throw std::invalid_argument("an option without its value");
    }
    if (options.check_every < 1) {
        options.check_every = 1;
    }
    if (options.check_changes_every < 1) {
        options.check_changes_every = 1;
    }
    return options;
}

std::string state_name(GameState state) {
    const auto index = static_cast<std::size_t>(state);
    return index < GAME_STATES.size() ? std::string(GAME_STATES[index].name)
                                      : "state " + std::to_string(index);
}

class EngineSoak {
  public:
    EngineSoak(const Options& options, std::filesystem::path dir, PageActionHook page_actions)
        : _options(options),
          _dir(std::move(dir)),
          _source(options.seed),
          _page(options.web ? std::make_shared<SoakPage>() : nullptr),
          _page_actions(options.web ? random_page_actions(_page) : std::move(page_actions)),
          _base(std::chrono::local_days{std::chrono::year{2024} / 11 / 5} + std::chrono::hours{9}),
          _log(_dir / "session_logs" / session_log_file_name(Game::SESSION_NAME),
               std::string(Game::SESSION_NAME), _base),
          _answers(_dir / "session_logs" / answer_log_file_name(Game::SESSION_NAME),
                   std::string(Game::SESSION_NAME), _base) {}

    void run() {
        open_game();
        while (_source.events_made < _options.events) {
            step();
        }
        close_at_end();
    }

    void report(std::ostream& out, double seconds) const {
        out << "engine_soak: seed " << _options.seed << ", " << _source.events_made << " events in "
            << _frame << " frames, " << seconds << " s\n"
            << "  frames drawn whole " << _audit_whole << ", in part " << _audit_partial
            << ", left undrawn " << _audit_skipped << "; checked against a fresh drawing "
            << _frames_checked << " (one in " << _options.check_changes_every
            << " of the changes of state and one in " << _options.check_every << " of the others)\n"
            << "  games started " << _model.games_started << ", levels completed "
            << _model.levels_completed << ", games completed " << _model.games_completed
            << ", answers " << _model.answers << " (by a press " << _model.pressed_answers
            << ", by the page " << _model.page_answers << ")\n"
            << "  presses in play too soon after the question " << _model.presses_too_soon
            << ", wrong answers' messages gone on from " << _model.messages_gone_on << "\n"
            << "  games left with Escape " << _model.escapes_from_play << ", windows closed "
            << _source.quits_made << ", game objects made " << _games_made
            << ", wheel steps on the guide " << _model.guide_wheel_steps << "\n"
            << "  lines dragged on the guide " << _model.guide_drag_lines << ", taps leaving it "
            << _model.guide_taps << "\n"
            << "  events on the title while it offers to go on " << _model.events_on_offer
            << ", games continued " << _model.games_continued << " (by the page "
            << _model.games_continued_by_page << ")\n  reviews of wrong answers opened "
            << _model.reviews_opened << " (of a whole game " << _model.reviews_of_games
            << ", by the page " << _model.reviews_opened_by_page << "), steps through them "
            << _model.review_steps << ", left past the last " << _model.reviews_passed_last
            << ", closed " << _model.reviews_closed << "\n"
            << "  frames by state:";
        for (std::size_t i = 0; i < GAME_STATES.size(); ++i) {
            out << " " << GAME_STATES[i].name << " " << _frames_in_state[i];
        }
        out << "\n  events by state:";
        for (std::size_t i = 0; i < GAME_STATES.size(); ++i) {
            out << " " << GAME_STATES[i].name << " " << _model.events_in_state[i];
        }
        out << "\n"
            << "  log rows checked " << _log.rows_checked << " (completed " << _log.completed_rows
            << ", stopped " << _log.stopped_rows << "), answer rows checked "
            << _answers.rows_checked << "\n";
    }

    // The latest events, newest last, for a failure report.
    void recent_events(std::ostream& out) const {
        const std::size_t count = std::min<std::size_t>(_recent_count, _recent.size());
        for (std::size_t i = 0; i < count; ++i) {
            const auto& [frame, event] = _recent[(_recent_count - count + i) % _recent.size()];
            out << "  frame " << frame << ": " << describe(event) << "\n";
        }
    }

    long long frame() const { return _frame; }

  private:
    void open_game() {
        _game = std::make_unique<Game>();
        // The log goes into the soak's folder, timed by the soak's frame clock; the fallback
        // folder must never be needed.
        _game->session_logger = SessionLogger(
            std::string(Game::SESSION_NAME), _dir / "session_logs",
            [this] { return frame_time(_base, _frame); }, [this] { return _dir / "fallback"; });
        // The game's clock is the soak's frame count, which the model reads too, so that the
        // presses too soon after a question are the same for both.
        _game->now_ms = [this] { return soak_clock_ms(_frame); };
        _game->double_click_ms = _model.double_click_ms;
        // The soak plays one player, whose title the model knows: the caregiver's screen of
        // the players (the key P) is left out, as its random keys would add players there.
        _game->players_offered = false;
        // The title's offer to go on comes from the soak's log, as the entry point's game reads
        // it from the log it was given.
        _game->refresh_continue_point();
        ++_games_made;
        if (_page) {
            // As the browser entry does, right after the game is made.
            _game->web_platform = true;
            apply_web_dom_overlay(*_game, _page);
        }
        flush_audit_counts();
        _audit = make_audit(*_game);
        if (_game->screen == nullptr || _game->screen->w != SCREEN_WIDTH ||
            _game->screen->h != SCREEN_HEIGHT) {
            fail("the screen is not " + std::to_string(SCREEN_WIDTH) + " x " +
                 std::to_string(SCREEN_HEIGHT));
        }
        const int duration =
            _game->web_platform ? std::min(FEEDBACK_DURATION, FPS) : FEEDBACK_DURATION;
        if (_games_made == 1) {
            _model = FlowModel(duration, SCREEN_WIDTH, SCREEN_HEIGHT);
            // The page keeps its own setting; the key N is the desktop's.
            _model.quick_key = !_game->web_platform;
        } else {
            _model.restart();
        }
        _model.guide_page_lines = _game->ui_renderer->guide_page_lines();
        _model.guide_line_step = _game->ui_renderer->guide_line_step();
        check_game("a fresh game");
    }

    void step() {
        ++_frame;
        _model.begin_frame(_frame);
        const FrameInput input = _source.next_frame(_model);
        for (const SDL_Event& event : input.events) {
            SDL_Event copy = event;
            _recent[_recent_count++ % _recent.size()] = {_frame, event};
            if (SDL_PushEvent(&copy) != 1) {
                fail("SDL did not take an event: " + describe(event) + ": " + SDL_GetError());
            }
        }
        const bool running = _game->handle_events();
        if (running == input.quits) {
            fail(running ? "the game ignored a close request" : "the game asked to close");
        }
        if (!running) {
            // As the entry point does: finish any open session, then the game goes away; the
            // next one continues with the same log.
            _game->_finish_session("stopped");
            check_game("the close request");
            check_log();
            _game.reset();
            open_game();
            return;
        }
        check_game("the events");
        if (const std::optional<std::string> action = _page_actions(*_game, _source.rng())) {
            _model.apply_page_action(*action);
        }
        _game->frame_update();
        _model.apply_update();
        _game->frame_draw();
        const bool state_changed = _model.state != _last_state;
        if ((state_changed && _check_change_chance(_source.rng())) ||
            _check_chance(_source.rng())) {
            check_display();
        } else {
            count_presentation();
        }
        ++_frames_in_state[static_cast<std::size_t>(_model.state)];
        _last_state = _model.state;
        check_game("the update");
        if (_model.state == GameState::PLAYING) {
            const Trial* trial = _game->level_manager.get_current_trial();
            if (trial == nullptr) {
                fail("no current trial while playing");
            }
            _model.observe_trial(_game->option_rects, trial->correct_index);
        }
        if (_model.state == GameState::FEEDBACK && !_model.observe_hold(_game->feedback_held)) {
            fail(std::string("the message ") + (_game->feedback_held ? "waits" : "goes by itself") +
                 " where the model expects otherwise");
        }
        if (!_model.observe_total_score(_game->total_score)) {
            fail("total_score " + std::to_string(_game->total_score) + " lies outside " +
                 std::to_string(_model.total_right_low) + ".." +
                 std::to_string(_model.total_right_high));
        }
        check_log();
    }

    // The last game is closed as a player closes the window.
    void close_at_end() {
        ++_frame;
        _model.begin_frame(_frame);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        _model.apply_event(quit);
        if (SDL_PushEvent(&quit) != 1 || _game->handle_events()) {
            fail("the last close request was not taken");
        }
        _game->_finish_session("stopped");
        check_game("the last close request");
        check_log();
        flush_audit_counts();
        _game.reset();
    }

    // The check of the display: the payload stands for the page in the browser form.
    static std::unique_ptr<FrameAudit> make_audit(Game& game) {
        if (game.web_platform) {
            return testing::make_web_frame_audit(game);
        }
        return std::make_unique<FrameAudit>(game);
    }

    void check_display() {
        if (const std::string stale = _audit->check(); !stale.empty()) {
            fail("the display is stale after the frame: " + stale);
        }
    }

    // A frame that is not checked still tells the audit what reached the display.
    void count_presentation() {
        if (const std::string fault = _audit->take_presented(); !fault.empty()) {
            fail(fault);
        }
    }

    void flush_audit_counts() {
        if (_audit) {
            _frames_checked += _audit->frames_checked;
            _audit_whole += _audit->frames_whole;
            _audit_partial += _audit->frames_partial;
            _audit_skipped += _audit->frames_skipped;
            _audit.reset();
        }
    }

    void check_game(std::string_view after) {
        const Game& g = *_game;
        const auto mismatch = [&](std::string_view what, long long game_value,
                                  long long model_value) {
            fail(std::string(what) + " is " + std::to_string(game_value) + ", the flow says " +
                 std::to_string(model_value) + " (after " + std::string(after) + ")");
        };
        const auto state_index = static_cast<int>(g.state);
        if (state_index < 0 || state_index >= static_cast<int>(GAME_STATES.size())) {
            fail("the state is not one of the six");
        }
        if (g.state != _model.state) {
            fail("the state is " + state_name(g.state) + ", the flow says " +
                 state_name(_model.state) + " (after " + std::string(after) + ")");
        }
        if (!(0 <= g.total_score && g.total_score <= g.total_trials &&
              g.total_trials <= TOTAL_LEVELS * TRIALS_PER_LEVEL)) {
            fail("the totals are out of bounds: " + std::to_string(g.total_score) + " / " +
                 std::to_string(g.total_trials));
        }
        if (g.total_trials != _model.total_trials) {
            mismatch("total_trials", g.total_trials, _model.total_trials);
        }
        if (!g.option_rects.empty() &&
            (g.keyboard_focus_index < 0 ||
             g.keyboard_focus_index >= static_cast<int>(g.option_rects.size()))) {
            fail("keyboard_focus_index " + std::to_string(g.keyboard_focus_index) +
                 " does not index option_rects");
        }
        if (g.continue_from != _model.continue_from) {
            mismatch("the level the title offers to go on from", g.continue_from.value_or(0),
                     _model.continue_from.value_or(0));
        }
        check_review(after);
        if (g.license_scroll_offset < 0) {
            fail("license_scroll_offset is negative");
        }
        if (g.license_scroll_offset != _model.license_offset) {
            mismatch("license_scroll_offset", g.license_scroll_offset, _model.license_offset);
        }
        if (g.session_active != _model.session_open ||
            g.session_logger.active != _model.session_open) {
            mismatch("the open session", g.session_active, _model.session_open);
        }
        if (g.feedback_timer != _model.feedback_timer) {
            mismatch("feedback_timer", g.feedback_timer, _model.feedback_timer);
        }
        if (_model.state == GameState::PLAYING || _model.state == GameState::FEEDBACK ||
            _model.state == GameState::LEVEL_COMPLETE) {
            if (g.level_manager.current_level != _model.level) {
                mismatch("the level", g.level_manager.current_level, _model.level);
            }
        }
        // On the level-complete screen the level manager's index has gone one past the last
        // trial, so the trials are compared during play only.
        if ((_model.state == GameState::PLAYING || _model.state == GameState::FEEDBACK) &&
            g.level_manager.current_trial_index != _model.trial) {
            mismatch("the trial", g.level_manager.current_trial_index, _model.trial);
        }
        if (_model.state == GameState::PLAYING) {
            if (g.keyboard_focus_index != _model.focus) {
                mismatch("keyboard_focus_index", g.keyboard_focus_index, _model.focus);
            }
            if (g.option_rects.size() != static_cast<std::size_t>(OPTION_COUNT)) {
                fail("a trial is laid out with " + std::to_string(g.option_rects.size()) +
                     " buttons");
            }
            for (const Rect& r : g.option_rects) {
                if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.right() > SCREEN_WIDTH ||
                    r.bottom() > SCREEN_HEIGHT) {
                    fail("an answer button does not lie on the screen");
                }
            }
        }
    }

    // The wrong answers the game keeps and the review of them, against the model's count; an
    // answer the model has not yet been told the rightness of may be among them or not.
    void check_review(std::string_view after) {
        const MistakeReview& review = _game->mistake_review;
        const auto within = [&](std::string_view what, long long game_value, long long known) {
            if (game_value < known || game_value > known + _model.unsettled_answers) {
                fail(std::string(what) + " is " + std::to_string(game_value) + ", the flow says " +
                     std::to_string(known) + " and " + std::to_string(_model.unsettled_answers) +
                     " not known (after " + std::string(after) + ")");
            }
        };
        within("the level's wrong answers",
               static_cast<long long>(review.mistakes(MistakeReview::Scope::LEVEL).size()),
               _model.level_wrong);
        within("the game's wrong answers",
               static_cast<long long>(review.mistakes(MistakeReview::Scope::GAME).size()),
               _model.game_wrong);
        // Only a complete screen has a review over it: one left open elsewhere is a fault too.
        const bool open = review.is_open();
        if (open != _model.review.has_value()) {
            fail(std::string("the review is ") + (open ? "open" : "closed") + ", the flow says " +
                 (open ? "closed" : "open") + " (after " + std::string(after) + ")");
        }
        if (open && (review.index() != _model.review_index ||
                     review.count() != _model.review_count() || review.current() == nullptr)) {
            fail("the review shows " + std::to_string(review.index() + 1) + " of " +
                 std::to_string(review.count()) + ", the flow says " +
                 std::to_string(_model.review_index + 1) + " of " +
                 std::to_string(_model.review_count()) + " (after " + std::string(after) + ")");
        }
        if (open) {
            // The answer shown is one the player gave wrongly in the level or game reviewed.
            const Mistake& shown = *review.current();
            const int last_level = _model.level + 1;
            const bool level_scope = _game->state == GameState::LEVEL_COMPLETE;
            if (shown.chosen_index == shown.trial.correct_index || shown.level > last_level ||
                (level_scope && shown.level != last_level) || shown.question < 1 ||
                shown.question > TRIALS_PER_LEVEL) {
                fail("the review shows an answer that was not given wrongly here: question " +
                     std::to_string(shown.question) + " of level " + std::to_string(shown.level));
            }
        }
    }

    void check_log() {
        const std::vector<ExpectedSession> finished = _model.take_finished_sessions();
        if (finished.empty()) {
            return;
        }
        if (std::string problem = _log.check_new_rows(finished); !problem.empty()) {
            fail("session log: " + problem);
        }
        if (std::string problem = _answers.check_new_rows(finished); !problem.empty()) {
            fail("answer log: " + problem);
        }
        if (std::filesystem::exists(_dir / "fallback")) {
            fail("a row went to the fallback folder although the log folder is writable");
        }
    }

    [[noreturn]] void fail(const std::string& what) const {
        throw SoakFailure("frame " + std::to_string(_frame) + ": " + what);
    }

    Options _options;
    std::filesystem::path _dir;
    EventSource _source;
    std::shared_ptr<SoakPage> _page;
    PageActionHook _page_actions;
    LocalTime _base;
    LogChecker _log;
    AnswerLogChecker _answers;
    FlowModel _model{FEEDBACK_DURATION, SCREEN_WIDTH, SCREEN_HEIGHT};
    std::unique_ptr<Game> _game;
    long long _frame = 0;
    std::unique_ptr<FrameAudit> _audit;
    long long _frames_checked = 0;
    long long _audit_whole = 0;
    long long _audit_partial = 0;
    long long _audit_skipped = 0;
    std::array<long long, GAME_STATES.size()> _frames_in_state{};
    long long _games_made = 0;
    std::bernoulli_distribution _check_chance{1.0 / _options.check_every};
    std::bernoulli_distribution _check_change_chance{1.0 / _options.check_changes_every};
    GameState _last_state = GameState::MENU;
    std::array<std::pair<long long, SDL_Event>, 48> _recent{};
    std::size_t _recent_count = 0;
};

std::filesystem::path make_temp_dir(std::uint64_t seed) {
    std::mt19937_64 names{std::random_device{}()};
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("salim_soak_" + std::to_string(seed) + "_" + std::to_string(names() % 1000000));
    std::filesystem::create_directories(dir);
    return dir;
}

int run_soak(int argc, char** argv) {
    Options options;
    try {
        options = read_options(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "engine_soak: " << error.what() << "\n"
                  << "usage: engine_soak [--events N] [--seed S] [--check-every K] "
                     "[--check-changes-every C] [--web 0|1]\n";
        return 2;
    }
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The trials come from the game's own generator; seeding it too makes a run repeatable.
    seed_random_for_tests(options.seed ^ 0x9E3779B97F4A7C15ULL);

    const std::filesystem::path dir = make_temp_dir(options.seed);
    EngineSoak soak(options, dir, no_page_actions);
    const auto started = std::chrono::steady_clock::now();
    try {
        soak.run();
    } catch (const std::exception& error) {
        std::cerr << "engine_soak: FAILED at " << error.what() << "\n"
                  << "latest events:\n";
        soak.recent_events(std::cerr);
        soak.report(std::cerr, 0.0);
        std::cerr << "repeat with: SOAK_SEED=" << options.seed << " SOAK_EVENTS=" << options.events
                  << " SOAK_CHECK_EVERY=" << options.check_every
                  << " SOAK_CHECK_CHANGES_EVERY=" << options.check_changes_every
                  << " SOAK_WEB=" << (options.web ? 1 : 0) << " engine_soak\n"
                  << "the log is kept in " << dir.string() << "\n";
        return 1;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    soak.report(std::cout, elapsed.count());
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return 0;
}

}  // namespace
}  // namespace salim::soak

int main(int argc, char** argv) {
    return salim::soak::run_soak(argc, argv);
}
