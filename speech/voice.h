// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The voice that read-aloud speaks with on this platform. Each speaks one line at a time into
// memory, as 16-bit mono samples, and has the same three calls: open, sample_rate, synthesize.
#if defined(_WIN32)
#include "speech/sapi_voice.h"
#else
#include "speech/espeak_voice.h"
#endif

namespace salim {

#if defined(_WIN32)
using Voice = SapiVoice;
#else
using Voice = EspeakVoice;
#endif

}  // namespace salim
