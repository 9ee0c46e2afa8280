// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/shared_session_logger.h"

#include <system_error>
#include <utility>
#include <vector>

#include "session_log/csv_row.h"
#include "session_log/log_file_append.h"

namespace salim {

namespace {

std::string header_row() {
    return csv_row(
        std::vector<std::string>(SESSION_LOG_COLUMNS.begin(), SESSION_LOG_COLUMNS.end()));
}

}  // namespace

std::filesystem::path session_log_file_name(std::string_view game_key) {
    // The key is UTF-8 text; reading it as such keeps non-ASCII keys intact on every platform.
    std::u8string name(reinterpret_cast<const char8_t*>(game_key.data()), game_key.size());
    name += u8"_sessions.csv";
    return std::filesystem::path(name);
}

SessionLogger::SessionLogger(std::string key, std::filesystem::path dir, LocalClock clock,
                             LogDirProvider fallback_dir)
    : game_key(std::move(key)),
      log_dir(std::move(dir)),
      _clock(std::move(clock)),
      _fallback_dir(std::move(fallback_dir)) {}

std::filesystem::path SessionLogger::player_log_dir() const {
    return player_folder.empty() ? log_dir : log_dir / player_folder;
}

std::filesystem::path SessionLogger::fallback_player_log_dir() const {
    std::filesystem::path fallback = _fallback_dir ? _fallback_dir() : std::filesystem::path();
    if (fallback.empty() || player_folder.empty()) {
        return fallback;
    }
    return fallback / player_folder;
}

std::filesystem::path SessionLogger::log_file_path() const {
    return player_log_dir() / session_log_file_name(game_key);
}

std::filesystem::path SessionLogger::answer_log_path() const {
    return player_log_dir() / answer_log_file_name(game_key);
}

void SessionLogger::start(std::string_view language) noexcept {
    if (_open_row) {
        // A session given up unwritten still leaves its row for the next start to bring in.
        _open_row->keep();
        _open_row.reset();
    }
    try {
        // A directory that cannot be made is dealt with when the row is written, where another
        // directory can take it; starting a session must not fail because of it.
        std::error_code ignored;
        std::filesystem::create_directories(player_log_dir(), ignored);
    } catch (...) {
    }
    try {
        MetricTable fresh_metrics;
        for (const std::string_view counter : SESSION_COUNTERS) {
            fresh_metrics.set(counter, 0);
        }
        std::map<std::string, std::string, std::less<>> fresh_metadata;
        fresh_metadata.emplace("language", std::string(language));
        const LocalTime now = _clock();
        metrics = std::move(fresh_metrics);
        metadata = std::move(fresh_metadata);
        started_at = now;
        active = true;
    } catch (...) {
        // Without a clock reading or memory there is no session to record.
        _close_session();
    }
}

void SessionLogger::increment(std::string_view key, long long amount) {
    if (active) {
        metrics.add(key, amount);
    }
}

void SessionLogger::set_metric(std::string_view key, long long value) {
    if (active) {
        metrics.set(key, value);
    }
}

std::string SessionLogger::_row_now(std::string_view status) const {
    const LocalTime ended_at = _clock();
    const auto language = metadata.find("language");
    std::vector<std::string> fields{
        game_key,
        std::string(status),
        iso_local_seconds(*started_at),
        iso_local_seconds(ended_at),
        std::to_string(whole_seconds_between(*started_at, ended_at)),
        language != metadata.end() ? language->second : std::string(DEFAULT_SESSION_LANGUAGE),
    };
    for (const std::string_view counter : SESSION_COUNTERS) {
        fields.push_back(std::to_string(metrics.get(counter).value_or(0)));
    }
    return csv_row(fields);
}

void SessionLogger::finish(std::string_view status) noexcept {
    if (!active || !started_at.has_value()) {
        return;
    }
    ++sessions_finished;
    try {
        const std::string row = _row_now(status);
        if (!_append_row(session_log_file_name(game_key), header_row(), row) && _open_row &&
            _open_row->write(header_row() + row)) {
            // The log could not take the row; its file keeps it for the next start to bring in.
            _open_row->keep();
        }
    } catch (...) {
        // Nowhere to keep the row: it is dropped, and the game goes on.
    }
    _close_session();
}

std::filesystem::path SessionLogger::open_row_path() const {
    return _open_row ? _open_row->path() : std::filesystem::path();
}

void SessionLogger::_keep_open_row() noexcept {
    if (!keep_open_row || !active || !started_at.has_value()) {
        return;
    }
    try {
        if (!_open_row) {
            _open_row = OpenRowFile::create(player_log_dir(), game_key);
        }
        if (!_open_row) {
            if (const std::filesystem::path dir = fallback_player_log_dir(); !dir.empty()) {
                std::error_code ignored;
                std::filesystem::create_directories(dir, ignored);
                _open_row = OpenRowFile::create(dir, game_key);
            }
        }
        if (_open_row) {
            _open_row->write(header_row() + _row_now("stopped"));
        }
    } catch (...) {
        // Without the file the next start still makes the row from the answers.
    }
}

void SessionLogger::record_answer(const AnswerRecord& answer) noexcept {
    if (!active || !started_at.has_value()) {
        return;
    }
    ++answers_recorded;
    try {
        _append_row(answer_log_file_name(game_key), answer_log_header(),
                    answer_log_row(game_key, iso_local_seconds(*started_at), answer));
    } catch (...) {
        // Nowhere to keep the row: it is dropped, and the game goes on.
    }
    _keep_open_row();
}

bool SessionLogger::_append_row(const std::filesystem::path& name, std::string_view header,
                                std::string_view row) const {
    if (_append_row_in(player_log_dir(), name, header, row)) {
        return true;
    }
    if (_fallback_dir) {
        const std::filesystem::path fallback = _fallback_dir();
        if (!fallback.empty()) {
            return _append_row_in(player_folder.empty() ? fallback : fallback / player_folder, name,
                                  header, row);
        }
    }
    return false;
}

bool SessionLogger::_append_row_in(const std::filesystem::path& dir,
                                   const std::filesystem::path& name, std::string_view header,
                                   std::string_view row) {
    // The directory is made again in case it was removed while the session was open.
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        return false;
    }
    return append_log_row(dir / name, header, row);
}

void SessionLogger::_close_session() noexcept {
    _open_row.reset();
    active = false;
    started_at.reset();
    metrics.clear();
    metadata.clear();
}

}  // namespace salim
