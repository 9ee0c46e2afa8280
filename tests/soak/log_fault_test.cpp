// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Faults of the file system under a real game: the session rows must survive in one of the two
// places the README names, or, where neither can be written, the game must play on regardless.
// Faults that the session log's own tests cover with a bare logger (a file in place of the log
// folder, a folder in place of the log file, a log file deleted between sessions, two processes
// appending at once) are not repeated here.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "session_log/log_locations.h"
#include "tests/soak/headless_game.h"

namespace salim::testing {
namespace {

constexpr const char* LOG_NAME = "torvek_68_salimsem_sessions.csv";
constexpr const char* ANSWER_LOG_NAME = "torvek_68_salimsem_answers.csv";
constexpr const char* ANSWER_LOG_HEADER =
    "game,session_started_at,level,question,kind,correct,chosen_option,correct_option,answer_ms";

// The names of the files in a folder, sorted.
std::vector<std::string> file_names(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}
// The unprivileged account a root test run plays as, so that file permissions count.
constexpr uid_t NOBODY = 65534;

// A fresh folder for one test, removed with everything in it at the end.
class ScratchDir {
  public:
    ScratchDir() {
        std::random_device random;
        _path = std::filesystem::temp_directory_path() /
                ("salim_log_fault_" + std::to_string(::getpid()) + "_" + std::to_string(random()));
        std::filesystem::create_directories(_path);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir() {
        std::error_code ignored;
        // Folders made read-only must be writable again to be emptied.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(_path, ignored)) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
        std::filesystem::remove_all(_path, ignored);
    }
    const std::filesystem::path& path() const { return _path; }

  private:
    std::filesystem::path _path;
};

void write_file(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes;
    for (char c = 0; in.get(c);) {
        bytes.push_back(c);
    }
    return bytes;
}

// Sets an environment variable for as long as it lives, then puts back what was there.
class EnvOverride {
  public:
    EnvOverride(const char* name, const std::string& value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;
    ~EnvOverride() {
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }

  private:
    const char* _name;
    std::optional<std::string> _old;
};

// Hands a path to the account that the child process plays as.
void give_to_player(const std::filesystem::path& path) {
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), NOBODY, NOBODY), 0) << path;
    }
}

// Runs `play` in a child process, as the unprivileged account when this test runs as root,
// and gives back the child's exit status (0 when `play` returned true).
int in_child_process(const std::function<bool()>& play) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0)) {
            ::_exit(3);
        }
        bool ok = false;
        try {
            ok = play();
        } catch (...) {
            ::_exit(4);
        }
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// Two sessions as a player makes them: one left with Escape after a right and a wrong answer,
// one ended by closing the window after a right answer, the way the entry point closes.
bool play_two_sessions(const std::filesystem::path& log_dir) {
    std::unique_ptr<Game> game = make_headless_game(log_dir, default_fallback_log_dir);
    push_key(SDLK_SPACE);
    step(*game, true);
    answer_by_keyboard(*game, true, true);
    answer_by_keyboard(*game, false, true);
    push_key(SDLK_ESCAPE);
    step(*game, true);
    push_key(SDLK_RETURN);
    step(*game, true);
    answer_by_keyboard(*game, true, true);
    push_quit();
    const bool closed = !step(*game, false);
    game->_finish_session("stopped");
    return closed && game->state == GameState::PLAYING && !game->session_active;
}

