#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages that building and testing the game need, and nothing when
# they are all there already. Usage: scripts/install_deps.sh [run|test|web|package|windows]
set -euo pipefail

kind="${1:-test}"

packages=(
    build-essential cmake ninja-build pkg-config git
    libsdl2-dev libsdl2-ttf-dev libfontconfig-dev
    # Read-aloud on the desktop: espeak-ng and its voices, Korean among them.
    libespeak-ng-dev espeak-ng-data
    # fontTools cuts the browser's font to the game's characters (checked by the tests).
    python3-fonttools
)
if [[ "$kind" == "test" ]]; then
    packages+=(
        googletest libgtest-dev libbenchmark-dev nlohmann-json3-dev
        xvfb xauth imagemagick clang python3 xdotool x11-utils python3-xlib
        # The desktop test that kills the game between an answer's row and its session's row.
        gdb
        # libFuzzer's runtime for the fuzz preset, and llvm-symbolizer for readable reports.
        libclang-rt-14-dev llvm
        # The static checks of .clang-tidy over the native build (scripts/clang_tidy.sh).
        clang-tidy-14
        # The package's checks: lintian, the menu entry, the metadata and the manual page.
        lintian desktop-file-utils appstream man-db
        # Every file's copyright and licence (scripts/check_licences.sh).
        reuse
        # PNG output for the screenshot tool (tools/screenshot_tool.cpp), built with the tests.
        libsdl2-image-dev
        # The page's reminder file is read back by a real iCalendar parser (tests/web).
        python3-icalendar
    )
fi
# The Debian package: CPack finds the programs with `file` and their libraries with
# dpkg-shlibdeps; rsvg-convert draws the icons. The tests build the package too.
if [[ "$kind" == "package" || "$kind" == "test" ]]; then
    packages+=(dpkg-dev file librsvg2-bin)
fi
# The browser version: scripts/build_wasm_deps.sh installs Emscripten itself; fontTools cuts
# the font and writes it as WOFF2 with python3-brotli, esbuild bundles the page's modules and
# terser minifies them, brotli and zopfli compress the served files; its tests need Debian's
# chromium and Node.js with npm, and python3 serves the page. The play-through runs in Firefox ESR
# too, and in WebKit: webkit2gtk-driver brings WebKitWebDriver and, with libwebkit2gtk-4.1-0, the
# MiniBrowser that it drives in a window of Xvfb. poppler-utils reads and draws the pages of 내 기록
# printed to PDF.
if [[ "$kind" == "web" ]]; then
    packages=(chromium firefox-esr webkit2gtk-driver xvfb python3 python3-fonttools python3-brotli terser esbuild brotli zopfli
        ca-certificates poppler-utils
        # The reminder's calendar file is read back by a real iCalendar parser.
        python3-icalendar
        # The font table's maker, built for the build machine with its own compiler.
        g++ pkg-config libfreetype-dev libharfbuzz-dev
        # Closure, which shortens salimsem.js, is a Java program (scripts/closure_compiler.sh
        # fetches it from npm when the web build is configured).
        default-jre-headless)
    # Node.js from another source (NodeSource, say) brings its own npm; only a missing command
    # calls for Debian's packages.
    command -v node >/dev/null || packages+=(nodejs)
    command -v npm >/dev/null || packages+=(npm)
fi
# The Windows build: MinGW-w64 cross-compiles it and its libraries (from Debian's sources, by
# scripts/build_windows_deps.sh); Wine runs its tests under Xvfb; NSIS makes its installer. The
# font table's maker runs on the build machine, built with its own compiler, FreeType and HarfBuzz.
# unzip looks into the portable zip (tests/windows/zip_test.sh).
if [[ "$kind" == "windows" ]]; then
    packages=(cmake ninja-build pkg-config git dpkg-dev g++-mingw-w64-x86-64-posix
        g++ libfreetype-dev libharfbuzz-dev
        gcc-mingw-w64-x86-64-posix wine wine64 nsis python3 python3-fonttools python3-xlib
        xvfb xauth xdotool x11-utils imagemagick locales unzip)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}" >&2
    sudo_cmd=()
    if [[ $(id -u) -ne 0 ]]; then
        sudo_cmd=(sudo)
    fi
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi
