// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <string>
#include <string_view>

namespace salim {

inline constexpr std::string_view GAME_TITLE = "살림셈표";
inline constexpr std::string_view GAME_SUBTITLE = "수입과 지출을 보고 남은 돈을 헤아려 보세요.";

// The guide text, one line per line of the guide screen; every line ends with a newline, the
// last one too, so that splitting at the line ends gives exactly its lines.
inline constexpr std::string_view LICENSE_TEXT =
    "살림셈표 안내\n"
    "\n"
    "연구 힌트\n"
    "- 가계를 꾸리는 힘은 셈만이 아니라 판단까지 함께 씁니다.\n"
    "- 돈을 다루는 힘의 저하는 일상 기능이 흔들리는 이른 신호로 다뤄집니다.\n"
    "- 뒤 단계에서는 예산 안에 들어가려면 무엇을 줄여야 할지 고르게 됩니다.\n"
    "\n"
    "조작 방법\n"
    "- 수입과 지출이 적힌 살림셈표가 나옵니다.\n"
    "- 남은 돈, 쓴 돈, 가장 많이 쓴 곳, 모자란 돈을 골라 누르세요.\n"
    "- 뒤 단계에서는 수입 안에서 쓰려면 무엇을 줄여야 할지 고릅니다.\n"
    "- 시간 제한이 없습니다.\n"
    "\n"
    "이 게임은 인지 훈련을 돕는 도구이며, 치매를 진단하거나 치료하지 않습니다.\n"
    "특정 기관의 검사나 프로그램과는 관련이 없습니다.\n"
    "자세한 참고 연구는 함께 들어 있는 RESEARCH_BASIS.html 에 적어 두었습니다.\n";

struct Translation {
    std::string_view key;
    std::string_view text;
};

// The short texts of the screens by key, in table order.
inline constexpr std::array<Translation, 15> TRANSLATIONS{{
    {"press_space", "화면을 눌러 시작하세요"},
    {"controls", "수입과 지출을 보고 남은 돈을 헤아려 보세요."},
    {"level", "단계"},
    {"question", "문항"},
    {"score", "점수"},
    {"complete", "단계를 마쳤습니다."},
    {"all_complete", "모든 단계를 마쳤습니다."},
    {"next_level", "화면을 누르면 다음 단계로 갑니다."},
    {"menu", "화면을 누르면 처음 화면으로 돌아갑니다."},
    {"press_i", "I: 게임 안내"},
    {"license_title", "게임 안내"},
    {"press_esc", "ESC 또는 화면 터치로 처음 화면으로 돌아갑니다."},
    {"pick_answer", "알맞은 것을 골라 주세요."},
    {"correct", "맞았습니다."},
    {"wrong", "살림셈표를 한 번 더 살펴보세요."},
}};

// Hands out the game's texts. The game has one language, Korean.
class LanguageManager {
  public:
    // The text of a key; a key the table lacks is given back unchanged.
    std::string get_text(std::string_view key) const;

    const std::string& get_current_language() const { return current_language; }
    std::string_view get_title() const { return GAME_TITLE; }
    std::string_view get_subtitle() const { return GAME_SUBTITLE; }
    std::string_view get_license_text() const { return LICENSE_TEXT; }

    std::string current_language = "ko";
};

}  // namespace salim
