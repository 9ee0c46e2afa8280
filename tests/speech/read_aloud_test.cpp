// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/read_aloud.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "speech/espeak_voice.h"

namespace salim {
namespace {

// Lines that take several seconds to say, so that their sound is still queued when looked at.
const std::vector<std::string> LONG_READING{
    "품삯, 십일만 이천 원",  "교통비, 사만 오천 원",  "보험료, 삼만 이천 원",
    "경조사비, 만 육천 원",  "남은 돈은 얼마일까요?", "첫째 답, 이만 천 원",
    "둘째 답, 이만 이천 원", "셋째 답, 만 칠천 원",   "넷째 답, 만 구천 원",
};

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(ReadAloud, QueuesTheSoundOfAReadingAndAStopClearsIt) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    ReadAloud reader;
    EXPECT_FALSE(reader.reading());
    reader.read(LONG_READING);
    EXPECT_TRUE(reader.reading());  // at once, before the worker has made a sound
    reader.settle();
    ASSERT_TRUE(reader.has_sound());
    EXPECT_TRUE(reader.reading());
    EXPECT_GT(reader.queued_bytes(), 0U);

    reader.stop();
    EXPECT_FALSE(reader.reading());
    reader.settle();
    EXPECT_EQ(reader.queued_bytes(), 0U);
}

TEST(ReadAloud, ANewReadingTakesThePlaceOfTheOldOne) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    // What the short reading alone comes to, measured before the reader takes the voice.
    std::size_t short_bytes = 0;
    {
        const auto voice = EspeakVoice::open();
        ASSERT_TRUE(voice);
        short_bytes = voice->synthesize("만 원").size() * sizeof(std::int16_t);
    }
    ReadAloud reader;
    reader.read(LONG_READING);
    reader.settle();
    ASSERT_GT(reader.queued_bytes(), 4 * short_bytes);
    reader.read({"만 원"});
    reader.settle();
    EXPECT_TRUE(reader.reading());
    // Only the new reading's sound is left, less what has been played of it already. A voice
    // cut off in mid-sentence says the next a few samples longer or shorter, hence the margin.
    EXPECT_LE(reader.queued_bytes(), short_bytes * 21 / 20);
}

struct SilentCase {
    const char* name;
    const char* driver;
    const char* voice;
};

void PrintTo(const SilentCase& c, std::ostream* os) {
    *os << c.name;
}

class SilentReader : public ::testing::TestWithParam<SilentCase> {};

TEST_P(SilentReader, GoesOnQuietlyAndIsNotReading) {
    const SilentCase& c = GetParam();
    ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
    ReadAloud reader(c.voice);
    reader.read(LONG_READING);
    reader.settle();
    EXPECT_FALSE(reader.has_sound());
    EXPECT_FALSE(reader.reading());
    EXPECT_EQ(reader.queued_bytes(), 0U);
    // It asks again, and is silent again, at the next press.
    reader.read(LONG_READING);
    reader.settle();
    EXPECT_FALSE(reader.reading());
}

INSTANTIATE_TEST_SUITE_P(Cases, SilentReader,
                         ::testing::Values(SilentCase{"NoSoundDevice", "no_such_audio_driver",
                                                      "ko"},
                                           SilentCase{"NoVoice", "dummy", "zz-no-such-voice"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(ReadAloud, GoesAwayInTheMiddleOfAReading) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto reader = std::make_unique<ReadAloud>();
    reader->read(LONG_READING);
    // No settle: the worker may be opening the voice, synthesizing or playing.
    reader.reset();
    // Its worker has ended and let go of the voice, which only one user may hold at a time.
    EXPECT_TRUE(EspeakVoice::open());
}

}  // namespace
}  // namespace salim
