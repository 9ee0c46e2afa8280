// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Read-aloud on Windows: the system's speech (SAPI) behind the same reader as on Linux. Wine has
// no Korean voice, so there the reader must stay silent; on a Windows with Korean speech the
// same tests hear it.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "speech/read_aloud.h"
#include "speech/sapi_voice.h"

namespace salim {
namespace {

const std::vector<std::string> READING{
    "품삯, 십일만 이천 원",
    "남은 돈은 얼마일까요?",
    "첫째 답, 이만 천 원",
};

TEST(SapiVoice, TheCalmRateIsSlowerThanSapisOwnAndStaysInItsRange) {
    struct Case {
        int words_per_minute;
        int want;
    };
    const Case cases[] = {
        {170, 0}, {CALM_SPEECH_RATE, -2}, {510, 10}, {57, -10}, {100000, 10}, {1, -10}, {0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SapiVoice::sapi_rate_for(c.words_per_minute), c.want) << c.words_per_minute;
    }
}

TEST(SapiVoice, GivesNothingForANameThatIsNoLanguage) {
    EXPECT_EQ(SapiVoice::open("zz-no-such-voice"), nullptr);
    EXPECT_EQ(SapiVoice::open(""), nullptr);
}

TEST(SapiVoice, AKoreanVoiceSpeaksIntoMemoryAndStopsWhenCancelled) {
    const std::unique_ptr<SapiVoice> voice = SapiVoice::open("ko");
    if (!voice) {
        GTEST_SKIP() << "no Korean voice installed (as under Wine)";
    }
    const std::vector<std::int16_t> whole = voice->synthesize(READING[0]);
    // More than a second of sound, with something in it.
    EXPECT_GT(whole.size(), static_cast<std::size_t>(voice->sample_rate()));
    EXPECT_NE(std::count(whole.begin(), whole.end(), 0), static_cast<long>(whole.size()));
    const std::vector<std::int16_t> cut = voice->synthesize(READING[0], [] { return true; });
    EXPECT_LT(cut.size(), whole.size());
}

TEST(ReadAloudOnWindows, ReadsWithTheKoreanVoiceOrGoesOnSilently) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    const bool has_korean_voice = SapiVoice::open("ko") != nullptr;
    ReadAloud reader;
    reader.read(READING);
    EXPECT_TRUE(reader.reading());  // at once, before the worker has asked for a voice
    reader.settle();
    EXPECT_EQ(reader.has_sound(), has_korean_voice);
    EXPECT_EQ(reader.reading(), has_korean_voice);
    EXPECT_EQ(reader.queued_bytes() > 0, has_korean_voice);
    reader.stop();
    reader.settle();
    EXPECT_FALSE(reader.reading());
    EXPECT_EQ(reader.queued_bytes(), 0U);
}

TEST(ReadAloudOnWindows, AVoiceThatIsNoLanguageIsSilentAtEveryPress) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ReadAloud reader("zz-no-such-voice");
    for (int press = 0; press < 2; ++press) {
        reader.read(READING);
        reader.settle();
        EXPECT_FALSE(reader.has_sound());
        EXPECT_FALSE(reader.reading());
        EXPECT_EQ(reader.queued_bytes(), 0U);
    }
}

}  // namespace
}  // namespace salim
