// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/log_import.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <set>
#include <vector>

#include "session_log/csv_row.h"
#include "session_log/reader/answer_log_reader.h"
#include "session_log/reader/csv_records.h"
#include "session_log/reader/session_log_reader.h"
#include "session_log/reader/session_summary.h"
#include "session_log/shared_session_logger.h"

namespace salim {

namespace {

constexpr std::string_view NOT_A_LOG = "살림셈표 기록 파일이 아닙니다. ";
constexpr std::string_view CHOOSE_AGAIN = " 살림셈표에서 내려받은 기록 파일(.csv)을 골라 주세요.";

// Whether `text` is UTF-8 without NUL characters, as a log is; anything else is some other
// kind of file (a picture, a document of an office program).
bool is_plain_text(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        if (c == 0) {
            return false;
        }
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
        } else {
            return false;
        }
        if (i + extra >= text.size()) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += extra + 1;
    }
    return true;
}

// Whether the first row of `text` that is not blank is the session log's header: it holds no
// time and names the columns that a session needs.
bool is_session_log_text(std::string_view text) {
    CsvRecordReader reader(text);
    CsvRecord record;
    while (reader.next(record)) {
        std::string& first = record.fields.front();
        while (first.starts_with("\xEF\xBB\xBF")) {
            first.erase(0, 3);
        }
        if (record.blank()) {
            continue;
        }
        if (record.malformed) {
            return false;
        }
        for (const std::string& field : record.fields) {
            if (parse_iso_local_seconds(field)) {
                return false;
            }
        }
        for (const std::string_view needed :
             {"status", "started_at", "ended_at", "correct_actions", "wrong_actions"}) {
            if (std::find(record.fields.begin(), record.fields.end(), needed) ==
                record.fields.end()) {
                return false;
            }
        }
        return true;
    }
    return false;
}

// Why a readable row is one that the game could not have written; the reasons in the order the
// message names them.
enum class Refusal { game, status, times, language, counts, count };

constexpr std::string_view REFUSAL_TEXTS[] = {
    "다른 게임의 줄",
    "게임이 쓰지 않는 상태가 적힌 줄",
    "시작·끝 시각과 걸린 시간이 맞지 않는 줄",
    "언어가 한국어가 아닌 줄",
    "게임에서 나올 수 없는 수가 적힌 줄",
};
static_assert(std::size(REFUSAL_TEXTS) == static_cast<std::size_t>(Refusal::count));

using RefusalCounts = std::array<long long, static_cast<std::size_t>(Refusal::count)>;
static_assert(std::tuple_size_v<RefusalCounts> == 5, "LogImporter keeps one count a reason");

// Whether the logger could have written `duration` for a session whose times it wrote as
// `started` and `ended`: it truncates both readings to whole seconds and the duration, worked
// out from the full readings, toward zero. A clock set back during the session gives a negative
// one, and so an end before the start.
bool duration_fits(LocalTime started, LocalTime ended, long long duration) {
    const long long apart = whole_seconds_between(started, ended);
    if (apart > 0) {
        return duration == apart || duration == apart - 1;
    }
    if (apart < 0) {
        return duration == apart || duration == apart + 1;
    }
    return duration == 0;
}

std::optional<Refusal> refusal_of(const SessionRecord& session, std::string_view game) {
    if (session.game != game) {
        return Refusal::game;
    }
    if (session.status != COMPLETED_STATUS && session.status != STOPPED_STATUS) {
        return Refusal::status;
    }
    if (!duration_fits(session.started_at, session.ended_at, session.duration_seconds)) {
        return Refusal::times;
    }
    if (session.language != DEFAULT_SESSION_LANGUAGE) {
        return Refusal::language;
    }
    // The game never changes the other three counters, and its score is its count of right
    // answers.
    if (session.levels_cleared != 0 || session.hints_used != 0 || session.restarts != 0 ||
        session.correct_actions < 0 || session.wrong_actions < 0 ||
        session.answers() > MAX_SESSION_ANSWERS || session.score != session.correct_actions) {
        return Refusal::counts;
    }
    return std::nullopt;
}

std::optional<Refusal> refusal_of(const AnswerEntry& answer, std::string_view game) {
    // The reader has held the numbers and the kind to what the game writes.
    if (answer.game != game) {
        return Refusal::game;
    }
    return std::nullopt;
}

