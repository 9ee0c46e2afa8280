// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "session_log/answer_log.h"
#include "session_log/local_clock.h"
#include "session_log/log_locations.h"
#include "session_log/metric_table.h"
#include "session_log/open_row_file.h"

namespace salim {

// Reads the current local date and time. Tests pass their own to fix the readings.
using LocalClock = std::function<LocalTime()>;

// Names a directory that takes the session rows when the log directory cannot; an empty path
// means there is none. Asked only when it is needed.
using LogDirProvider = std::function<std::filesystem::path()>;

// The counters that every session starts with at 0, in the order of their columns in the log.
inline constexpr std::array<std::string_view, 6> SESSION_COUNTERS{
    "levels_cleared", "correct_actions", "wrong_actions", "hints_used", "restarts", "score"};

// The twelve columns of the session log, in order.
inline constexpr std::array<std::string_view, 12> SESSION_LOG_COLUMNS{
    "game",     "status",         "started_at",      "ended_at",      "duration_seconds",
    "language", "levels_cleared", "correct_actions", "wrong_actions", "hints_used",
    "restarts", "score"};

// The language written for a session whose metadata has none.
inline constexpr std::string_view DEFAULT_SESSION_LANGUAGE = "ko";

// Records one play session at a time and, when it is finished, appends it as one row to the
// game's CSV log "{game_key}_sessions.csv". Writing the log never fails loudly: a row that cannot
// go into the log directory goes into the fallback directory, and failing that it is dropped, so
// that the game always goes on.
class SessionLogger {
  public:
    // Touches no file or directory; `log_dir` is created when a session starts.
    explicit SessionLogger(std::string key, std::filesystem::path dir = default_log_dir(),
                           LocalClock clock = read_local_clock,
                           LogDirProvider fallback_dir = default_fallback_log_dir);

    // Opens a new session with all counters at 0, discarding an open one unwritten.
    void start(std::string_view language = DEFAULT_SESSION_LANGUAGE) noexcept;
    // Adds `amount` to a counter of the open session; does nothing while no session is open.
    void increment(std::string_view key, long long amount = 1);
    // Sets a counter of the open session; does nothing while no session is open.
    void set_metric(std::string_view key, long long value);
    // Appends the open session's row to the log and closes the session; does nothing while no
    // session is open.
    void finish(std::string_view status) noexcept;
    // Appends one answer of the open session to the answer log beside the session log, at once,
    // so that the answers given stay even when the session never gets its row. Like a session
    // row it goes into the fallback directory when `log_dir` cannot take it, and is dropped
    // when neither can. Does nothing while no session is open.
    void record_answer(const AnswerRecord& answer) noexcept;

    // The log file in the player's folder (player_log_dir).
    std::filesystem::path log_file_path() const;
    // The answer log in the player's folder.
    std::filesystem::path answer_log_path() const;
    // `log_dir`, or the player's sub-folder of it when one is set.
    std::filesystem::path player_log_dir() const;
    // The same in the fallback directory; empty when there is none.
    std::filesystem::path fallback_player_log_dir() const;

    std::string game_key;
    std::filesystem::path log_dir;
    // The sub-folder, of `log_dir` and of the fallback directory alike, that takes the rows of
    // the player who plays; empty for the first player, whose rows go into `log_dir` itself.
    std::filesystem::path player_folder;
    bool active = false;
    std::optional<LocalTime> started_at;
    MetricTable metrics;
    std::map<std::string, std::string, std::less<>> metadata;
    // Sessions finished so far, their rows written or not: a watcher of the log file (the
    // browser build, which saves it into the browser's storage) need look at it only when this
    // has grown.
    long long sessions_finished = 0;
    // Answers recorded so far, their rows written or not, for the same watcher.
    long long answers_recorded = 0;
    // Whether the open session's row, as it would stand if the session were left now, is kept
    // current from its first answer on in a file beside the log (OpenRowFile), for the next
    // start to append should the program never finish the session. The desktop game does;
    // the browser keeps that row in its own storage instead.
    bool keep_open_row = false;
    // The file that holds the open session's row, while it has one.
    std::filesystem::path open_row_path() const;

  private:
    // Writes a row into the file `name` in `dir`, creating both if needed (the file with
    // `header`); false when it did not get there.
    static bool _append_row_in(const std::filesystem::path& dir, const std::filesystem::path& name,
                               std::string_view header, std::string_view row);
    // The same into `log_dir`, or failing that into the fallback directory; false when it went
    // into neither.
    bool _append_row(const std::filesystem::path& name, std::string_view header,
                     std::string_view row) const;
    // The open session's row as it would be written if it ended now with `status`.
    std::string _row_now(std::string_view status) const;
    // Writes the open session's row into its file, making the file on the first call.
    void _keep_open_row() noexcept;
    void _close_session() noexcept;

    LocalClock _clock;
    LogDirProvider _fallback_dir;
    // Shared by copies, which finish without removing it (the browser writes a copy's row to
    // keep a hidden page's session).
    std::shared_ptr<OpenRowFile> _open_row;
};

// The name of a game's log file: "{game_key}_sessions.csv".
std::filesystem::path session_log_file_name(std::string_view game_key);

}  // namespace salim
