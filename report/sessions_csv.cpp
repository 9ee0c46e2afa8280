// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/sessions_csv.h"

#include "session_log/csv_row.h"
#include "session_log/shared_session_logger.h"

namespace salim {

std::string sessions_csv(const std::vector<SessionRecord>& sessions) {
    std::string text = "\xEF\xBB\xBF";
    text +=
        csv_row(std::vector<std::string>(SESSION_LOG_COLUMNS.begin(), SESSION_LOG_COLUMNS.end()));
    for (const SessionRecord& session : sessions) {
        text += csv_row(session_row_fields(session));
    }
    return text;
}

}  // namespace salim
