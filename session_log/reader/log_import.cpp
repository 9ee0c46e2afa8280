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

LogImport refused(std::string_view why) {
    LogImport result;
    result.message = std::string(NOT_A_LOG) + std::string(why) + std::string(CHOOSE_AGAIN);
    return result;
}

// Keeps the items of `incoming` that are neither among `kept` nor earlier in `incoming`,
// written as rows; returns how many were added.
template <typename Item, typename Fields>
long long add_new(const std::vector<Item>& kept, const std::vector<Item>& incoming, Fields fields,
                  LogImport& result) {
    // Items are the same when the game would write the same row for them.
    std::set<std::string> seen;
    for (const Item& item : kept) {
        seen.insert(csv_row(fields(item)));
    }
    long long added = 0;
    for (const Item& item : incoming) {
        std::string row = csv_row(fields(item));
        if (!seen.insert(row).second) {
            ++result.already_kept;
            continue;
        }
        result.rows += row;
        ++added;
    }
    return added;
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
    if (incoming.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return refused("빈 파일입니다.");
    }
    if (!is_plain_text(incoming)) {
        return refused("글자로 된 파일이 아닙니다.");
    }
    LogImport result;
    RefusalCounts refusals{};
    if (is_answer_log_text(incoming)) {
        const AnswerLogRead read = read_answer_log(incoming);
        if (read.answers.empty()) {
            return refused("읽을 수 있는 기록이 한 줄도 없습니다.");
        }
        result.file = LogKind::answers;
        result.skipped_rows = read.skipped_rows;
        result.answers_added = add_new(read_answer_log(kept_answers).answers,
                                       game_written(read.answers, game, refusals, result),
                                       answer_entry_fields, result);
    } else if (is_session_log_text(incoming)) {
        const SessionLogRead read = read_session_log(incoming);
        if (read.sessions.empty()) {
            return refused("읽을 수 있는 기록이 한 줄도 없습니다.");
        }
        result.file = LogKind::sessions;
        result.skipped_rows = read.skipped_rows;
        result.sessions_added = add_new(read_session_log(kept_sessions).sessions,
                                        game_written(read.sessions, game, refusals, result),
                                        session_row_fields, result);
    } else {
        return refused("첫 줄에 기록 파일의 열 이름이 없습니다.");
    }
    result.ok = true;
    result.message = added_message(result, refusals);
    return result;
}

}  // namespace salim
