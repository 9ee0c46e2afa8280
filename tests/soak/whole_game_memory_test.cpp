// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Memory over a whole game: nothing leaks once the game is gone (checked by LeakSanitizer in the
// sanitizer build), and the resident size does not creep up from level to level.
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include <gtest/gtest.h>
#if defined(_WIN32)
// Without its drawing part, whose ERROR macro would stand for the palette's colour of that name.
#define NOGDI
#include <windows.h>

#include <psapi.h>
#else
#include <unistd.h>
#endif

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "tests/soak/headless_game.h"

#if defined(__SANITIZE_ADDRESS__)
#define SALIM_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SALIM_UNDER_ASAN 1
#endif
#endif

#ifdef SALIM_UNDER_ASAN
#include <sanitizer/lsan_interface.h>
#endif

namespace salim::testing {
namespace {

// A folder of the test's own for the log, removed at the end.
class LogFolder {
  public:
    LogFolder() {
        std::random_device random;
        _path = std::filesystem::temp_directory_path() /
                ("salim_memory_" + std::to_string(::getpid()) + "_" + std::to_string(random()));
    }
    LogFolder(const LogFolder&) = delete;
    LogFolder& operator=(const LogFolder&) = delete;
    ~LogFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    std::filesystem::path logs() const { return _path / "session_logs"; }
    LogDirProvider fallback() const {
        return [path = _path] { return path / "fallback"; };
    }

  private:
    std::filesystem::path _path;
};

// The resident set size of this process in kilobytes, from /proc/self/status. Memory the
// allocator holds on to after it was freed is handed back first, so that the reading counts
// what the game keeps rather than when the allocator last tidied up.
long resident_kilobytes() {
#if defined(_WIN32)
    // Windows calls it the working set.
    PROCESS_MEMORY_COUNTERS counters{};
    if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters) == FALSE) {
        return -1;
    }
    return static_cast<long>(counters.WorkingSetSize / 1024);
#endif
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

// Plays one level to its end, drawing each new screen.
void play_level(Game& game) {
    for (int i = 0; i < TRIALS_PER_LEVEL; ++i) {
        answer_by_keyboard(game, i != 2, true);
    }
}

TEST(WholeGame, EveryScreenOfAWholeGameIsDrawnAndNothingLeaksOnceTheGameIsGone) {
    const LogFolder folder;
    std::unique_ptr<Game> game = make_headless_game(folder.logs(), folder.fallback());
    step(*game, true);
    ASSERT_EQ(game->state, GameState::MENU);

    // The guide, scrolled down and partly back up.
    push_key(SDLK_i);
    step(*game, true);
    ASSERT_EQ(game->state, GameState::LICENSE);
    for (int i = 0; i < 6; ++i) {
        push_wheel(-3);
        step(*game, true);
    }
    push_wheel(5);
    step(*game, true);
    EXPECT_EQ(game->license_scroll_offset, 13);
    push_key(SDLK_ESCAPE);
    step(*game, true);
    ASSERT_EQ(game->state, GameState::MENU);

    // A whole game; its first answer by a click on the button, the rest by keyboard, with
    // every level-complete screen and the game-complete screen drawn.
    push_key(SDLK_SPACE);
    step(*game, true);
    ASSERT_EQ(game->state, GameState::PLAYING);
    wait_ms(*game, game->double_click_ms);
    push_click(game->option_rects[static_cast<std::size_t>(
                                      game->level_manager.get_current_trial()->correct_index)]
                   .center());
    step(*game, true);
    ASSERT_EQ(game->state, GameState::FEEDBACK);
    for (int i = 0; i < FEEDBACK_DURATION; ++i) {
        step(*game, true);
    }
    play_to_game_complete(*game, true);
    ASSERT_EQ(game->state, GameState::GAME_COMPLETE);
    step(*game, true);
    EXPECT_EQ(game->total_trials, TOTAL_LEVELS * TRIALS_PER_LEVEL);

    // Back to the title screen, and the window closed as the entry point closes it.
    push_key(SDLK_RETURN);
    step(*game, true);
    EXPECT_EQ(game->state, GameState::MENU);
    push_quit();
    EXPECT_FALSE(step(*game, false));
    game->_finish_session("stopped");
    game.reset();

    bool malformed = true;
    const auto rows = log_rows(folder.logs() / "torvek_68_salimsem_sessions.csv", &malformed);
    EXPECT_FALSE(malformed);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(row_fields(rows[0])[1], "completed");

#ifdef SALIM_UNDER_ASAN
    // Everything the game made must be freed by now; leaks inside system libraries are
    // suppressed by tests/lsan.supp.
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}

TEST(WholeGame, ResidentMemoryAfterTheLastLevelStaysWithinATenthOfItsSizeAfterTheFirst) {
#ifdef SALIM_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer holds freed memory back, so the resident size says nothing";
#endif
    const LogFolder folder;
    std::unique_ptr<Game> game = make_headless_game(folder.logs(), folder.fallback());
    // Two whole games first fill the font and text caches, which are bounded, and let the
    // heap settle before measuring.
    for (int warm_up = 0; warm_up < 2; ++warm_up) {
        push_key(SDLK_SPACE);
        step(*game, true);
        play_to_game_complete(*game, true);
        push_key(SDLK_RETURN);
        step(*game, true);
    }

    push_key(SDLK_SPACE);
    step(*game, true);
    play_level(*game);
    ASSERT_EQ(game->state, GameState::LEVEL_COMPLETE);
    step(*game, true);
    const long after_first = resident_kilobytes();
    for (int level = 1; level < TOTAL_LEVELS; ++level) {
        push_key(SDLK_RETURN);
        step(*game, true);
        play_level(*game);
    }
    ASSERT_EQ(game->state, GameState::GAME_COMPLETE);
    step(*game, true);
    const long after_last = resident_kilobytes();

    ASSERT_GT(after_first, 0);
    EXPECT_LE(after_last, after_first + after_first / 10)
        << "resident after level 1: " << after_first << " kB, after level 20: " << after_last
        << " kB";
    std::cout << "resident after level 1: " << after_first << " kB, after level 20: " << after_last
              << " kB\n";
}

}  // namespace
}  // namespace salim::testing