TEST(LogFaults, EverySessionReachesThePerUserFolderWhenTheLogBesideTheProgramCannotTakeIt) {
    struct Case {
        const char* name;
        // Spoils the log folder (or its file) beside the program; `dir` does not exist yet.
        void (*spoil)(const std::filesystem::path& dir);
    };
    const Case cases[] = {
        {"the log file is read-only",
         [](const std::filesystem::path& dir) {
             write_file(dir / LOG_NAME, "written by someone else\r\n");
             give_to_player(dir);
             give_to_player(dir / LOG_NAME);
             std::filesystem::permissions(dir / LOG_NAME, std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::group_read |
                                                              std::filesystem::perms::others_read);
         }},
        {"the log folder is read-only and empty",
         [](const std::filesystem::path& dir) {
             std::filesystem::create_directories(dir);
             give_to_player(dir);
             std::filesystem::permissions(dir, std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::owner_exec |
                                                   std::filesystem::perms::others_read |
                                                   std::filesystem::perms::others_exec);
         }},
        {"the program's folder is read-only",
         [](const std::filesystem::path& dir) {
             std::filesystem::create_directories(dir.parent_path());
             give_to_player(dir.parent_path());
             std::filesystem::permissions(
                 dir.parent_path(),
                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                     std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
         }},
    };
    for (const Case& c : cases) {
        const ScratchDir scratch;
        const std::filesystem::path program_dir = scratch.path() / "program";
        const std::filesystem::path log_dir = program_dir / "session_logs";
        const std::filesystem::path user_data = scratch.path() / "home" / ".local" / "share";
        std::filesystem::create_directories(user_data);
        give_to_player(scratch.path() / "home");
        give_to_player(scratch.path() / "home" / ".local");
        give_to_player(user_data);
        c.spoil(log_dir);
        const std::string before = read_file(log_dir / LOG_NAME);

        const int status = in_child_process([&] {
            ::setenv("HOME", (scratch.path() / "home").c_str(), 1);
            ::setenv("XDG_DATA_HOME", user_data.c_str(), 1);
            return play_two_sessions(log_dir);
        });
        ASSERT_EQ(status, 0) << c.name;

        // The README's per-user folder on Linux: ~/.local/share/salimsem/salimsem/session_logs.
        bool malformed = false;
        const auto rows =
            log_rows(user_data / "salimsem" / "salimsem" / "session_logs" / LOG_NAME, &malformed);
        EXPECT_FALSE(malformed) << c.name;
        ASSERT_EQ(rows.size(), 2u) << c.name;
        const auto first = row_fields(rows[0]);
        const auto second = row_fields(rows[1]);
        ASSERT_EQ(first.size(), 12u) << c.name;
        ASSERT_EQ(second.size(), 12u) << c.name;
        EXPECT_EQ(first[1], "stopped") << c.name;
        EXPECT_EQ(first[7] + "," + first[8] + "," + first[11], "1,1,1") << c.name;
        EXPECT_EQ(second[1], "stopped") << c.name;
        EXPECT_EQ(second[7] + "," + second[8] + "," + second[11], "1,0,1") << c.name;
        // What stood beside the program is left as it was.
        EXPECT_EQ(read_file(log_dir / LOG_NAME), before) << c.name;
    }
}

TEST(LogFaults, AGameWhoseLogCannotBeWrittenAnywherePlaysThroughToTheEnd) {
    const ScratchDir scratch;
    // A file stands where the program's folder should be, and another where the per-user data
    // folder should be, so neither log folder can be made.
    write_file(scratch.path() / "program", "not a folder");
    write_file(scratch.path() / "home", "not a folder");
    const std::filesystem::path log_dir = scratch.path() / "program" / "session_logs";
    const EnvOverride home("HOME", (scratch.path() / "home").string());
    const EnvOverride data_home("XDG_DATA_HOME", (scratch.path() / "home" / "share").string());
    ASSERT_TRUE(default_fallback_log_dir().empty());

    std::unique_ptr<Game> game = make_headless_game(log_dir, default_fallback_log_dir);
    push_key(SDLK_SPACE);
    step(*game, true);
    play_to_game_complete(*game, true);
    EXPECT_EQ(game->state, GameState::GAME_COMPLETE);
    EXPECT_EQ(game->total_trials, TOTAL_LEVELS * TRIALS_PER_LEVEL);
    EXPECT_FALSE(game->session_active);
    EXPECT_FALSE(game->session_logger.active);

    // And the next game starts and is left as usual.
    push_key(SDLK_RETURN);
    step(*game, true);
    push_key(SDLK_RETURN);
    step(*game, true);
    EXPECT_EQ(game->state, GameState::PLAYING);
    EXPECT_EQ(game->total_trials, 0);
    push_key(SDLK_ESCAPE);
    step(*game, true);
    EXPECT_EQ(game->state, GameState::MENU);
    EXPECT_FALSE(game->session_active);
    game.reset();

    EXPECT_EQ(read_file(scratch.path() / "program"), "not a folder");
    EXPECT_EQ(read_file(scratch.path() / "home"), "not a folder");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()),
                            std::filesystem::directory_iterator()),
              2);
}

