// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace salim {

// Decides, on each turn of the page's display refresh, whether a game frame is due, so that the
// browser loop runs at most `fps` frames a second on displays that refresh faster (120 Hz and
// more) and at the display's own rate on slower ones. Times are in milliseconds from any fixed
// origin; the pacer reads no clock of its own, so the loop passes it the page's time.
class FramePacer {
  public:
    explicit FramePacer(int fps);

    // True when a frame is due at `now_ms`; the frame after it is then scheduled one period
    // later. After a stall of more than a period (a hidden tab, say) the schedule starts afresh
    // from `now_ms` instead of running the missed frames.
    bool due(double now_ms);

    double period_ms() const { return period_ms_; }

  private:
    double period_ms_;
    double next_ms_ = 0.0;
    bool started_ = false;
};

}  // namespace salim
