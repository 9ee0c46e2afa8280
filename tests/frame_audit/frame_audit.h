// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <string>

#include "engine/choice_engine.h"
#include "platform/sdl_owners.h"

namespace salim::testing {

// Holds what the window shows against a fresh drawing, after every frame. The audit keeps its
// own copy of the display: the window surface is copied into it wholly after a whole present
// and only in the presented areas after a partial one, as a display would take it. Then the
// game's current state is painted off-screen and compared with that copy pixel for pixel, so a
// frame that was wrongly skipped, or a partial present that missed a changed pixel, shows up
// as a difference.
class FrameAudit {
  public:
    // `page_state`, when given, describes what the page was handed (the browser build's
    // payload); it must not change when the frame is painted again off-screen, after
    // `forget_page_state` has dropped what the last drawing recorded for the page.
    explicit FrameAudit(ChoiceGame& game, std::function<std::string()> page_state = {},
                        std::function<void()> forget_page_state = {});

    // Call after each frame's draw. Returns an empty text when the display shows the current
    // picture, else what differs. A frame in which nothing was ever presented is not checked.
    std::string check();

    // Takes what the last frame presented into the audit's copy of the display, without the
    // dear fresh drawing: for frames that are not checked, so that later checks stay right.
    // check() does this itself. Returns what is wrong with the present, or an empty text.
    std::string take_presented();

    long long frames_checked = 0;
    long long frames_skipped = 0;
    long long frames_partial = 0;
    long long frames_whole = 0;

  private:
    void paint_fresh();

    ChoiceGame& game_;
    std::function<std::string()> page_state_;
    std::function<void()> forget_page_state_;
    SurfacePtr display_;
    SurfacePtr fresh_;
};

}  // namespace salim::testing
