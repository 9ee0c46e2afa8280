// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/frame_pacer.h"

#include <gtest/gtest.h>

namespace salim {
namespace {

// Counts the frames that a pacer at 60 frames a second lets through while a display refreshes
// at `refresh_hz` for `seconds`, starting at `start_ms`. The turns come half a millisecond early
// or late by turns, as real refresh callbacks do.
int frames_run(FramePacer& pacer, double refresh_hz, double seconds, double start_ms = 0.0) {
    const double turn_ms = 1000.0 / refresh_hz;
    const int turns = static_cast<int>(seconds * refresh_hz);
    int frames = 0;
    for (int i = 0; i < turns; ++i) {
        const double jitter = (i % 2 == 0) ? -0.5 : 0.5;
        if (pacer.due(start_ms + i * turn_ms + jitter)) {
            ++frames;
        }
    }
    return frames;
}

TEST(FramePacer, RunsAtTheDisplayRateUpToSixtyFramesASecond) {
    struct Case {
        double refresh_hz;
        int frames_in_ten_seconds;
    };
    const Case cases[] = {
        {30.0, 300}, {50.0, 500},  {60.0, 600},  {75.0, 600},
        {90.0, 600}, {120.0, 600}, {144.0, 600}, {240.0, 600},
    };
    for (const Case& c : cases) {
        FramePacer pacer(60);
        const int frames = frames_run(pacer, c.refresh_hz, 10.0);
        EXPECT_NEAR(frames, c.frames_in_ten_seconds, 1) << c.refresh_hz << " Hz";
    }
}

TEST(FramePacer, RunsTheFirstTurnAtOnce) {
    FramePacer pacer(60);
    EXPECT_TRUE(pacer.due(12345.0));
    EXPECT_FALSE(pacer.due(12346.0));
}

TEST(FramePacer, DoesNotCatchUpAfterAStall) {
    FramePacer pacer(60);
    frames_run(pacer, 120.0, 1.0);
    // A hidden tab gets no refresh callbacks for five seconds; afterwards the rate must stay at
    // sixty, not run every turn of a fast display to make up for the missed frames.
    EXPECT_NEAR(frames_run(pacer, 120.0, 1.0, 6000.0), 60, 1);
}

TEST(FramePacer, TreatsAMissingRateAsSixtyFramesASecond) {
    FramePacer pacer(0);
    EXPECT_DOUBLE_EQ(pacer.period_ms(), 1000.0 / 60.0);
}

}  // namespace
}  // namespace salim
