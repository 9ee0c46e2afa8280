// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/system_font.h"

#include <cstdlib>
#include <memory>

#if !defined(__EMSCRIPTEN__) && !defined(_WIN32) && !defined(__APPLE__)
#define SALIM_FONTCONFIG 1
#include <fontconfig/fontconfig.h>
#elif defined(_WIN32)
#include <windows.h>

#include <shlobj.h>
#endif

namespace salim {

std::string normalise_family_name(std::string_view family) {
    std::string normalised;
    normalised.reserve(family.size());
    for (const char c : family) {
        if (c == ' ') {
            continue;
        }
        normalised.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return normalised;
}

#if defined(SALIM_FONTCONFIG)

namespace {

struct FcPatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FcObjectSetDeleter {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct FcFontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

bool has_family(FcPattern* font, std::string_view normalised_family) {
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        if (normalise_family_name(reinterpret_cast<const char*>(family)) == normalised_family) {
            return true;
        }
    }
    return false;
}

int integer_of(FcPattern* font, const char* object, int missing) {
    int value = missing;
    if (FcPatternGetInteger(font, object, 0, &value) != FcResultMatch) {
        return missing;
    }
    return value;
}

// How far a face is from the plain face a user interface wants: slanted faces come last,
// then the distance from regular weight, then from normal width.
long plainness_distance(FcPattern* font) {
    const int slant = integer_of(font, FC_SLANT, FC_SLANT_ROMAN);
    const int weight = integer_of(font, FC_WEIGHT, FC_WEIGHT_REGULAR);
    const int width = integer_of(font, FC_WIDTH, FC_WIDTH_NORMAL);
    const long slanted = slant == FC_SLANT_ROMAN ? 0 : 1;
    return slanted * 1'000'000L + std::labs(weight - FC_WEIGHT_REGULAR) * 1'000L +
           std::labs(width - FC_WIDTH_NORMAL);
}

}  // namespace

std::optional<SystemFontFile> find_system_font(std::string_view normalised_family) {
    if (FcInit() == FcFalse) {
        return std::nullopt;
    }
    const std::unique_ptr<FcPattern, FcPatternDeleter> everything(FcPatternCreate());
    const std::unique_ptr<FcObjectSet, FcObjectSetDeleter> objects(FcObjectSetBuild(
        FC_FAMILY, FC_FILE, FC_INDEX, FC_SLANT, FC_WEIGHT, FC_WIDTH, static_cast<char*>(nullptr)));
    if (everything == nullptr || objects == nullptr) {
        return std::nullopt;
    }
    const std::unique_ptr<FcFontSet, FcFontSetDeleter> fonts(
        FcFontList(nullptr, everything.get(), objects.get()));
    if (fonts == nullptr) {
        return std::nullopt;
    }
    std::optional<SystemFontFile> best;
    long best_distance = 0;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* const font = fonts->fonts[i];
        FcChar8* file = nullptr;
        if (!has_family(font, normalised_family) ||
            FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) {
            continue;
        }
        const long distance = plainness_distance(font);
        if (!best || distance < best_distance) {
            best = SystemFontFile{std::filesystem::path(reinterpret_cast<const char*>(file)),
                                  integer_of(font, FC_INDEX, 0)};
            best_distance = distance;
        }
    }
    return best;
}

#elif defined(_WIN32) || defined(__APPLE__)

namespace {

// The families this program asks for, and the file each is installed as.
struct KnownFamily {
    std::string_view normalised_family;
    std::string_view file_name;
};
constexpr KnownFamily KNOWN_FAMILIES[] = {
    {"malgungothic", "malgun.ttf"},
    {"applegothic", "AppleGothic.ttf"},
};

#if defined(_WIN32)
// A folder that the shell knows by its identifier, in its own wide characters.
std::optional<std::filesystem::path> known_folder(const KNOWNFOLDERID& id) {
    PWSTR text = nullptr;
    std::optional<std::filesystem::path> folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &text)) && text != nullptr) {
        folder = std::filesystem::path(text);
    }
    CoTaskMemFree(text);
    return folder;
}
#endif

}  // namespace

#if defined(_WIN32)

std::vector<std::filesystem::path> system_font_folders() {
    std::vector<std::filesystem::path> folders;
    if (auto fonts = known_folder(FOLDERID_Fonts)) {
        folders.push_back(*std::move(fonts));
    }
    // Windows 10 and later install a font that a user adds without administrator rights here.
    if (auto local = known_folder(FOLDERID_LocalAppData)) {
        folders.push_back(*local / L"Microsoft" / L"Windows" / L"Fonts");
    }
    return folders;
}

#else

// Never built or run: these machines have no macOS SDK. The folders are where macOS keeps
// AppleGothic; the font chain ends in the built-in font when they hold none.
std::vector<std::filesystem::path> system_font_folders() {
    return {"/System/Library/Fonts/Supplemental", "/System/Library/Fonts", "/Library/Fonts"};
}

#endif

std::optional<SystemFontFile> find_system_font_in(const std::vector<std::filesystem::path>& folders,
                                                  std::string_view normalised_family) {
    for (const KnownFamily& known : KNOWN_FAMILIES) {
        if (known.normalised_family != normalised_family) {
            continue;
        }
        for (const std::filesystem::path& folder : folders) {
            std::error_code error;
            std::filesystem::path candidate = folder / known.file_name;
            if (std::filesystem::is_regular_file(candidate, error)) {
                return SystemFontFile{std::move(candidate), 0};
            }
        }
    }
    return std::nullopt;
}

std::optional<SystemFontFile> find_system_font(std::string_view normalised_family) {
    return find_system_font_in(system_font_folders(), normalised_family);
}

#else

std::optional<SystemFontFile> find_system_font(std::string_view) {
    return std::nullopt;
}

#endif

}  // namespace salim
