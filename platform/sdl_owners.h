// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

#include <SDL.h>
#if !defined(__EMSCRIPTEN__)
#include <SDL_ttf.h>
#endif

namespace salim {

// Owners for SDL and SDL_ttf handles, so nothing is freed by hand.
struct SdlWindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
#if !defined(__EMSCRIPTEN__)
// The browser build has no font engine (platform/font.h).
struct TtfFontDeleter {
    void operator()(TTF_Font* f) const {
        // A font must not outlive the TrueType facility; after TTF_Quit it is already gone.
        if (TTF_WasInit() != 0) {
            TTF_CloseFont(f);
        }
    }
};
#endif

using WindowPtr = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;
#if !defined(__EMSCRIPTEN__)
using TtfFontPtr = std::unique_ptr<TTF_Font, TtfFontDeleter>;
#endif

}  // namespace salim
