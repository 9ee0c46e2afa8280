// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <vector>

namespace salim {

// The play screen's top bar as the page shows it.
struct OverlayHud {
    std::vector<std::string> left_lines;
    std::string center_line;
    std::vector<std::string> right_lines;

    friend bool operator==(const OverlayHud&, const OverlayHud&) = default;
};

// One dialog of the page, its fields in the order the payload lists them. The second button's
// action and label are both empty when the dialog has only one button.
struct OverlayModal {
    std::string modalKicker;
    std::string modalTitle;
    std::string modalBody;
    std::vector<std::string> modalLines;
    std::string primaryAction;
    std::string primaryLabel;
    std::string secondaryAction;
    std::string secondaryLabel;

    friend bool operator==(const OverlayModal&, const OverlayModal&) = default;
};

// What the renderer would have drawn in the current frame; a fresh one is made at the start of
// every draw, so a field stays at its fresh value when its screen part was not drawn.
struct OverlayCapture {
    std::optional<OverlayHud> hud;
    std::string toast;
    std::optional<OverlayModal> modal;

    friend bool operator==(const OverlayCapture&, const OverlayCapture&) = default;
};

// A text for the page: an absent value becomes the empty text.
std::string _safe_text(const std::optional<std::string>& value);

// A list of lines for the page: an absent list becomes empty, each line passing _safe_text.
std::vector<std::string> _safe_lines(const std::optional<std::vector<std::string>>& lines);

// The guide dialog; it carries no lines, since the guide text itself stays off the page.
OverlayModal _capture_license();

// The level-complete dialog with the level's summary lines.
OverlayModal _capture_level_complete(const std::vector<std::string>& lines = {});

// The game-complete dialog with the total-score lines.
OverlayModal _capture_game_complete(const std::vector<std::string>& lines = {});

// Every text of the page's dialogs (kickers, titles, bodies, button labels): the browser's font
// is cut to the characters of the game's texts, and these are the game's too.
std::vector<std::string> all_dialog_texts();

}  // namespace salim
