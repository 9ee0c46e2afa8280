// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/frame_clock.h"

#include <SDL.h>

namespace salim {

FrameClock::FrameClock() : last_(SDL_GetPerformanceCounter()) {}

void FrameClock::tick(int fps) {
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const std::uint64_t frame = frequency / static_cast<std::uint64_t>(fps > 0 ? fps : 60);
    const std::uint64_t target = last_ + frame;
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (now < target) {
        // Sleep rather than spin: a busy wait would cost a tenth of a core while idle.
        const std::uint64_t ms = ((target - now) * 1000 + frequency - 1) / frequency;
        SDL_Delay(static_cast<Uint32>(ms));
        now = SDL_GetPerformanceCounter();
    }
    // After a long stall start afresh rather than racing to catch up.
    last_ = (now > target && now - target > frame) ? now : target;
}

}  // namespace salim
