#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows build of the game, cross-built with MinGW-w64 into build/windows (the `windows`
# presets). The libraries come from scripts/build_windows_deps.sh, which builds them the first
# time (about fourteen minutes on two shared cores) and is instant afterwards.
#
#   scripts/build_windows.sh           build/windows/bin/salimsem.exe and salimsem-report.exe
#   scripts/build_windows.sh test      and every unit test under Wine, with the real game under
#                                      Wine and Xvfb
#   scripts/build_windows.sh package   the portable zip and the installer (build/windows/*.zip,
#                                      *-setup.exe), and the installer tried under Wine
set -euo pipefail

REPO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${REPO_ROOT}/build/windows"
what="${1:-build}"

SALIM_WINDOWS_DEPS="$("${REPO_ROOT}/scripts/build_windows_deps.sh" | tail -n1)"
[[ -d "$SALIM_WINDOWS_DEPS" ]] || {
	echo "build_windows.sh: no Windows library prefix (got '${SALIM_WINDOWS_DEPS}')" >&2
	exit 1
}
export SALIM_WINDOWS_DEPS

# A build folder configured with another library prefix (an older cache key) starts afresh.
CACHE_FILE="${BUILD_DIR}/CMakeCache.txt"
if [[ -f "$CACHE_FILE" ]] && ! grep -qxE "CMAKE_PREFIX_PATH:[A-Z]+=${SALIM_WINDOWS_DEPS}" "$CACHE_FILE"; then
	echo "build_windows.sh: new Windows libraries in ${SALIM_WINDOWS_DEPS}; configuring afresh" >&2
	rm -rf "$CACHE_FILE" "${BUILD_DIR}/CMakeFiles"
fi

cd "$REPO_ROOT"
cmake --preset windows >/dev/null
case "$what" in
build)
	cmake --build --preset windows -j 2
	ls -l "${BUILD_DIR}/bin/salimsem.exe" "${BUILD_DIR}/bin/salimsem-report.exe"
	;;
test)
	cmake --build --preset windows-tests -j 2
	ctest --preset windows
	;;
package)
	cmake --build --preset windows-package -j 2
	bash tests/windows/zip_test.sh "${BUILD_DIR}"/salimsem-*-windows-portable.zip
	bash tests/windows/installer_test.sh "${BUILD_DIR}"/salimsem-*-windows-setup.exe
	ls -l "${BUILD_DIR}"/salimsem-*-windows-portable.zip "${BUILD_DIR}"/salimsem-*-windows-setup.exe
	;;
*)
	echo "usage: $0 [build|test|package]" >&2
	exit 2
	;;
esac
