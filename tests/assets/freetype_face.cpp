// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "freetype_face.h"

namespace salim {

std::optional<FreeTypeFace> FreeTypeFace::open(std::span<const unsigned char> font_data) {
    FT_Library raw_library = nullptr;
    if (FT_Init_FreeType(&raw_library) != 0) {
        return std::nullopt;
    }
    LibraryPtr library(raw_library);

    FT_Face raw_face = nullptr;
    if (FT_New_Memory_Face(library.get(), font_data.data(), static_cast<FT_Long>(font_data.size()),
                           0, &raw_face) != 0) {
        return std::nullopt;
    }
    return FreeTypeFace(std::move(library), FacePtr(raw_face));
}

}  // namespace salim
