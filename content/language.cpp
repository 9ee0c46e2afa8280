// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/language.h"

namespace salim {

std::string LanguageManager::get_text(std::string_view key) const {
    for (const Translation& entry : TRANSLATIONS) {
        if (entry.key == key) {
            return std::string(entry.text);
        }
    }
    return std::string(key);
}

}  // namespace salim
