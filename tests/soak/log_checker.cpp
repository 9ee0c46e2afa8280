// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/soak/log_checker.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace salim::soak {

namespace {

// Holds a growing session log against the sessions the model expects. Each check reads only the
// bytes past the stored offset, cuts them into rows at CR LF, and compares row and session
// pairwise in order. Expected times are worked out from frame numbers and a base time, so the log
// must come from a game whose clock runs the same way. Problems come back as text, and an empty
// text means that everything matched.
constexpr const char* HEADER =
    "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,correct_actions,"
    "wrong_actions,hints_used,restarts,score";

// YYYY-MM-DDTHH:MM:SS of a local time, the fraction cut off; written here from the calendar
// so that the check does not lean on the logger's own formatting.
std::string seconds_text(LocalTime moment) {
    using namespace std::chrono;
    // The time of day is what remains after the whole days: 3661 seconds past midnight read as
    // 01:01:01.
    const auto date = floor<days>(moment);
    const year_month_day ymd{date};
    const auto since_midnight = floor<seconds>(moment - date).count();
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld",
                  static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<long long>(since_midnight / 3600),
                  static_cast<long long>(since_midnight / 60 % 60),
                  static_cast<long long>(since_midnight % 60));
    return text;
}

std::vector<std::string> split_fields(const std::string& row) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(row);
    while (std::getline(in, field, ',')) {
        fields.push_back(field);
    }
    // getline yields nothing after a final comma, so the empty last field is added by hand: "a,b,"
    // has three fields.
    if (!row.empty() && row.back() == ',') {
        fields.emplace_back();
    }
    return fields;
}

// A plain non-negative decimal integer, or -1.
long long whole_number(const std::string& text) {
    // At most 12 digits are let through, which a long long always holds, so stoll cannot throw
    // here.
    if (text.empty() || text.size() > 12 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return -1;
    }
    return std::stoll(text);
}

}  // namespace

LocalTime frame_time(LocalTime base, long long frame) {
    // Multiplying before dividing keeps the error under a nanosecond and stops it adding up: frame
    // 1 is 16,666,666 ns, frame 60 exactly one second. The product fits for about nine billion
    // frames.
    return base + std::chrono::nanoseconds(frame * 1'000'000'000LL / 60);
}

std::string read_appended(const std::filesystem::path& file, std::uintmax_t offset,
                          std::string& added) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return "the file cannot be read: " + file.string();
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    const auto start = static_cast<std::streamoff>(offset);
    // A file smaller than what was already read has lost rows that were checked before.
    if (size < start) {
        return "the file shrank: " + file.string();
    }
    // The size measured above bounds the read, so bytes appended meanwhile are left for the next
    // call.
    added.assign(static_cast<std::size_t>(size - start), '\0');
    in.seekg(start);
    in.read(added.data(), static_cast<std::streamsize>(added.size()));
    if (!in) {
        return "the file cannot be read to its end: " + file.string();
    }
    return {};
}

LogChecker::LogChecker(std::filesystem::path file, std::string game_key, LocalTime base)
    : _file(std::move(file)), _game_key(std::move(game_key)), _base(base) {}

std::string LogChecker::check_new_rows(const std::vector<ExpectedSession>& sessions) {
    // A missing file is accepted only while nothing has been read from it and no session is
    // expected.
    if (sessions.empty() && _offset == 0 && !std::filesystem::exists(_file)) {
        return {};
    }
    std::string added;
    if (std::string problem = read_appended(_file, _offset, added); !problem.empty()) {
        return problem;
    }
    std::vector<std::string> rows;
    std::size_t from = 0;
    while (from < added.size()) {
        const std::size_t end = added.find("\r\n", from);
        if (end == std::string::npos) {
            return "the log ends in a row without its CR LF: " + added.substr(from);
        }
        rows.push_back(added.substr(from, end - from));
        from = end + 2;
    }
    std::size_t next = 0;
    // Only the first read that finds any bytes has the header in it. Skipping it here also keeps
    // next within rows, so the unsigned subtraction below cannot wrap.
    if (_offset == 0 && !added.empty()) {
        if (rows.empty() || rows.front() != HEADER) {
            return "the log does not start with the header row";
        }
        next = 1;
    }
    if (rows.size() - next != sessions.size()) {
        return "expected " + std::to_string(sessions.size()) + " new rows, found " +
               std::to_string(rows.size() - next);
    }
    for (const ExpectedSession& session : sessions) {
        if (std::string problem = check_row(rows[next], session); !problem.empty()) {
            return problem + " in row: " + rows[next];
        }
        ++next;
        ++rows_checked;
    }
    // The offset moves on only after every row has passed; after a problem the next call reads the
    // same bytes again.
    _offset += added.size();
    return {};
}

std::string LogChecker::check_row(const std::string& row, const ExpectedSession& session) {
    // Rows were cut at CR LF, so a CR or LF still inside one stands alone. Quotes are refused
    // because the plain split at commas does not understand them.
    if (row.find_first_of("\"\r\n") != std::string::npos) {
        return "a quote or a lone line break";
    }
    const std::vector<std::string> f = split_fields(row);
    // This has to come before the fields are used, as the checks below index up to f[11].
    if (f.size() != 12) {
        return std::to_string(f.size()) + " fields instead of 12";
    }
    if (f[0] != _game_key) {
        return "the game key is " + f[0];
    }
    if (f[1] != session.status) {
        return "the status is " + f[1] + " instead of " + session.status;
    }
    const LocalTime started = frame_time(_base, session.started_frame);
    const LocalTime ended = frame_time(_base, session.ended_frame);
    if (f[2] != seconds_text(started) || f[3] != seconds_text(ended)) {
        return "the times should be " + seconds_text(started) + " and " + seconds_text(ended);
    }
    // The duration comes from the exact times, not from the seconds shown. With a base on a whole
    // second, frames 59 to 61 show times one second apart but last 0 seconds.
    const long long duration =
        std::chrono::duration_cast<std::chrono::seconds>(ended - started).count();
    if (whole_number(f[4]) != duration) {
        return "the duration should be " + std::to_string(duration);
    }
    if (f[5] != "ko") {
        return "the language is " + f[5];
    }
    // These are levels_cleared, hints_used and restarts.
    if (f[6] != "0" || f[9] != "0" || f[10] != "0") {
        return "a counter the game never changes is not 0";
    }
    const long long right = whole_number(f[7]);
    const long long wrong = whole_number(f[8]);
    const auto answers = static_cast<long long>(session.answers.size());
    // A field that is not a plain number reads as -1 and is caught here too.
    if (right < 0 || wrong < 0 || right + wrong != answers) {
        return "right and wrong answers do not add up to the " + std::to_string(answers) +
               " answers given";
    }
    // The bounds are equal when the model knows the exact count; otherwise any number between them
    // passes.
    if (right < session.right_low || right > session.right_high) {
        return "the right answers should lie in " + std::to_string(session.right_low) + ".." +
               std::to_string(session.right_high);
    }
    if (whole_number(f[11]) != right) {
        return "the score differs from the right answers";
    }
    (session.status == "completed" ? completed_rows : stopped_rows) += 1;
    // A game goes on to the end from the level it began at, 1 or the one it went on from.
    const long long whole = (TOTAL_LEVELS - session.first_level + 1) * TRIALS_PER_LEVEL;
    // A completed game begun at level 3 must have answers for all trials but those of the first
    // two levels.
    if (session.status == "completed" && answers != whole) {
        return "a completed game from level " + std::to_string(session.first_level) +
               " with other than " + std::to_string(whole) + " answers";
    }
    return {};
}

}  // namespace salim::soak
