// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace salim {

// The row of the session being played, kept current in a small file of its own beside the log,
// so that a game that is killed, crashes or loses its power leaves its row behind: the next
// start appends it to the log (settle_unended_sessions). The log itself is only ever appended
// to, so several game processes can share it. The file is held by the program that writes it
// (a lock on POSIX, a handle that shares no writing on Windows), which the system lets go when
// the program ends in any way, so a file still held is a session still being played.
class OpenRowFile {
  public:
    // Makes a new file for `game_key` in `dir` and holds it; null when it cannot be made.
    static std::unique_ptr<OpenRowFile> create(const std::filesystem::path& dir,
                                               std::string_view game_key);
    // Lets the file go and removes it: its session has its row in the log.
    ~OpenRowFile();
    OpenRowFile(const OpenRowFile&) = delete;
    OpenRowFile& operator=(const OpenRowFile&) = delete;

    // Replaces what the file holds with `text`; false when it could not be written whole.
    bool write(std::string_view text);
    const std::filesystem::path& path() const { return _path; }
    // Lets the file go without removing it, for the next start to bring its row in.
    void keep();

    // The system's hold on the file, which only create() and claim_left_open_rows() make.
    struct Handle;
    OpenRowFile(std::filesystem::path path, std::unique_ptr<Handle> handle);

  private:
    std::filesystem::path _path;
    std::unique_ptr<Handle> _handle;
};

// A file that no running program holds, taken over: `text` is what it held. Letting go of the
// claim removes the file, once its row has found its place. A file that a running program
// holds, whose session goes on, is only read: `file` is null.
struct LeftOpenRow {
    std::filesystem::path path;
    std::string text;
    std::unique_ptr<OpenRowFile> file;

    bool still_played() const { return file == nullptr; }
};

// Every file of `game_key` in `dir`: those that no running program holds claimed for this one,
// those that another program holds (its game goes on) read and left alone.
std::vector<LeftOpenRow> claim_left_open_rows(const std::filesystem::path& dir,
                                              std::string_view game_key);

// Whether `name` is the name of such a file of `game_key`.
bool is_open_row_file_name(const std::filesystem::path& name, std::string_view game_key);

}  // namespace salim
