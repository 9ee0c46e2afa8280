// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "session_log/reader/answer_log_reader.h"
#include "session_log/reader/answer_summary.h"
#include "session_log/reader/log_text_file.h"
#include "session_log/reader/session_log_reader.h"

namespace salim {

// A folder's session log and the answer log beside it, as read.
struct LoggedRecords {
    SessionLogFile session_file;
    // The sessions of session_file, merged (merge_sessions).
    std::vector<SessionRecord> sessions;
    LogText::Status answer_status = LogText::Status::missing;
    // The answers, merged (sorted_unique_answers).
    std::vector<AnswerEntry> answers;
    long long skipped_answer_rows = 0;
    // The answers by session (group_answers), kept up to date as rows come in.
    std::vector<SessionAnswers> answer_groups;
    // Changes with each reading of a file that has changed, and two caches never give the same
    // one: what is worked out from the records can be kept for as long as it stays the same.
    std::uint64_t generation = 0;
};

// The two logs as last read, for a page that looks at them again and again (the title's offer
// to go on, 내 기록 at each range): a log is read again only when its file has changed, and an
// answer log that has only grown is read on from where it ended. A large answer log is read a
// slice at a time (read_some), so that the page stays responsive while years of answers come
// in. Only the browser uses it: there the game alone writes the files, through the page.
class LogReadCache {
  public:
    explicit LogReadCache(std::filesystem::path session_log);

    const std::filesystem::path& session_log() const { return _session_log; }

    // Reads on, at most `rows` rows of the answer log; true once both logs are read as their
    // files stand now.
    bool read_some(std::size_t rows);

    // The logs as their files stand now, read to their ends first.
    const LoggedRecords& records();

  private:
    // What tells a file apart from the one read: its size and its time of writing.
    struct Stamp {
        bool exists = false;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written{};
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    static Stamp stamp_of(const std::filesystem::path& path);

    void start_answer_pass(const Stamp& stamp);
    // Moves the answers read by the last slice into the merged list.
    void take_read_answers();
    void finish_answer_pass();
    // The records are no longer what they were: a new generation.
    void changed();

    std::filesystem::path _session_log;
    std::filesystem::path _answer_log;
    std::optional<Stamp> _session_stamp;
    std::optional<Stamp> _answer_stamp;
    // The answer log's text as read, and the reader part way through it or at its end.
    std::string _answer_text;
    std::optional<AnswerLogReader> _answer_reader;
    bool _reading_answers = false;
    // Answers came out of order this pass (rows of sessions before those kept): the merged
    // list is sorted at its end.
    bool _answers_need_sort = false;
    LoggedRecords _records;
};

}  // namespace salim
