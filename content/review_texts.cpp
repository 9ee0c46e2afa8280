// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/review_texts.h"

#include <string>

#include "content/speech_text.h"
#include "content/worked_answer.h"

namespace salim {

namespace {

std::string option_text(const Trial& trial, int index) {
    if (index < 0 || index >= static_cast<int>(trial.options.size())) {
        return {};
    }
    return trial.options[static_cast<std::size_t>(index)];
}

// A worked line as it is said: the signs between amounts read as words, brackets left unsaid.
std::string spoken_worked_line(std::string_view line) {
    std::string text;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const std::string_view rest = line.substr(i);
        if (rest.starts_with(" + ")) {
            text += " 더하기 ";
            i += 2;
        } else if (rest.starts_with(" - ")) {
            text += " 빼기 ";
            i += 2;
        } else if (rest.starts_with(" = ")) {
            text += ", 모두 ";
            i += 2;
        } else if (line[i] == '(' || line[i] == ')') {
            continue;
        } else {
            text += line[i];
        }
    }
    return speak_money(text);
}

}  // namespace

ReviewView review_view(const Trial& trial, int chosen_index, int level, int question, int index,
                       int count) {
    ReviewView view;
    view.index = index;
    view.count = count;
    view.level = level;
    view.question = question;
    view.income_name = trial.income_name;
    view.income = trial.income_name.empty() ? std::string{} : _won(trial.income);
    for (const LedgerRow& row : trial.rows) {
        view.rows.push_back({row.name, _won(row.amount)});
    }
    view.question_line = std::string(question_line(trial.kind));
    if (view.question_line.empty()) {
        // A trial made by hand has no kind: its prompt's last line is its question.
        const std::size_t cut = trial.prompt.rfind('\n');
        view.question_line = cut == std::string::npos ? trial.prompt : trial.prompt.substr(cut + 1);
    }
    view.chosen = option_text(trial, chosen_index);
    view.correct = option_text(trial, trial.correct_index);
    view.worked = worked_lines(trial);
    return view;
}

std::string review_heading(int level, int question) {
    return std::to_string(level) + "단계 " + std::to_string(question) + "번 문제";
}

std::string review_position(int index, int count) {
    return std::to_string(index) + " / " + std::to_string(count);
}

std::vector<std::string> review_ledger_lines(const ReviewView& view) {
    std::vector<std::string> lines;
    if (!view.income_name.empty()) {
        lines.push_back(view.income_name + "  " + view.income);
    }
    for (const ReviewRow& row : view.rows) {
        lines.push_back(row.name + "  " + row.amount);
    }
    return lines;
}

std::string continue_label(int level) {
    return std::to_string(level) + "단계부터 이어 하기";
}

std::string right_answer_line(const Trial& trial) {
    return "정답은 " + option_text(trial, trial.correct_index) + "입니다";
}

std::string right_answer_sentence(const Trial& trial) {
    return "정답은 " + speak_money(option_text(trial, trial.correct_index)) + "입니다.";
}

std::vector<std::string> review_speech_lines(const ReviewView& view) {
    std::vector<std::string> lines{std::string(REVIEW_TITLE) + ". " +
                                   review_heading(view.level, view.question) + "입니다."};
    for (const std::string& line : review_ledger_lines(view)) {
        lines.push_back(speak_money(line) + ".");
    }
    lines.push_back(view.question_line);
    lines.push_back("고른 답은 " + speak_money(view.chosen) + "입니다.");
    lines.push_back("정답은 " + speak_money(view.correct) + "입니다.");
    for (const std::string& line : view.worked) {
        lines.push_back(spoken_worked_line(line));
    }
    return lines;
}

std::vector<std::string> review_texts() {
    std::vector<std::string> texts;
    for (const std::string_view text :
         {REVIEW_TITLE, REVIEW_CHOSEN, REVIEW_CORRECT, REVIEW_NEXT, REVIEW_PREVIOUS, REVIEW_BACK,
          QUICK_AFTER_WRONG, QUICK_AFTER_WRONG_KEY, WEEKLY_GOAL_KEY, REVIEW_KEYS, REVIEW_OFFER_KEY,
          CONTINUE_KEY_PREFIX, REVIEW_KICKER, LEVEL_COMPLETE_TOUCH_BODY, GUIDE_TOUCH_BODY}) {
        texts.emplace_back(text);
    }
    // The fixed parts of the texts made at run time ("3단계 2번 문제", "3단계부터 이어 하기",
    // "고른 답: ...", "1 / 3").
    for (const std::string_view piece :
         {"단계 ", "번 문제", "단계부터 이어 하기", ": ", " / ", "정답은 ", "입니다", "켜짐",
          "꺼짐", "이번 주 ", "일 했습니다 · ", "목표 ", "일을 채웠습니다"}) {
        texts.emplace_back(piece);
    }
    return texts;
}

}  // namespace salim
