#pragma once

namespace salim {

// A calm speaking rate in words a minute, below the usual 175 or so, for older listeners.
inline constexpr int CALM_SPEECH_RATE = 140;

}  // namespace salim