// A child process that plays and reports through a pipe; the parent kills it with SIGKILL.
class KilledGame {
  public:
    explicit KilledGame(const std::function<void(int report_fd)>& play) {
        int fds[2];
        if (::pipe(fds) != 0) {
            return;
        }
        _pid = ::fork();
        if (_pid == 0) {
            ::close(fds[0]);
            try {
                play(fds[1]);
            } catch (...) {
            }
            ::_exit(5);
        }
        ::close(fds[1]);
        _report = fds[0];
    }
    KilledGame(const KilledGame&) = delete;
    KilledGame& operator=(const KilledGame&) = delete;
    ~KilledGame() {
        if (_report >= 0) {
            ::close(_report);
        }
    }

    // Reads one report byte; 0 when the child has gone.
    char next_report() const {
        char c = 0;
        return ::read(_report, &c, 1) == 1 ? c : '\0';
    }

    // Kills the child and tells whether SIGKILL is what ended it.
    bool kill() const {
        if (_pid <= 0) {
            return false;
        }
        ::kill(_pid, SIGKILL);
        int status = 0;
        return ::waitpid(_pid, &status, 0) == _pid && WIFSIGNALED(status) &&
               WTERMSIG(status) == SIGKILL;
    }

  private:
    pid_t _pid = -1;
    int _report = -1;
};

void report(int fd, char c) {
    if (::write(fd, &c, 1) != 1) {
        ::_exit(6);
    }
}

TEST(LogFaults, AGameKilledInTheMiddleOfPlayLeavesItsEarlierRowsWholeAndNoPartOfTheOpenOne) {
    const ScratchDir scratch;
    const std::filesystem::path log_dir = scratch.path() / "session_logs";
    const KilledGame child([&](int fd) {
        std::unique_ptr<Game> game =
            make_headless_game(log_dir, [&] { return scratch.path() / "fallback"; });
        // Three finished sessions: 2 answers (1 right), a whole level and one more answer,
        // and a session without an answer.
        push_key(SDLK_SPACE);
        step(*game, true);
        answer_by_keyboard(*game, true, true);
        answer_by_keyboard(*game, false, true);
        push_key(SDLK_ESCAPE);
        step(*game, true);
        push_key(SDLK_SPACE);
        step(*game, true);
        for (int i = 0; i < TRIALS_PER_LEVEL + 1; ++i) {
            answer_by_keyboard(*game, true, true);
            if (game->state == GameState::LEVEL_COMPLETE) {
                push_key(SDLK_RETURN);
                step(*game, true);
            }
        }
        push_key(SDLK_ESCAPE);
        step(*game, true);
        push_key(SDLK_SPACE);
        step(*game, true);
        push_key(SDLK_ESCAPE);
        step(*game, true);
        // A fourth game is under way when the process dies.
        push_key(SDLK_SPACE);
        step(*game, true);
        answer_by_keyboard(*game, true, true);
        report(fd, 'r');
        // The player thinks it over, moving the focus about, until the process is killed.
        for (SDL_Keycode key = SDLK_RIGHT;; key = key == SDLK_RIGHT ? SDLK_DOWN : SDLK_RIGHT) {
            push_key(key);
            step(*game, true);
        }
    });
    ASSERT_EQ(child.next_report(), 'r');
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(child.kill());

    bool malformed = true;
    const auto rows = log_rows(log_dir / LOG_NAME, &malformed);
    EXPECT_FALSE(malformed);
    ASSERT_EQ(rows.size(), 3u);
    const char* const counts[] = {"1,1,1", "5,0,5", "0,0,0"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto f = row_fields(rows[i]);
        ASSERT_EQ(f.size(), 12u) << rows[i];
        EXPECT_EQ(f[0], "torvek_68_salimsem");
        EXPECT_EQ(f[1], "stopped");
        EXPECT_EQ(f[7] + "," + f[8] + "," + f[11], counts[i]) << rows[i];
    }
    // Every answer given has its whole row, the open game's one answer too, joined to the
    // session it was given in.
    const auto answers = log_rows(log_dir / ANSWER_LOG_NAME, &malformed, ANSWER_LOG_HEADER);
    EXPECT_FALSE(malformed);
    ASSERT_EQ(answers.size(), 2u + 5u + 0u + 1u);
    // The session row each answer belongs to (the games of this test follow each other within
    // a second or two, so their start times may be the same); the last one's game has no row.
    const int session_of_answer[] = {0, 0, 1, 1, 1, 1, 1, -1};
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const auto a = row_fields(answers[i]);
        ASSERT_EQ(a.size(), 9u) << answers[i];
        if (const int session = session_of_answer[i]; session >= 0) {
            EXPECT_EQ(a[1], row_fields(rows[session])[2]) << answers[i];
        }
    }
    EXPECT_EQ(file_names(log_dir), (std::vector<std::string>{ANSWER_LOG_NAME, LOG_NAME}));
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "fallback"));
}

