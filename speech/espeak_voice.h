// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "speech/speech_rate.h"

namespace salim {

// espeak-ng's synthesizer set to one voice, speaking into memory rather than to a sound device.
// The library keeps one global state, so at most one of these exists at a time; open() gives
// nothing while another is open. The library itself stays set up until the process ends.
class EspeakVoice {
  public:
    // The voice `name` ("ko" for Korean) at `rate` words a minute; nothing when the library's
    // data or the voice cannot be found, or another voice is open.
    static std::unique_ptr<EspeakVoice> open(std::string_view name = "ko",
                                             int rate = CALM_SPEECH_RATE);
    ~EspeakVoice();
    EspeakVoice(const EspeakVoice&) = delete;
    EspeakVoice& operator=(const EspeakVoice&) = delete;

    // Samples a second of the audio that synthesize() makes.
    int sample_rate() const { return _sample_rate; }

    // `text` (UTF-8) spoken as 16-bit mono samples at sample_rate(). When `cancelled` turns true
    // the synthesis stops early and gives back what it had made.
    std::vector<std::int16_t> synthesize(std::string_view text,
                                         const std::function<bool()>& cancelled = {});

  private:
    // Only open() makes one, once the library is set up.
    struct Opened {
        explicit Opened() = default;
    };

  public:
    EspeakVoice(Opened, int sample_rate) : _sample_rate(sample_rate) {}

  private:
    int _sample_rate;
};

}  // namespace salim
