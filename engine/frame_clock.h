// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace salim {

// Holds a loop to a frame rate by sleeping away what is left of each frame, so an idle game
// costs next to nothing.
class FrameClock {
  public:
    FrameClock();
    // Waits until 1/fps seconds have passed since the previous tick.
    void tick(int fps);

  private:
    std::uint64_t last_ = 0;
};

}  // namespace salim
