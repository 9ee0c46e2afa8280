// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/read_aloud.h"

#include <SDL.h>

#include <chrono>
#include <utility>

namespace salim {

namespace {

// How often the worker looks whether the queued sound has run out, while there is some.
constexpr std::chrono::milliseconds DRAIN_POLL{100};
// Looks in a row that must find the queue empty before the device is closed: the device's own
// buffer still plays for a moment after the queue has emptied.
constexpr int EMPTY_POLLS_BEFORE_CLOSE = 2;

}  // namespace

ReadAloud::ReadAloud(std::string voice, int rate) : _voice_name(std::move(voice)), _rate(rate) {
    // Without a worker nothing is ever read, and the game goes on silently.
    _worker.reset(SDL_CreateThread(&ReadAloud::run_worker, "read-aloud", this));
}

ReadAloud::~ReadAloud() {
    {
        const std::lock_guard lock(_mutex);
        _quit = true;
    }
    _wake.notify_all();
    _worker.reset();
}

int ReadAloud::run_worker(void* self) {
    static_cast<ReadAloud*>(self)->work();
    return 0;
}

void ReadAloud::read(std::vector<std::string> lines) {
    if (!_worker) {
        return;
    }
    {
        const std::lock_guard lock(_mutex);
        ++_requested;
        _reading = !lines.empty();
        _lines = std::move(lines);
    }
    _wake.notify_all();
}

void ReadAloud::stop() {
    {
        const std::lock_guard lock(_mutex);
        ++_requested;
        _reading = false;
        _lines.clear();
    }
    _wake.notify_all();
}

bool ReadAloud::reading() const {
    const std::lock_guard lock(_mutex);
    return _reading;
}

void ReadAloud::settle() {
    if (!_worker) {
        return;
    }
    std::unique_lock lock(_mutex);
    const std::uint64_t target = _requested;
    _settled.wait(lock, [&] { return _done >= target; });
}

std::uint32_t ReadAloud::queued_bytes() const {
    const std::lock_guard lock(_mutex);
    return _device != 0 ? SDL_GetQueuedAudioSize(_device) : 0;
}

bool ReadAloud::has_sound() const {
    const std::lock_guard lock(_mutex);
    return _had_sound;
}

bool ReadAloud::ensure_sound() {
    if (_sound_failed) {
        return false;
    }
    if (!_voice) {
        // Loading the voice's data takes a while; it is done here, never in a frame.
        _voice = Voice::open(_voice_name, _rate);
        if (!_voice) {
            _sound_failed = true;
            return false;
        }
    }
    if (!_audio_started) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            _sound_failed = true;
            return false;
        }
        _audio_started = true;
    }
    // Only this thread changes the device, so it may be looked at without the lock here; the
    // lock is taken only to publish it, never while the device is opened, which can take a
    // while, so that the frame loop is never kept waiting.
    if (_device != 0) {
        return true;
    }
    SDL_AudioSpec want{};
    want.freq = _voice->sample_rate();
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    // No callback: the sound is queued. SDL converts to whatever the device wants.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) {
        // A device may come later (headphones plugged in); the next reading tries again.
        return false;
    }
    const std::lock_guard lock(_mutex);
    _device = device;
    _had_sound = true;
    return true;
}

void ReadAloud::close_device(std::unique_lock<std::mutex>& lock) {
    if (_device == 0) {
        return;
    }
    const SDL_AudioDeviceID device = std::exchange(_device, 0);
    // Closing waits for the device's own thread; the frame loop must not wait with it.
    lock.unlock();
    SDL_CloseAudioDevice(device);
    lock.lock();
}

void ReadAloud::work() {
    std::unique_lock lock(_mutex);
    int empty_polls = 0;
    for (;;) {
        const auto asked = [this] { return _quit || _requested != _taken; };
        if (_device != 0) {
            _wake.wait_for(lock, DRAIN_POLL, asked);
        } else {
            _wake.wait(lock, asked);
        }
        if (_quit) {
            break;
        }
        if (_requested == _taken) {
            // Nothing new: the device is closed once its sound has run out, so that a game
            // that reads nothing keeps no sound stream open.
            empty_polls = SDL_GetQueuedAudioSize(_device) == 0 ? empty_polls + 1 : 0;
            if (empty_polls >= EMPTY_POLLS_BEFORE_CLOSE) {
                close_device(lock);
                if (_requested == _taken) {
                    _reading = false;
                }
                empty_polls = 0;
            }
            continue;
        }
        empty_polls = 0;
        const std::uint64_t request = _requested;
        _taken = request;
        const std::vector<std::string> lines = std::exchange(_lines, {});
        if (_device != 0) {
            SDL_ClearQueuedAudio(_device);
        }
        if (!lines.empty()) {
            lock.unlock();
            const auto cancelled = [this, request] {
                const std::lock_guard guard(_mutex);
                return _quit || _requested != request;
            };
            const bool sound = ensure_sound();
            for (const std::string& line : lines) {
                if (!sound) {
                    break;
                }
                const std::vector<std::int16_t> samples = _voice->synthesize(line, cancelled);
                const std::lock_guard guard(_mutex);
                if (_quit || _requested != request) {
                    break;
                }
                // Played as soon as it is queued, while the next line is made.
                SDL_QueueAudio(_device, samples.data(),
                               static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
                SDL_PauseAudioDevice(_device, 0);
            }
            lock.lock();
            if (!sound && _requested == request) {
                // Nothing will be heard, so nothing is being read.
                _reading = false;
            }
        }
        _done = request;
        _settled.notify_all();
    }
    close_device(lock);
    lock.unlock();
    _voice.reset();
    if (_audio_started) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    lock.lock();
    // Nobody waits on a reader that is going away, but a settle() must not hang either.
    _done = _requested;
    _settled.notify_all();
}

}  // namespace salim
