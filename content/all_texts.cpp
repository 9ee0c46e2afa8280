// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/all_texts.h"

#include <string_view>
#include <utility>

#include "content/guide_page.h"
#include "content/language.h"
#include "content/levels.h"
#include "content/review_texts.h"
#include "content/worked_answer.h"

namespace salim {

namespace {

// The fixed parts of the texts built at run time: money texts, the top bar ("단계 3",
// "문항 2 / 4", "점수 1"), the level and game summaries and the start-up banner.
constexpr std::string_view FORMAT_PIECES[] = {
    "0123456789",
    ",",
    "원",
    "-",
    " ",
    " / ",
    "이번 단계 점수 ",
    "전체 점수 ",
    "현재 플랫폼: ",
    "============================================================",
};

}  // namespace

std::vector<std::string> all_displayable_texts() {
    std::vector<std::string> texts;
    texts.emplace_back(GAME_TITLE);
    texts.emplace_back(GAME_SUBTITLE);

    std::string_view guide = LICENSE_TEXT;
    while (!guide.empty()) {
        const std::size_t end = guide.find('\n');
        texts.emplace_back(guide.substr(0, end));
        guide = end == std::string_view::npos ? std::string_view{} : guide.substr(end + 1);
    }

    for (const Translation& entry : TRANSLATIONS) {
        texts.emplace_back(entry.text);
    }
    for (std::string_view name : EXPENSES) {
        texts.emplace_back(name);
    }
    for (std::string_view name : INCOMES) {
        texts.emplace_back(name);
    }
    for (const QuestionLine& entry : QUESTION_LINES) {
        texts.emplace_back(entry.line);
    }
    for (std::string_view words : WORKED_WORDS) {
        texts.emplace_back(words);
    }
    for (std::string_view piece : FORMAT_PIECES) {
        texts.emplace_back(piece);
    }
    for (std::string& text : guide_page_texts()) {
        texts.push_back(std::move(text));
    }
    for (std::string& text : review_texts()) {
        texts.push_back(std::move(text));
    }
    return texts;
}

}  // namespace salim
