// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game.h"
#include "session_log/shared_session_logger.h"

namespace salim::testing {

// A real game on SDL's dummy video driver whose log goes to `log_dir`, with `fallback` naming
// the directory that takes rows the log directory cannot. Frames are stepped by hand.
std::unique_ptr<Game> make_headless_game(const std::filesystem::path& log_dir,
                                         LogDirProvider fallback);

// Moves the game's clock `ms` milliseconds on at once, as for a player who pauses that long.
void wait_ms(Game& game, std::uint64_t ms);

void push_key(SDL_Keycode key);
void push_click(Point point);
void push_wheel(int steps);
void push_quit();

// One frame: the pending events, the update and, when `draw` is set, the drawing. Returns what
// the event handling returned (false once the window is asked to close).
bool step(Game& game, bool draw);

// Answers the trial on the screen with the keyboard, rightly or wrongly, then runs frames until
// the feedback message is over. Only screens that differ from the previous frame's are drawn
// when `draw` is set, which is enough to draw every screen the answer leads to.
void answer_by_keyboard(Game& game, bool right, bool draw);

// Answers every trial of the levels from the current one to the end of the game, going on from
// each level-complete screen with Return. All answers are right except every seventh.
void play_to_game_complete(Game& game, bool draw);

// The header of the session log, without its CR LF.
inline constexpr std::string_view LOG_HEADER =
    "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,correct_actions,"
    "wrong_actions,hints_used,restarts,score";

// The data rows of a log file, each without its CR LF. `malformed` is set when the file does not
// start with the header row or does not end in CR LF (a torn last row).
std::vector<std::string> log_rows(const std::filesystem::path& file, bool* malformed = nullptr,
                                  std::string_view header = LOG_HEADER);

// The fields of a row in which no field is quoted.
std::vector<std::string> row_fields(const std::string& row);

}  // namespace salim::testing
