// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/sapi_voice.h"

#include <windows.h>

#include <objidl.h>
#include <sapi.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace salim {

namespace {

// How long one wait for the voice lasts before the reader is asked whether to go on.
constexpr DWORD CANCEL_POLL_MS = 40;
// The speaking rate in words a minute at SAPI's rate 0, and the factor of ten rate steps: SAPI
// speaks three times as fast at 10 and a third as fast at -10.
constexpr double SAPI_DEFAULT_WORDS_PER_MINUTE = 170.0;
constexpr double SAPI_TEN_STEPS_FACTOR = 3.0;

// The format identifier that says a stream's format is given as a WAVEFORMATEX. sapi.h declares
// it, but MinGW-w64's libsapi does not define it.
constexpr GUID WAVE_FORMAT_EX_ID = {
    0xC31ADBAE, 0x527F, 0x4FF5, {0xA2, 0x30, 0xF6, 0x2B, 0xB6, 0x1F, 0xF7, 0x0C}};

// Holds one reference to a COM object.
template <typename T>
struct ComRelease {
    void operator()(T* object) const { object->Release(); }
};
template <typename T>
using ComPtr = std::unique_ptr<T, ComRelease<T>>;

template <typename T>
ComPtr<T> create_instance(const CLSID& type, const IID& interface_id) {
    void* object = nullptr;
    if (FAILED(CoCreateInstance(type, nullptr, CLSCTX_ALL, interface_id, &object))) {
        return nullptr;
    }
    return ComPtr<T>(static_cast<T*>(object));
}

std::wstring wide_from_utf8(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(size, 0)), L'\0');
    if (size > 0) {
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                            size);
    }
    return wide;
}

// The attribute that SAPI's voice tokens name their language by: the hexadecimal language
// identifier, such as "Language=412" for Korean. Empty when `name` is no known locale.
std::wstring language_attribute(std::string_view name) {
    const LCID locale = LocaleNameToLCID(wide_from_utf8(name).c_str(), 0);
    if (locale == 0) {
        return {};
    }
    wchar_t hex[16] = {};
    swprintf(hex, sizeof hex / sizeof hex[0], L"%x", static_cast<unsigned>(LANGIDFROMLCID(locale)));
    return std::wstring(L"Language=") + hex;
}

// The first voice of a language in one of SAPI's voice lists.
ComPtr<ISpObjectToken> first_voice(const wchar_t* category_id, const std::wstring& attribute) {
    const auto category = create_instance<ISpObjectTokenCategory>(CLSID_SpObjectTokenCategory,
                                                                  IID_ISpObjectTokenCategory);
    if (!category || FAILED(category->SetId(category_id, FALSE))) {
        return nullptr;
    }
    IEnumSpObjectTokens* raw_tokens = nullptr;
    if (FAILED(category->EnumTokens(attribute.c_str(), nullptr, &raw_tokens)) ||
        raw_tokens == nullptr) {
        return nullptr;
    }
    const ComPtr<IEnumSpObjectTokens> tokens(raw_tokens);
    ISpObjectToken* token = nullptr;
    ULONG fetched = 0;
    if (tokens->Next(1, &token, &fetched) != S_OK || fetched != 1 || token == nullptr) {
        return nullptr;
    }
    return ComPtr<ISpObjectToken>(token);
}

// Desktop voices first; Windows 10 and later keep their newer voices in a second list, which
// SAPI can speak with as well.
constexpr const wchar_t* VOICE_CATEGORIES[] = {
    SPCAT_VOICES,
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech_OneCore\\Voices",
};

}  // namespace

void SapiVoice::Release::operator()(ISpVoice* voice) const {
    voice->Release();
}

int SapiVoice::sapi_rate_for(int words_per_minute) {
    if (words_per_minute <= 0) {
        return 0;
    }
    const double steps = 10.0 * std::log(words_per_minute / SAPI_DEFAULT_WORDS_PER_MINUTE) /
                         std::log(SAPI_TEN_STEPS_FACTOR);
    return std::clamp(static_cast<int>(std::lround(steps)), -10, 10);
}

std::unique_ptr<SapiVoice> SapiVoice::open(std::string_view name, int rate) {
    const std::wstring attribute = language_attribute(name);
    if (attribute.empty()) {
        return nullptr;
    }
    // A thread that has COM set up its own way already keeps it; only our own set-up is undone.
    const HRESULT init = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const bool com_owned = SUCCEEDED(init);
    if (!com_owned && init != RPC_E_CHANGED_MODE) {
        return nullptr;
    }
    std::unique_ptr<SapiVoice> opened;
    {
        ComPtr<ISpObjectToken> token;
        for (const wchar_t* category : VOICE_CATEGORIES) {
            if ((token = first_voice(category, attribute))) {
                break;
            }
        }
        auto voice = create_instance<ISpVoice>(CLSID_SpVoice, IID_ISpVoice);
        if (token && voice && SUCCEEDED(voice->SetVoice(token.get()))) {
            voice->SetRate(sapi_rate_for(rate));
            opened = std::make_unique<SapiVoice>(
                Opened{}, std::unique_ptr<ISpVoice, Release>(voice.release()), com_owned);
        }
    }
    if (!opened && com_owned) {
        CoUninitialize();
    }
    return opened;
}

SapiVoice::~SapiVoice() {
    _voice.reset();
    if (_com_owned) {
        CoUninitialize();
    }
}

std::vector<std::int16_t> SapiVoice::synthesize(std::string_view text,
                                                const std::function<bool()>& cancelled) {
    std::vector<std::int16_t> samples;
    IStream* raw_memory = nullptr;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &raw_memory)) || raw_memory == nullptr) {
        return samples;
    }
    const ComPtr<IStream> memory(raw_memory);
    const auto stream = create_instance<ISpStream>(CLSID_SpStream, IID_ISpStream);
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = SAMPLE_RATE;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = SAMPLE_RATE * 2;
    if (!stream || FAILED(stream->SetBaseStream(memory.get(), WAVE_FORMAT_EX_ID, &format)) ||
        FAILED(_voice->SetOutput(stream.get(), TRUE))) {
        return samples;
    }
    const std::wstring wide = wide_from_utf8(text);
    if (SUCCEEDED(_voice->Speak(wide.c_str(), SPF_ASYNC | SPF_IS_NOT_XML | SPF_PURGEBEFORESPEAK,
                                nullptr))) {
        while (_voice->WaitUntilDone(CANCEL_POLL_MS) == S_FALSE) {
            if (cancelled && cancelled()) {
                _voice->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
                break;
            }
        }
    }
    // The voice lets go of the stream, so that everything it wrote is in memory.
    _voice->SetOutput(nullptr, TRUE);
    STATSTG stat{};
    HGLOBAL global = nullptr;
    if (FAILED(memory->Stat(&stat, STATFLAG_NONAME)) ||
        FAILED(GetHGlobalFromStream(memory.get(), &global))) {
        return samples;
    }
    const auto bytes = static_cast<std::size_t>(stat.cbSize.QuadPart);
    if (const void* data = GlobalLock(global); data != nullptr) {
        samples.resize(bytes / sizeof(std::int16_t));
        std::memcpy(samples.data(), data, samples.size() * sizeof(std::int16_t));
        GlobalUnlock(global);
    }
    return samples;
}

}  // namespace salim
