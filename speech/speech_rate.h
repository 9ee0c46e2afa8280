// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace salim {

// A calm speaking rate in words a minute, below the usual 175 or so, for older listeners.
inline constexpr int CALM_SPEECH_RATE = 140;

}  // namespace salim
