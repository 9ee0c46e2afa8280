#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs clang-tidy (Debian's clang-tidy-14) with the checks of .clang-tidy over every C++ file in
# the build folder's compile_commands.json, in parallel; any finding fails the run.
# Usage: scripts/clang_tidy.sh [build-folder] [file-regex]   (build/ci by default, so run it after
# `cmake --build --preset ci`; TIDY_JOBS=N runs N files at a time, all cores by default)
#
# Not covered, because the native build does not compile them: the browser's own sources
# (web/web_main.cpp, the *_web.cpp units, platform/canvas_frame.cpp and platform/font_web.cpp,
# built by emcc against Emscripten's headers), the Windows ones (speech/sapi_voice.cpp and the
# Windows tests, built by MinGW-w64 against its headers) and the fuzz targets (built by the fuzz
# preset with clang's libFuzzer). The font table generated into the build folder is data.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${1:-build/ci}"
root="$(pwd)"
files="${2:-^${root}/(?!build/)}"
jobs="${TIDY_JOBS:-$(nproc)}"

if [[ ! -f "$build_dir/compile_commands.json" ]]; then
    echo "No $build_dir/compile_commands.json: configure and build first (cmake --preset ci)." >&2
    exit 2
fi

start="$(date +%s)"
# GCC's warning options that clang does not know would stop its analyser on every file. The
# analyser runs in its shallow mode (only small functions inlined, a third of the paths): its
# deep mode cost this code more than twice the CPU time, and what it found here was a false leak
# and the benchmarks' unread loop variables.
status=0
run-clang-tidy-14 -p "$build_dir" -j "$jobs" -quiet -extra-arg=-Wno-unknown-warning-option \
    -extra-arg=-Xclang -extra-arg=-analyzer-config -extra-arg=-Xclang -extra-arg=mode=shallow \
    "$files" >"$build_dir/clang-tidy.log" 2>&1 || status=$?
# run-clang-tidy colours its output and prints each file's command line; the findings are what
# is worth reading.
sed 's/\x1b\[[0-9;]*m//g' "$build_dir/clang-tidy.log" | grep -v -e '^clang-tidy-14 ' \
    -e '^[0-9]* warnings\? generated' -e '^Suppressed ' -e '^Use -header-filter' \
    -e '^Running clang-tidy for' -e '^[0-9]* warnings\? treated as errors' || true
echo "clang-tidy: $(($(date +%s) - start)) s on ${jobs} jobs, exit ${status}" >&2
exit "$status"
