// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/soak/answer_log_checker.h"

#include <set>

#include "tests/soak/log_checker.h"

namespace salim::soak {

namespace {

// Checks the answer log that a running game writes against the answers a soak run expects. Each
// call to check_new_rows reads what was appended since the last accepted row, cuts it into rows
// and compares them in order with the answers of the sessions that have ended. check_row then
// tests a single row field by field. Problems come back as text, and an empty string means that
// all is well. The offset kept between calls moves only when a whole call succeeds, so calls must
// follow the order in which the sessions were played.
constexpr const char* HEADER =
    "game,session_started_at,level,question,kind,correct,chosen_option,correct_option,answer_ms";

}  // namespace

AnswerLogChecker::AnswerLogChecker(std::filesystem::path file, std::string game_key, LocalTime base)
    : _file(std::move(file)), _game_key(std::move(game_key)), _base(base) {}

std::string AnswerLogChecker::check_new_rows(const std::vector<ExpectedSession>& sessions) {
    long long expected = 0;
    for (const ExpectedSession& session : sessions) {
        expected += static_cast<long long>(session.answers.size());
    }
    // A missing file is accepted only while nothing has been read from it and no answer is
    // expected.
    if (expected == 0 && _offset == 0 && !std::filesystem::exists(_file)) {
        return {};
    }
    std::string added;
    if (std::string problem = read_appended(_file, _offset, added); !problem.empty()) {
        return problem;
    }
    // Each whole row, with where the text after it begins.
    std::vector<std::string> rows;
    // row_ends[i] counts from the start of the added text, not of the file, and includes the CR
    // LF. It is what lets the offset stop after any given row.
    std::vector<std::size_t> row_ends;
    for (std::size_t from = 0; from < added.size();) {
        const std::size_t end = added.find("\r\n", from);
        if (end == std::string::npos) {
            return "the answer log ends in a row without its CR LF: " + added.substr(from);
        }
        rows.push_back(added.substr(from, end - from));
        row_ends.push_back(end + 2);
        from = end + 2;
    }
    std::size_t next = 0;
    // The header is expected only at the very start of the file. Added text that is not empty has
    // given at least one row by now, or the loop above would have returned.
    if (_offset == 0 && !added.empty()) {
        if (rows.front() != HEADER) {
            return "the answer log does not start with the header row";
        }
        next = 1;
    }
    // A new game may have begun, and had answers, since the last of these sessions ended; its
    // rows are looked at when it ends.
    if (static_cast<long long>(rows.size() - next) < expected) {
        return "expected " + std::to_string(expected) + " new answer rows, found " +
               std::to_string(rows.size() - next);
    }
    for (const ExpectedSession& session : sessions) {
        // The log holds times, not frames, so the expected start is worked out from the base time
        // and the session's first frame, then written as the log writes it.
        const std::string started_at = iso_local_seconds(frame_time(_base, session.started_frame));
        for (const ExpectedAnswer& answer : session.answers) {
            if (std::string problem = check_row(rows[next], started_at, answer); !problem.empty()) {
                return problem + " in answer row: " + rows[next];
            }
            ++rows_checked;
            ++next;
        }
    }
    // Moves past the rows checked, not past all that was read. With a header and three rows but
    // two answers expected, next is 3 and the offset stops after the second answer; the third row
    // is read again by the next call.
    _offset += next == 0 ? 0 : row_ends[next - 1];
    return {};
}

std::string AnswerLogChecker::check_row(const std::string& row, const std::string& started_at,
                                        const ExpectedAnswer& answer) const {
    std::vector<std::string> f;
    for (std::size_t from = 0;;) {
        const std::size_t comma = row.find(',', from);
        // On the last field comma is npos, and the huge length that results is cut by substr to
        // the rest of the row. An empty field is kept, so a trailing comma adds one to the count.
        f.push_back(row.substr(from, comma - from));
        if (comma == std::string::npos) {
            break;
        }
        from = comma + 1;
    }
    if (f.size() != 9) {
        return std::to_string(f.size()) + " fields instead of 9";
    }
    if (f[0] != _game_key) {
        return "the game key is " + f[0];
    }
    if (f[1] != started_at) {
        return "the session's start should be " + started_at;
    }
    // Takes digits only, so a sign, a space or an empty field fails. The length limit comes before
    // stoll, which would throw on a number too large for it.
    const auto number = [](const std::string& text, long long low, long long high) {
        if (text.empty() || text.size() > 12 ||
            text.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
        const long long value = std::stoll(text);
        return value >= low && value <= high;
    };
    if (!number(f[2], 1, TOTAL_LEVELS) || !number(f[3], 1, TRIALS_PER_LEVEL)) {
        return "the level or question is out of range";
    }
    // A continued game's answers carry the levels it went on with, not its own count from 1.
    if (f[2] != std::to_string(answer.level) || f[3] != std::to_string(answer.question)) {
        return "the answer should be to question " + std::to_string(answer.question) +
               " of level " + std::to_string(answer.level);
    }
    static const std::set<std::string> KINDS{"left", "spent", "most", "short", "cut"};
    if (!KINDS.contains(f[4])) {
        return "an unknown kind";
    }
    if (!number(f[6], 1, 4) || !number(f[7], 1, 4) || (f[5] != "0" && f[5] != "1")) {
        return "the options or the result are out of range";
    }
    // The row must agree with itself: it is marked right exactly when the chosen option equals the
    // correct one.
    if ((f[5] == "1") != (f[6] == f[7])) {
        return "the result does not follow from the options";
    }
    // The expected result is optional; when it is not set, only the agreement within the row is
    // checked.
    if (answer.right && (f[5] == "1") != *answer.right) {
        return *answer.right ? "a right answer logged as wrong" : "a wrong answer logged as right";
    }
    if (!number(f[8], 0, 1'000'000'000'000LL)) {
        return "the answer time is not a whole number of milliseconds";
    }
    return {};
}

}  // namespace salim::soak