TEST(LogFaults, AGameKilledWhileItFinishesSessionsOneAfterAnotherLeavesOnlyWholeRows) {
    const ScratchDir scratch;
    const std::filesystem::path log_dir = scratch.path() / "session_logs";
    const KilledGame child([&](int fd) {
        std::unique_ptr<Game> game =
            make_headless_game(log_dir, [&] { return scratch.path() / "fallback"; });
        // One answer and Escape, again and again, as fast as the game goes; a report follows
        // each finished session.
        for (;;) {
            push_key(SDLK_SPACE);
            push_key(SDLK_SPACE);
            push_key(SDLK_ESCAPE);
            step(*game, false);
            if (game->session_active) {
                ::_exit(7);
            }
            report(fd, 's');
        }
    });
    // The kill falls at some moment after the first few hundred rows.
    long long reported = 0;
    while (reported < 300 && child.next_report() == 's') {
        ++reported;
    }
    ASSERT_EQ(reported, 300);
    ASSERT_TRUE(child.kill());
    while (child.next_report() == 's') {
        ++reported;
    }

    bool malformed = true;
    const auto rows = log_rows(log_dir / LOG_NAME, &malformed);
    EXPECT_FALSE(malformed);
    // Every reported session has its row; at most one more was written before its report.
    EXPECT_GE(static_cast<long long>(rows.size()), reported);
    EXPECT_LE(static_cast<long long>(rows.size()), reported + 1);
    for (const std::string& row : rows) {
        const auto f = row_fields(row);
        ASSERT_EQ(f.size(), 12u) << row;
        ASSERT_EQ(f[1], "stopped") << row;
        ASSERT_EQ(std::stoi(f[7]) + std::stoi(f[8]), 1) << row;
    }
    // Each session's one answer is written before its session's row, so the kill may fall
    // between the two; every answer row is whole.
    const auto answers = log_rows(log_dir / ANSWER_LOG_NAME, &malformed, ANSWER_LOG_HEADER);
    EXPECT_FALSE(malformed);
    EXPECT_GE(answers.size(), rows.size());
    EXPECT_LE(answers.size(), rows.size() + 1);
    for (const std::string& answer : answers) {
        ASSERT_EQ(row_fields(answer).size(), 9u) << answer;
    }
    EXPECT_EQ(file_names(log_dir), (std::vector<std::string>{ANSWER_LOG_NAME, LOG_NAME}));
}

}  // namespace
}  // namespace salim::testing
