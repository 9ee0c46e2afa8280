// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/espeak_voice.h"

#include <espeak-ng/speak_lib.h>

#include <atomic>
#include <string>

namespace salim {

namespace {

// Whether a voice is open: the library has one global state.
std::atomic<bool> g_open{false};

// Where one synthesize() call collects its samples; handed to the library as user data.
struct Collector {
    std::vector<std::int16_t>* samples;
    const std::function<bool()>* cancelled;
};

int collect(short* wav, int count, espeak_EVENT* events) {
    auto* collector = events != nullptr ? static_cast<Collector*>(events->user_data) : nullptr;
    if (collector == nullptr) {
        return 0;
    }
    if (wav != nullptr && count > 0) {
        collector->samples->insert(collector->samples->end(), wav, wav + count);
    }
    // A non-zero answer asks the library to stop synthesizing.
    return *collector->cancelled && (*collector->cancelled)() ? 1 : 0;
}

// Sets the library up on first use and gives its sample rate, or 0 when it cannot be set up. It
// is never taken down again: espeak-ng hangs in espeak_Terminate() once it has been set up a
// second time, and what it holds is freed with the process.
int library_sample_rate() {
    // Without DONT_EXIT the library ends the whole process when its data is missing.
    static const int rate =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    return rate > 0 ? rate : 0;
}

}  // namespace

std::unique_ptr<EspeakVoice> EspeakVoice::open(std::string_view name, int rate) {
    if (g_open.exchange(true)) {
        return nullptr;
    }
    const int sample_rate = library_sample_rate();
    if (sample_rate == 0 || espeak_SetVoiceByName(std::string(name).c_str()) != EE_OK) {
        g_open = false;
        return nullptr;
    }
    espeak_SetParameter(espeakRATE, rate, 0);
    espeak_SetSynthCallback(collect);
    return std::make_unique<EspeakVoice>(Opened{}, sample_rate);
}

EspeakVoice::~EspeakVoice() {
    g_open = false;
}

std::vector<std::int16_t> EspeakVoice::synthesize(std::string_view text,
                                                  const std::function<bool()>& cancelled) {
    std::vector<std::int16_t> samples;
    Collector collector{&samples, &cancelled};
    // The library wants a terminated string.
    const std::string terminated(text);
    espeak_Synth(terminated.c_str(), terminated.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                 nullptr, &collector);
    return samples;
}

}  // namespace salim