// The items of `read` that the game could have written; the others are counted by reason.
template <typename Item>
std::vector<Item> game_written(const std::vector<Item>& read, std::string_view game,
                               RefusalCounts& refusals, LogImport& result) {
    std::vector<Item> kept;
    for (const Item& item : read) {
        if (const std::optional<Refusal> why = refusal_of(item, game)) {
            ++refusals[static_cast<std::size_t>(*why)];
            ++result.refused_rows;
        } else {
            kept.push_back(item);
        }
    }
    return kept;
}

// "게임이 쓰지 않는 줄 2개는 넣지 않았습니다: 다른 게임의 줄 1개, … 1개."
std::string refused_message(long long total, const RefusalCounts& refusals) {
    std::string message = "게임이 쓰지 않는 줄 " + std::to_string(total) + "개는 넣지 않았습니다:";
    bool first = true;
    for (std::size_t i = 0; i < refusals.size(); ++i) {
        if (refusals[i] > 0) {
            message += (first ? " " : ", ") + std::string(REFUSAL_TEXTS[i]) + " " +
                       std::to_string(refusals[i]) + "개";
            first = false;
        }
    }
    return message + ".";
}

LogImport refused_import(std::string_view why) {
    LogImport result;
    result.message = std::string(NOT_A_LOG) + std::string(why) + std::string(CHOOSE_AGAIN);
    return result;
}

std::string added_message(const LogImport& result, const RefusalCounts& refusals) {
    std::string message;
    if (result.sessions_added > 0) {
        message = "게임 " + std::to_string(result.sessions_added) + "판의 기록을 더했습니다.";
    } else if (result.answers_added > 0) {
        message = "문제 기록 " + std::to_string(result.answers_added) + "개를 더했습니다.";
    } else if (result.already_kept > 0) {
        message = "새로 더할 기록이 없습니다. 이 파일의 기록은 이미 모두 들어 있습니다.";
    } else {
        message = "더할 수 있는 기록이 없습니다.";
    }
    if (result.skipped_rows > 0) {
        message +=
            " 읽을 수 없는 줄 " + std::to_string(result.skipped_rows) + "개는 건너뛰었습니다.";
    }
    if (result.refused_rows > 0) {
        message += " " + refused_message(result.refused_rows, refusals);
    }
    return message;
}

}  // namespace

LogImport import_log(std::string_view kept_sessions, std::string_view kept_answers,
                     std::string_view incoming, std::string_view game) {
    LogImporter importer(game);
    importer.know_sessions(kept_sessions);
    importer.know_answers(kept_answers);
    std::string rows = importer.take(incoming);
    LogImport result = importer.finish();
    if (result.ok) {
        result.rows = std::move(rows);
    }
    return result;
}

std::size_t LogImporter::AnswerKeyHash::operator()(const AnswerKey& key) const {
    std::uint64_t h = static_cast<std::uint64_t>(key.started) * 0x9E3779B97F4A7C15ULL;
    h ^= static_cast<std::uint64_t>(key.answer_ms) + 0x632BE59BD9B4E019ULL + (h << 6) + (h >> 2);
    h ^= static_cast<std::uint64_t>(key.small) + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
    return static_cast<std::size_t>(h ^ (h >> 29));
}

