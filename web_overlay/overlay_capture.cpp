// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web_overlay/overlay_capture.h"

namespace salim {

std::string _safe_text(const std::optional<std::string>& value) {
    return value.value_or(std::string{});
}

// A caller's plain vector converts to a filled optional, so an absent list and an empty one both
// come out empty.
std::vector<std::string> _safe_lines(const std::optional<std::vector<std::string>>& lines) {
    std::vector<std::string> out;
    if (lines) {
        out.reserve(lines->size());
        for (const std::string& line : *lines) {
            out.push_back(_safe_text(line));
        }
    }
    return out;
}

// The eight values fill OverlayModal by position, so their order must follow its fields; two
// swapped texts would still compile. Here {} stands for modalLines.
OverlayModal _capture_license() {
    return {"GUIDE", "게임 안내", "메인으로 돌아가기 버튼이나 Esc 키로 빠져나올 수 있습니다.",
            {},      "menu",      "메인으로",
            "",      ""};
}

OverlayModal _capture_level_complete(const std::vector<std::string>& lines) {
    // The page's titles end without a full stop, unlike the canvas texts of the same screens.
    return {"ROUND CLEAR",
            "단계를 마쳤습니다",
            "다음 단계 버튼이나 스페이스바로 계속 진행할 수 있습니다.",
            _safe_lines(lines),
            "next",
            "다음 단계",
            "menu",
            "메인으로"};
}

// The one button sends "menu", since _handle_action takes "next" only in LEVEL_COMPLETE.
OverlayModal _capture_game_complete(const std::vector<std::string>& lines) {
    return {"COMPLETE",
            "모든 단계를 마쳤습니다",
            "메인으로 돌아가면 다시 처음부터 시작할 수 있습니다.",
            _safe_lines(lines),
            "menu",
            "메인으로",
            "",
            ""};
}

std::vector<std::string> all_dialog_texts() {
    std::vector<std::string> texts;
    for (const OverlayModal& modal :
         {_capture_license(), _capture_level_complete(), _capture_game_complete()}) {
        // The action names are left out because _handle_action matches them as commands. The
        // pointers stay valid as the list of modals lives until the outer loop ends.
        for (const std::string* text : {&modal.modalKicker, &modal.modalTitle, &modal.modalBody,
                                        &modal.primaryLabel, &modal.secondaryLabel}) {
            // One-button dialogs have an empty secondaryLabel, so the three give 4 + 5 + 4 = 13
            // texts, repeats included.
            if (!text->empty()) {
                texts.push_back(*text);
            }
        }
    }
    return texts;
}

}  // namespace salim
