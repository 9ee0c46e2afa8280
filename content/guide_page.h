// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace salim {

// The guide as the browser's page shows it: the desktop's guide text in its parts, with the
// ways to play worded for keys and for touch (the page knows which its player has), and a link
// to the research document in place of the line that names the installed file.
inline constexpr std::string_view GUIDE_HOW_TO_PLAY_HEADING = "조작 방법";
inline constexpr std::string_view GUIDE_KEY_ITEMS[] = {
    "화살표 키로 답을 고르고, 스페이스 키나 엔터 키로 정합니다.",
    "R 키나 읽어 주기 버튼을 누르면 문제와 답을 소리 내어 읽어 줍니다.",
    "게임 중에 Esc 키를 누르면 처음 화면으로 돌아갑니다.",
};
inline constexpr std::string_view GUIDE_TOUCH_ITEMS[] = {
    "답을 손가락으로 눌러 고릅니다.",
    "읽어 주기 버튼을 누르면 문제와 답을 소리 내어 읽어 줍니다.",
};
inline constexpr std::string_view GUIDE_RESEARCH_LINE =
    "자세한 참고 연구와 출처는 연구 근거 문서에 적어 두었습니다.";
inline constexpr std::string_view GUIDE_RESEARCH_LABEL = "연구 근거 문서 열기";
// The document's page in the browser build's folder.
inline constexpr std::string_view GUIDE_RESEARCH_PAGE = "research.html";

struct GuideSection {
    std::string heading;
    std::vector<std::string> items;
    // Only the section on how to play has these.
    std::vector<std::string> key_items;
    std::vector<std::string> touch_items;
};

struct PageGuide {
    std::string title;
    std::vector<GuideSection> sections;
    // The closing sentences: what the game is not.
    std::vector<std::string> notes;
};

// The guide text of the desktop (`text`, its paragraphs split by empty lines) as the page shows
// it: the first line its title, each paragraph of "- " items a section under its first line,
// the last paragraph the notes without its last line, which names the desktop's file.
PageGuide page_guide(std::string_view text);

// The texts above that the page may show, for the font.
std::vector<std::string> guide_page_texts();

}  // namespace salim
