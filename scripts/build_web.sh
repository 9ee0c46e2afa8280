#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the browser version of the game into build/wasm/web: the page of web/, salimsem.js,
# salimsem.wasm, the font, the service worker and the compressed copies of them all. The WebAssembly libraries come from scripts/build_wasm_deps.sh,
# which installs Emscripten and builds them the first time (several minutes) and is instant
# afterwards. Usage: scripts/build_web.sh [build folder, default build/wasm]
set -euo pipefail

REPO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${1:-${REPO_ROOT}/build/wasm}"

# shellcheck source=SCRIPTDIR/emscripten_env.sh
source "${REPO_ROOT}/scripts/emscripten_env.sh"

PREFIX="$("${REPO_ROOT}/scripts/build_wasm_deps.sh" | tail -n1)"
[[ -d "$PREFIX" ]] || {
	echo "build_web.sh: no WebAssembly dependency prefix (got '${PREFIX}')" >&2
	exit 1
}

# CMake keeps the library folders it found, so a build folder configured with another
# dependency prefix (an older cache key) starts its configuration afresh.
CACHE_FILE="${BUILD_DIR}/CMakeCache.txt"
if [[ -f "$CACHE_FILE" ]] && grep -q '^SDL2_DIR:' "$CACHE_FILE" &&
	! grep -qF "SDL2_DIR:PATH=${PREFIX}/" "$CACHE_FILE"; then
	echo "build_web.sh: new WebAssembly libraries in ${PREFIX}; configuring ${BUILD_DIR} afresh" >&2
	rm -rf "$CACHE_FILE" "${BUILD_DIR}/CMakeFiles"
fi

# Configuring again is quick once the folder exists.
salim_emcmake "$PREFIX" -S "$REPO_ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$BUILD_DIR" --target salim_web -j 2
echo "${BUILD_DIR}/web"
