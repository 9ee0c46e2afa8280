// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "speech/speech_rate.h"

struct ISpVoice;

namespace salim {

// The system's own speech on Windows (SAPI) set to one language's voice, speaking into memory
// rather than to a sound device, so that the reader plays it as it plays espeak-ng's on Linux.
// COM is set up for the thread that opens the voice, which must also be the one that uses it and
// lets it go.
class SapiVoice {
  public:
    // The first installed voice of the language `name` ("ko" for Korean) at about `rate` words a
    // minute; nothing when the name is no language, no voice of it is installed or the speech
    // system cannot be started.
    static std::unique_ptr<SapiVoice> open(std::string_view name = "ko",
                                           int rate = CALM_SPEECH_RATE);
    ~SapiVoice();
    SapiVoice(const SapiVoice&) = delete;
    SapiVoice& operator=(const SapiVoice&) = delete;

    // Samples a second of the audio that synthesize() makes.
    static constexpr int SAMPLE_RATE = 22050;
    int sample_rate() const { return SAMPLE_RATE; }

    // `text` (UTF-8) spoken as 16-bit mono samples at sample_rate(). When `cancelled` turns true
    // the synthesis stops early and gives back what it had made.
    std::vector<std::int16_t> synthesize(std::string_view text,
                                         const std::function<bool()>& cancelled = {});

    // SAPI's rate, from -10 to 10, that comes nearest to `words_per_minute`.
    static int sapi_rate_for(int words_per_minute);

  private:
    struct Opened {
        explicit Opened() = default;
    };

    // Lets go of a COM object.
    struct Release {
        void operator()(ISpVoice* voice) const;
    };

  public:
    SapiVoice(Opened, std::unique_ptr<ISpVoice, Release> voice, bool com_owned)
        : _voice(std::move(voice)), _com_owned(com_owned) {}

  private:
    std::unique_ptr<ISpVoice, Release> _voice;
    // Whether open() set COM up on this thread and the destructor must take it down again.
    bool _com_owned;
};

}  // namespace salim
