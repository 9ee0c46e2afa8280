// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <optional>
#include <span>
#include <utility>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace salim {

// A FreeType face read straight from font bytes in memory, with its own FreeType library, so
// the font tests look at the file itself and not at what SDL_ttf makes of it.
class FreeTypeFace {
  public:
    // Gives nothing when FreeType cannot start or the bytes are not a font it can read. The
    // bytes must outlive the face.
    static std::optional<FreeTypeFace> open(std::span<const unsigned char> font_data);

    FT_Face get() const { return face_.get(); }

  private:
    struct LibraryDeleter {
        void operator()(FT_Library library) const { FT_Done_FreeType(library); }
    };
    struct FaceDeleter {
        void operator()(FT_Face face) const { FT_Done_Face(face); }
    };
    using LibraryPtr = std::unique_ptr<FT_LibraryRec_, LibraryDeleter>;
    using FacePtr = std::unique_ptr<FT_FaceRec_, FaceDeleter>;

    FreeTypeFace(LibraryPtr library, FacePtr face)
        : library_(std::move(library)), face_(std::move(face)) {}

    // Declared first so the face is released before the library that made it.
    LibraryPtr library_;
    FacePtr face_;
};

}  // namespace salim
