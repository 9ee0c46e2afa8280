// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/frame_pacer.h"

namespace salim {

namespace {

// Refresh callbacks arrive a little early or late; a turn that comes within this much of the
// scheduled time still runs the frame, so a 60 Hz display never skips one of its refreshes.
constexpr double EARLY_TOLERANCE_MS = 2.0;

}  // namespace

FramePacer::FramePacer(int fps) : period_ms_(1000.0 / static_cast<double>(fps > 0 ? fps : 60)) {}

bool FramePacer::due(double now_ms) {
    if (!started_) {
        started_ = true;
        next_ms_ = now_ms + period_ms_;
        return true;
    }
    if (now_ms < next_ms_ - EARLY_TOLERANCE_MS) {
        return false;
    }
    // Keeping to the schedule rather than to the turn's own time holds the average rate at
    // `fps` even when the turns do not divide the period evenly (a 75 Hz display, say).
    next_ms_ = (now_ms - next_ms_ > period_ms_) ? now_ms + period_ms_ : next_ms_ + period_ms_;
    return true;
}

}  // namespace salim
