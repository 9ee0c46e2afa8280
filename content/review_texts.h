// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/levels.h"

namespace salim {

// The texts of the review of wrong answers, of the marks on the answers after a wrong one and of
// the title's offer to go on with the last game.
inline constexpr std::string_view REVIEW_TITLE = "틀린 문제 다시 보기";
inline constexpr std::string_view REVIEW_CHOSEN = "고른 답";
inline constexpr std::string_view REVIEW_CORRECT = "정답";
inline constexpr std::string_view REVIEW_NEXT = "다음 문제";
inline constexpr std::string_view REVIEW_PREVIOUS = "이전 문제";
inline constexpr std::string_view REVIEW_BACK = "돌아가기";
// The setting that lets a wrong answer's message go by itself, as a right answer's does.
inline constexpr std::string_view QUICK_AFTER_WRONG = "틀려도 바로 넘어가기";
inline constexpr std::string_view WEEKLY_GOAL_KEY = "W 키: 한 주의 목표 일수 바꾸기";
inline constexpr std::string_view QUICK_AFTER_WRONG_KEY = "N 키: 틀려도 바로 넘어가기 - ";
// The desktop names its keys on the screen; the page shows buttons instead.
inline constexpr std::string_view REVIEW_KEYS =
    "화살표 키: 앞뒤 문제 · 스페이스바: 다음 · Esc 키: 돌아가기 · R 키: 읽어 주기";
inline constexpr std::string_view REVIEW_OFFER_KEY = "T 키: 틀린 문제 다시 보기";
inline constexpr std::string_view CONTINUE_KEY_PREFIX = "C 키: ";
// The page's dialog of the review, and its dialogs' bodies for a touch screen, which name no key.
inline constexpr std::string_view REVIEW_KICKER = "REVIEW";
inline constexpr std::string_view LEVEL_COMPLETE_TOUCH_BODY =
    "다음 단계 버튼을 누르면 계속 진행할 수 있습니다.";
inline constexpr std::string_view GUIDE_TOUCH_BODY = "메인으로 버튼을 누르면 빠져나올 수 있습니다.";

// One expense line of a reviewed ledger, as the question showed it.
struct ReviewRow {
    std::string name;
    std::string amount;
    friend bool operator==(const ReviewRow&, const ReviewRow&) = default;
};

// One wrong answer as the review shows it: where it stands among the others, the month's ledger
// and question as they were shown, the player's answer, the right one and why it is right.
struct ReviewView {
    int index = 1;  // from 1
    int count = 1;
    int level = 1;  // as the screen showed them, from 1
    int question = 1;
    std::string income_name;
    std::string income;
    std::vector<ReviewRow> rows;
    std::string question_line;
    std::string chosen;
    std::string correct;
    std::vector<std::string> worked;
    friend bool operator==(const ReviewView&, const ReviewView&) = default;
};

// The review of a wrong answer to `trial`, the option `chosen_index` (from 0) having been chosen,
// shown as number `index` (from 1) of `count`. The ledger comes from the trial's own lines.
ReviewView review_view(const Trial& trial, int chosen_index, int level, int question, int index,
                       int count);

// "3단계 2번 문제": where a reviewed question was asked.
std::string review_heading(int level, int question);
// "1 / 3": which of the wrong answers is shown.
std::string review_position(int index, int count);
// The ledger's lines as the question showed them, "name  amount", income first.
std::vector<std::string> review_ledger_lines(const ReviewView& view);

// "3단계부터 이어 하기": the title's offer to go on from a level (from 1).
std::string continue_label(int level);

// The message's line after a wrong answer, which names the right answer as the answers show it:
// "정답은 46,000원입니다".
std::string right_answer_line(const Trial& trial);

// What read-aloud says after a wrong answer: which answer was right, e.g. "정답은 79,000원입니다."
// with the amount to be spoken (speak_money) by the caller.
std::string right_answer_sentence(const Trial& trial);

// What read-aloud says for a reviewed answer, one sentence to a line, every amount spoken.
std::vector<std::string> review_speech_lines(const ReviewView& view);

// Every fixed text above, for the browser's font, which is cut to the game's characters.
std::vector<std::string> review_texts();

}  // namespace salim
