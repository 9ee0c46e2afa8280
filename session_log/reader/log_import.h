// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "session_log/reader/answer_log_reader.h"

namespace salim {

// The game whose rows an import takes (the game's session key, which the tests hold it to).
inline constexpr std::string_view IMPORT_GAME_KEY = "torvek_68_salimsem";

// The most answers one session holds: 20 levels of 4 questions.
inline constexpr long long MAX_SESSION_ANSWERS = 80;

// Which of the game's two logs a file is.
enum class LogKind { sessions, answers };

// What bringing a log file from elsewhere (another device, a backup) into the kept logs comes
// to: the rows to append to one of them and a message for the player.
struct LogImport {
    // The file is one of the game's logs with at least one readable row.
    bool ok = false;
    LogKind file = LogKind::sessions;
    // Complete rows as the game writes them (CR LF ended, no header), only the new ones, in the
    // order of the file; empty when there is nothing new.
    std::string rows;
    long long sessions_added = 0;
    long long answers_added = 0;
    // Rows of the file that are kept already, or stood in the file before.
    long long already_kept = 0;
    long long skipped_rows = 0;
    // Readable rows that the game itself could not have written (another game's, a status or a
    // count it never writes), left out.
    long long refused_rows = 0;
    // In Korean, calm, for the dialog.
    std::string message;
};

// Compares the file `incoming` with what the device keeps (the whole texts of its session log
// and answer log, either possibly empty): a session log from elsewhere adds the sessions that
// are not kept, an answer log the answers; repeats within the file count once and damaged
// lines are skipped. Only rows that the game itself could have written are taken: its own game
// name, a status it writes, the times in the log's form with a duration that the logger could
// have worked out from them, language "ko", and counts within a game's; the others are left
// out and the message says how many and why. A file that is not text, has no log header on its
// first line, or holds no readable row is refused.
LogImport import_log(std::string_view kept_sessions, std::string_view kept_answers,
                     std::string_view incoming, std::string_view game = IMPORT_GAME_KEY);

// The same comparison piece by piece, for a file of many megabytes that the browser reads in
// slices: the kept logs are learnt once (know_*), then the file is taken piece after piece
// (take), each piece whole lines in the file's order, and finish gives the counts and the
// message. Only the rows' keys are kept between pieces, never the texts.
class LogImporter {
  public:
    explicit LogImporter(std::string_view game = IMPORT_GAME_KEY);

    // Pieces of the kept session log and answer log, each log's pieces in order.
    void know_sessions(std::string_view piece);
    void know_answers(std::string_view piece);

    // The next piece of the file; returns its new rows (as LogImport::rows), none once the
    // file has been refused.
    std::string take(std::string_view piece);

    // Whether the file has been found not to be a log; finish says why.
    bool refused() const { return !_refusal.empty(); }

    // The outcome of the whole file, with its rows left empty (take gave them).
    LogImport finish() const;

    // The key of an answer that the game could have written, exact (two answers share it only
    // when the game would write the same row); public for its hash.
    struct AnswerKey {
        long long started = 0;
        long long answer_ms = 0;
        std::uint32_t small = 0;
        friend bool operator==(const AnswerKey&, const AnswerKey&) = default;
    };
    struct AnswerKeyHash {
        std::size_t operator()(const AnswerKey& key) const;
    };

  private:
    // The header line a later piece of one log is read under: the last one seen so far.
    struct HeaderCarry {
        std::string line;
        std::string with_header(std::string_view piece);
    };

    void know_answer_rows(std::string_view text);
    bool new_answer(const AnswerEntry& answer);

    std::string _game;
    HeaderCarry _kept_sessions_header;
    HeaderCarry _kept_answers_header;
    HeaderCarry _incoming_header;
    std::unordered_set<std::string> _sessions;
    std::unordered_set<AnswerKey, AnswerKeyHash> _answers;
    // Answers whose values do not fit an AnswerKey, by their rows.
    std::unordered_set<std::string> _odd_answers;
    bool _started = false;
    LogImport _result;
    std::array<long long, 5> _refusals{};
    long long _read = 0;
    std::string _refusal;
};

}  // namespace salim
