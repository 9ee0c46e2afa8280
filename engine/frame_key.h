// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/color.h"
#include "common/rect.h"
#include "presentation/feedback_view.h"
#include "presentation/players_view.h"

namespace salim {

// The screens the engine draws. The play screen covers both PLAYING and FEEDBACK, which draw the
// same picture; the feedback message has a part of its own below.
enum class DrawnScreen { MENU, PLAY, LEVEL_COMPLETE, GAME_COMPLETE, GUIDE };

// The top bar of the play screen and the area it covers (empty where the page shows it).
struct TopBarPart {
    int level = 0;
    int question = 0;
    int total_questions = 0;
    int score = 0;
    Rect area;
    // The name of the player (two or more on the desktop), empty otherwise.
    std::string player = {};
    friend bool operator==(const TopBarPart&, const TopBarPart&) = default;
};

// The focus ring over the answer button that has the keyboard focus.
struct FocusPart {
    int index = 0;
    Rect area;
    friend bool operator==(const FocusPart&, const FocusPart&) = default;
};

// The right/wrong message over the top bar (empty area where the page shows it).
struct FeedbackPart {
    bool shown = false;
    std::string text;
    Color color;
    Rect area;
    FeedbackExtra extra;
    friend bool operator==(const FeedbackPart&, const FeedbackPart&) = default;
};

// The answers marked after a wrong one: the right option and the chosen one (-1: none).
struct MarksPart {
    int correct = -1;
    int chosen = -1;
    friend bool operator==(const MarksPart&, const MarksPart&) = default;
};

// The review of wrong answers on a complete screen: how many it offers, and the one it shows.
struct ReviewPart {
    int offered = 0;
    bool open = false;
    int index = 0;
    int count = 0;
    int level = 0;
    int question = 0;
    friend bool operator==(const ReviewPart&, const ReviewPart&) = default;
};

// Everything the picture of a frame depends on. Two frames with equal keys show the same pixels
// and the same page content, so a frame is drawn and presented only when its key differs from
// that of the frame on screen. Whatever the drawing code reads must be in here: a value left out
// would leave a changed picture unshown. Values that the current screen does not draw stay at
// their defaults, so that they cannot cause a redraw.
struct FrameKey {
    // Any difference in these redraws and presents the whole window.
    int surface_width = 0;
    int surface_height = 0;
    bool web = false;
    std::string language;
    DrawnScreen screen = DrawnScreen::MENU;
    // The play screen's question board and answer grid.
    std::string prompt;
    std::vector<std::string> options;
    Rect board_rect;
    Rect prompt_rect;
    std::vector<Rect> option_rects;
    // The level-complete and game-complete screens.
    std::vector<std::string> summary_lines;
    int total_score = 0;
    int total_trials = 0;
    // The guide.
    int license_scroll_offset = 0;
    // The title's offer to go on from a level (0: none).
    int continue_level = 0;
    // The desktop's players on the title: whose game it starts, the question of who plays, and
    // the caregiver's screen.
    std::string title_player;
    // The title's line of the setting 틀려도 바로 넘어가기.
    bool quick_after_wrong = false;
    // The title's line of the days trained this week.
    std::string week_line;
    std::optional<PlayerChooserView> chooser;
    std::optional<PlayersManageView> manage;
    // The marks on the answers after a wrong one, and the review of wrong answers.
    MarksPart marks;
    ReviewPart review;

    // Parts of the play screen that change on their own; only their areas are presented.
    TopBarPart top_bar;
    FocusPart focus;
    FeedbackPart feedback;

    friend bool operator==(const FrameKey&, const FrameKey&) = default;
};

// What a frame must draw and present, measured against the frame on screen.
struct FrameChange {
    enum class Kind {
        NONE,   // the same picture: nothing is drawn or presented
        PARTS,  // parts changed: the frame is drawn and only `areas` are presented
        WHOLE,  // the frame is drawn and the whole window presented
    };
    Kind kind = Kind::NONE;
    // For PARTS, the screen areas that differ, clipped to the surface; none when the changed
    // parts are shown by the page rather than the canvas.
    std::vector<Rect> areas;
    friend bool operator==(const FrameChange&, const FrameChange&) = default;
};

// The change from the frame on screen (`shown`) to the next frame's key. A changed part counts
// both where it was and where it is now, so that its old picture is painted over.
FrameChange frame_change(const FrameKey& shown, const FrameKey& next);

// The part of a rectangle that lies on a surface of the given size (possibly empty).
Rect clip_to_surface(Rect rect, int width, int height);

}  // namespace salim
