// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL_audio.h>
#include <SDL_thread.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "speech/reader.h"
#include "speech/voice.h"

namespace salim {

// Reads texts aloud with the platform's voice (speech/voice.h) through SDL audio. The frame loop
// only hands over the texts or a stop and never waits: a worker thread opens the voice and the
// sound device when they are first needed, synthesizes one line after another and queues each for
// playback as soon as it is made. A new reading or a stop cuts the old one off, queued sound and
// all. Without a sound device or the voice, every reading is silent and the game goes on.
class ReadAloud final : public Reader {
  public:
    explicit ReadAloud(std::string voice = "ko", int rate = CALM_SPEECH_RATE);
    // Stops the reading, closes the device and ends the worker.
    ~ReadAloud() override;
    ReadAloud(const ReadAloud&) = delete;
    ReadAloud& operator=(const ReadAloud&) = delete;

    void read(std::vector<std::string> lines) override;
    void stop() override;
    bool reading() const override;

    // Waits until the worker has taken up every reading and stop handed to it so far: their
    // sound is queued, or they have been found silent. For tests and benchmarks.
    void settle();
    // The bytes of sound queued on the device and not yet played.
    std::uint32_t queued_bytes() const;
    // Whether the sound device and the voice could be opened; false until a reading asked.
    bool has_sound() const;

  private:
    static int run_worker(void* self);
    void work();
    // Opens what a reading needs, once; false when it cannot be had.
    bool ensure_sound();
    // Closes the device; `lock` holds the mutex, which is let go while the device closes.
    void close_device(std::unique_lock<std::mutex>& lock);

    const std::string _voice_name;
    const int _rate;

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _settled;
    // Each read() or stop() makes a new request; the worker follows the latest only.
    std::uint64_t _requested = 0;
    std::uint64_t _taken = 0;
    std::uint64_t _done = 0;
    std::vector<std::string> _lines;
    bool _quit = false;
    // Whether the latest request is a reading whose sound has not run out yet.
    bool _reading = false;

    // The worker's own: the voice, the device and whether the audio subsystem was started.
    std::unique_ptr<Voice> _voice;
    SDL_AudioDeviceID _device = 0;
    bool _audio_started = false;
    bool _sound_failed = false;
    // Whether a device was ever opened with the voice; read by has_sound() under the mutex.
    bool _had_sound = false;

    // An SDL thread rather than a std::thread: SDL frees what it keeps for a thread (its error
    // text) only for threads it made. The owner waits for it to end.
    struct WaitThread {
        void operator()(SDL_Thread* thread) const { SDL_WaitThread(thread, nullptr); }
    };
    std::unique_ptr<SDL_Thread, WaitThread> _worker;
};

}  // namespace salim