namespace {

// The key of `answer`, or nothing when one of its values lies outside what the key holds.
std::optional<LogImporter::AnswerKey> answer_key(const AnswerEntry& answer) {
    const auto kind = std::find(ANSWER_KINDS.begin(), ANSWER_KINDS.end(), answer.kind);
    const auto fits = [](int value, int bits) { return value >= 0 && value < (1 << bits); };
    if (kind == ANSWER_KINDS.end() || !fits(answer.level, 8) || !fits(answer.question, 8) ||
        !fits(answer.chosen_option, 4) || !fits(answer.correct_option, 4)) {
        return std::nullopt;
    }
    LogImporter::AnswerKey key;
    key.started = std::chrono::floor<std::chrono::seconds>(answer.session_started_at)
                      .time_since_epoch()
                      .count();
    key.answer_ms = answer.answer_ms;
    key.small = static_cast<std::uint32_t>(answer.level) << 24 |
                static_cast<std::uint32_t>(answer.question) << 16 |
                static_cast<std::uint32_t>(kind - ANSWER_KINDS.begin()) << 12 |
                static_cast<std::uint32_t>(answer.correct ? 1 : 0) << 8 |
                static_cast<std::uint32_t>(answer.chosen_option) << 4 |
                static_cast<std::uint32_t>(answer.correct_option);
    return key;
}

bool is_blank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

LogImporter::LogImporter(std::string_view game) : _game(game) {}

std::string LogImporter::HeaderCarry::with_header(std::string_view piece) {
    std::string text = line.empty() ? std::string(piece) : line + std::string(piece);
    // A header repeated within the piece (a file deleted and made again) rules what follows.
    std::size_t at = 0;
    while (at < piece.size()) {
        const std::size_t end = std::min(piece.find('\n', at), piece.size());
        const std::string_view row = piece.substr(at, end - at);
        // Rows of the game start with its name; only the others can be a header.
        if (!row.starts_with(IMPORT_GAME_KEY) && !is_blank(row) &&
            (is_answer_log_text(row) || is_session_log_text(row))) {
            line = std::string(row) + (end < piece.size() ? "\n" : "\r\n");
        }
        at = end + 1;
    }
    return text;
}

void LogImporter::know_sessions(std::string_view piece) {
    for (const SessionRecord& session :
         read_session_log(_kept_sessions_header.with_header(piece)).sessions) {
        _sessions.insert(csv_row(session_row_fields(session)));
    }
}

void LogImporter::know_answers(std::string_view piece) {
    for (const AnswerEntry& answer :
         read_answer_log(_kept_answers_header.with_header(piece)).answers) {
        // Another game's answers can never match one that is taken.
        if (answer.game == _game) {
            new_answer(answer);
        }
    }
}

bool LogImporter::new_answer(const AnswerEntry& answer) {
    if (const std::optional<AnswerKey> key = answer_key(answer)) {
        return _answers.insert(*key).second;
    }
    return _odd_answers.insert(csv_row(answer_entry_fields(answer))).second;
}

std::string LogImporter::take(std::string_view piece) {
    std::string rows;
    if (refused()) {
        return rows;
    }
    if (!is_plain_text(piece)) {
        _refusal = "글자로 된 파일이 아닙니다.";
        return rows;
    }
    if (!_started) {
        if (is_blank(piece)) {
            return rows;
        }
        if (is_answer_log_text(piece)) {
            _result.file = LogKind::answers;
        } else if (is_session_log_text(piece)) {
            _result.file = LogKind::sessions;
        } else {
            _refusal = "첫 줄에 기록 파일의 열 이름이 없습니다.";
            return rows;
        }
        _started = true;
    }
    const std::string text = _incoming_header.with_header(piece);
    if (_result.file == LogKind::answers) {
        const AnswerLogRead read = read_answer_log(text);
        _read += static_cast<long long>(read.answers.size());
        _result.skipped_rows += read.skipped_rows;
        for (const AnswerEntry& answer : game_written(read.answers, _game, _refusals, _result)) {
            if (!new_answer(answer)) {
                ++_result.already_kept;
                continue;
            }
            rows += csv_row(answer_entry_fields(answer));
            ++_result.answers_added;
        }
    } else {
        const SessionLogRead read = read_session_log(text);
        _read += static_cast<long long>(read.sessions.size());
        _result.skipped_rows += read.skipped_rows;
        for (const SessionRecord& session :
             game_written(read.sessions, _game, _refusals, _result)) {
            std::string row = csv_row(session_row_fields(session));
            if (!_sessions.insert(row).second) {
                ++_result.already_kept;
                continue;
            }
            rows += row;
            ++_result.sessions_added;
        }
    }
    return rows;
}

LogImport LogImporter::finish() const {
    if (refused()) {
        return refused_import(_refusal);
    }
    if (!_started) {
        return refused_import("빈 파일입니다.");
    }
    if (_read == 0) {
        return refused_import("읽을 수 있는 기록이 한 줄도 없습니다.");
    }
    LogImport result = _result;
    result.ok = true;
    result.message = added_message(result, _refusals);
    return result;
}

}  // namespace salim
