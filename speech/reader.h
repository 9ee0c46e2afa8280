// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

namespace salim {

// Reads texts aloud for the player without holding up the frame loop. The desktop entry gives
// the game one (ReadAloud, beside this); the browser build reads in its page instead, and tests
// use fakes.
class Reader {
  public:
    virtual ~Reader() = default;
    // Starts reading `lines` in order, in place of anything still being read.
    virtual void read(std::vector<std::string> lines) = 0;
    // Stops the reading at once; harmless when nothing is read.
    virtual void stop() = 0;
    // Whether a reading has been started and has neither been stopped nor come to its end.
    virtual bool reading() const = 0;
};

}  // namespace salim
