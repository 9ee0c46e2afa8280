// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/espeak_voice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace salim {
namespace {

// The root mean square of the samples, in sample units (0 for silence, at most 32768).
double rms(const std::vector<std::int16_t>& samples) {
    double sum = 0;
    for (const std::int16_t s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

int peak(const std::vector<std::int16_t>& samples) {
    int most = 0;
    for (const std::int16_t s : samples) {
        most = std::max(most, std::abs(static_cast<int>(s)));
    }
    return most;
}

TEST(EspeakVoice, SpeaksKoreanSentencesAsAudibleSoundOfAPlausibleLength) {
    const auto voice = EspeakVoice::open("ko");
    ASSERT_TRUE(voice) << "espeak-ng's Korean voice (Debian espeak-ng-data)";
    ASSERT_GT(voice->sample_rate(), 0);
    // Korean is spoken at about four to eight syllables a second, slower at the calm rate;
    // a sentence takes at least a third of that and at most three times as long.
    struct Case {
        const char* text;
        int syllables;
    };
    const Case cases[] = {
        {"남은 돈은 얼마일까요?", 9},
        {"품삯, 십일만 이천 원", 9},
        {"수입 안에서 쓰려면 어느 것 하나를 줄여야 할까요?", 20},
        {"첫째 답, 이만 천 원", 8},
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::vector<std::int16_t> samples = voice->synthesize(c.text);
        const double seconds =
            static_cast<double>(samples.size()) / static_cast<double>(voice->sample_rate());
        // The measured lengths go into the test report.
        RecordProperty("seconds_" + std::to_string(index++), std::to_string(seconds));
        EXPECT_GT(seconds, c.syllables / 8.0 / 3.0) << c.text;
        EXPECT_LT(seconds, c.syllables / 4.0 * 3.0) << c.text;
        // Speech, not silence or a click: loud peaks and a real average level.
        EXPECT_GT(peak(samples), 4000) << c.text;
        EXPECT_GT(rms(samples), 300.0) << c.text;
    }
}

TEST(EspeakVoice, ALongerSentenceAndASlowerRateTakeLonger) {
    std::size_t calm_short = 0;
    std::size_t calm_long = 0;
    std::size_t fast_long = 0;
    {
        const auto calm = EspeakVoice::open("ko", CALM_SPEECH_RATE);
        ASSERT_TRUE(calm);
        calm_short = calm->synthesize("만 원").size();
        calm_long = calm->synthesize("수입 안에서 쓰려면 어느 것 하나를 줄여야 할까요?").size();
    }
    {
        const auto fast = EspeakVoice::open("ko", 300);
        ASSERT_TRUE(fast);
        fast_long = fast->synthesize("수입 안에서 쓰려면 어느 것 하나를 줄여야 할까요?").size();
    }
    EXPECT_GT(calm_long, 3 * calm_short);
    EXPECT_GT(calm_long, fast_long * 3 / 2);
}

TEST(EspeakVoice, OnlyOneIsOpenAtATimeAndAMissingVoiceGivesNone) {
    {
        const auto first = EspeakVoice::open("ko");
        ASSERT_TRUE(first);
        EXPECT_FALSE(EspeakVoice::open("ko"));
    }
    EXPECT_FALSE(EspeakVoice::open("zz-no-such-voice"));
    // A failed open leaves the library free for the next.
    EXPECT_TRUE(EspeakVoice::open("ko"));
}

TEST(EspeakVoice, ACancelledSynthesisStopsEarly) {
    const auto voice = EspeakVoice::open("ko");
    ASSERT_TRUE(voice);
    const char* text = "수입 안에서 쓰려면 어느 것 하나를 줄여야 할까요? 남은 돈은 얼마일까요?";
    const std::size_t whole = voice->synthesize(text).size();
    int asked = 0;
    const std::size_t cut = voice->synthesize(text, [&asked] { return ++asked > 1; }).size();
    EXPECT_LT(cut, whole / 2);
    // And the voice speaks whole sentences again afterwards (the stop leaves its intonation
    // a few samples different, so the length is not exactly the same).
    const std::size_t again = voice->synthesize(text).size();
    EXPECT_GT(again, whole * 19 / 20);
    EXPECT_LT(again, whole * 21 / 20);
}

}  // namespace
}  // namespace salim
