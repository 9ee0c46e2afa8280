#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds SDL2, FreeType, HarfBuzz and SDL2_ttf (and GoogleTest and nlohmann-json for the tests)
# for 64-bit Windows with Debian's MinGW-w64, from Debian's own source packages, into one install
# prefix of static libraries for the Windows build of the game.
#
# It works as scripts/build_wasm_deps.sh does and reuses its apt and source functions: the result
# is cached under ${SALIM_WINDOWS_DEPS_CACHE:-~/.cache/salimsem/windows-deps}/<key>/prefix, where
# the key hashes the source package versions, the compiler's version and SCRIPT_VERSION. A run
# that finds a complete prefix does nothing else. The prefix path is the last line on stdout:
#
#   PREFIX=$(scripts/build_windows_deps.sh | tail -n1)
#
# Progress goes to stderr, apt's output to apt.log in the cache root and the builds' to
# <key>/build.log. SALIM_WINDOWS_DEPS_APT_UPDATE=1 refreshes the package lists first;
# SALIM_WINDOWS_DEPS_KEEP_WORK=1 keeps the sources and build folders of a finished prefix.
set -euo pipefail

WIN_SCRIPT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# The deb-src set-up, the cache key's source versions, fetching and logging are the same as for
# the WebAssembly libraries; sourcing the script defines its functions and runs nothing.
# shellcheck source=SCRIPTDIR/build_wasm_deps.sh
source "${WIN_SCRIPT_DIR}/build_wasm_deps.sh"

# Raise this whenever a change below alters what gets built, so that old caches are not reused.
readonly WIN_SCRIPT_VERSION=1
readonly WIN_JOBS=2
# In build order: each library is found by the ones after it.
readonly WIN_SOURCE_PACKAGES=(libsdl2 freetype harfbuzz libsdl2-ttf googletest nlohmann-json3)
readonly WIN_APT_PACKAGES=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
	cmake ninja-build dpkg-dev pkg-config)
readonly WIN_TOOLCHAIN="${WIN_SCRIPT_DIR}/../cmake/toolchains/mingw-w64-x86_64.cmake"
WIN_CACHE_ROOT="${SALIM_WINDOWS_DEPS_CACHE:-${XDG_CACHE_HOME:-${HOME:-/root}/.cache}/salimsem/windows-deps}"
readonly WIN_CACHE_ROOT

log() {
	printf '[windows-deps %s] %s\n' "$(date +%H:%M:%S)" "$*" >&2
}

win_tools_installed() {
	local package status
	for package in "${WIN_APT_PACKAGES[@]}"; do
		status="$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)"
		[[ "$status" == installed ]] || return 1
	done
}

win_prepare_apt() {
	ensure_deb_src || true
	run_logged "apt-get update" apt_get update
	source_lists_present || die "apt-get update fetched no source lists; check ${DEB_SRC_FILE}"
	run_logged "apt-get install ${WIN_APT_PACKAGES[*]}" \
		apt_get install -y --no-install-recommends --no-upgrade "${WIN_APT_PACKAGES[@]}"
}

win_key_material() {
	local package version
	printf 'script=%s\n' "$WIN_SCRIPT_VERSION"
	printf 'compiler=%s\n' "$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)"
	printf 'runtime=%s\n' "$(dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev)"
	for package in "${WIN_SOURCE_PACKAGES[@]}"; do
		version="$(source_version "$package")" || return 1
		printf '%s=%s\n' "$package" "$version"
	done
}

win_current_key_dir() {
	local material key
	material="$(win_key_material)" || return 1
	key="$(printf '%s\n' "$material" | sha256sum | cut -c1-16)"
	printf '%s\n' "${WIN_CACHE_ROOT}/${key}"
}

# Configures, builds and installs one CMake project into the prefix as static libraries.
win_build_project() {
	local name="$1" source="$2"
	shift 2
	local stamp="${STAMP_DIR}/${name}.installed"
	if [[ -f "$stamp" ]]; then
		log "${name}: already installed"
		return 0
	fi
	local build="${BUILD_DIR}/${name}"
	local started=$SECONDS
	run_logged "${name}: configure" \
		env PKG_CONFIG_LIBDIR="${PREFIX}/lib/pkgconfig:${PREFIX}/share/pkgconfig" PKG_CONFIG_PATH="" \
		cmake -S "$source" -B "$build" -G Ninja \
		-DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN" \
		-DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
		-DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_INSTALL_PREFIX="$PREFIX" \
		-DBUILD_SHARED_LIBS=OFF \
		"$@"
	run_logged "${name}: build" cmake --build "$build" -j "$WIN_JOBS"
	run_logged "${name}: install" cmake --install "$build"
	touch "$stamp"
	log "${name}: done in $((SECONDS - started)) s"
}

win_build_all() {
	local package version
	mkdir -p "$SRC_DIR" "$BUILD_DIR" "$STAMP_DIR" "$PREFIX"
	while IFS='=' read -r package version; do
		case "$package" in script | compiler | runtime) continue ;; esac
		fetch_source "$package" "$version"
	done <"${KEY_DIR}/versions.txt"

	# The desktop game on Windows uses SDL's video, events and timers; read-aloud speaks through
	# the system's own speech, so SDL's sound stays in for the reader's interface only.
	win_build_project sdl2 "$(source_dir libsdl2 'libsdl2-2.*')" \
		-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
	win_build_project freetype "$(source_dir freetype 'freetype-2.*')" \
		-DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
		-DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON
	win_build_project harfbuzz "$(source_dir harfbuzz 'harfbuzz-*')" \
		-DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
		-DHB_HAVE_GLIB=OFF -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_INTROSPECTION=OFF \
		-DHB_HAVE_GDI=OFF -DHB_HAVE_UNISCRIBE=OFF -DHB_HAVE_DIRECTWRITE=OFF
	fix_harfbuzz_include_dir
	win_build_project sdl2_ttf "$(source_dir libsdl2-ttf 'libsdl2-ttf-2.*')" \
		-DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
	add_sdl2_ttf_alias
	win_build_project googletest "$(source_dir googletest 'googletest-*')" \
		-DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
	win_build_project nlohmann_json "$(source_dir nlohmann-json3 'nlohmann-json3-*')" \
		-DJSON_BuildTests=OFF -DJSON_Install=ON
}

win_finish() {
	printf '%s\n' "${KEY_DIR}/prefix" >&3
	exit 0
}

win_main() {
	# Only the prefix may reach stdout; everything else is written to stderr or the build log.
	exec 3>&1 1>&2

	if [[ "${SALIM_WINDOWS_DEPS_APT_UPDATE:-0}" != 1 ]] && win_tools_installed && source_lists_present; then
		if KEY_DIR="$(win_current_key_dir)" && [[ -f "${KEY_DIR}/complete" ]]; then
			win_finish
		fi
	fi

	mkdir -p "$WIN_CACHE_ROOT"
	exec 9>"${WIN_CACHE_ROOT}/.lock"
	if ! flock -n 9; then
		log "another build holds ${WIN_CACHE_ROOT}/.lock; waiting"
		flock 9
	fi

	LOG_FILE="${WIN_CACHE_ROOT}/apt.log"
	win_prepare_apt
	KEY_DIR="$(win_current_key_dir)" || die "cannot determine the source package versions"
	[[ -f "${KEY_DIR}/complete" ]] && win_finish

	SRC_DIR="${KEY_DIR}/src"
	BUILD_DIR="${KEY_DIR}/build"
	STAMP_DIR="${KEY_DIR}/stamps"
	PREFIX="${KEY_DIR}/prefix"
	# shellcheck disable=SC2034 # read by run_logged, from build_wasm_deps.sh
	LOG_FILE="${KEY_DIR}/build.log"
	mkdir -p "$KEY_DIR"
	win_key_material >"${KEY_DIR}/versions.txt"
	log "building into ${PREFIX}:"
	sed 's/^/    /' "${KEY_DIR}/versions.txt" >&2

	local started=$SECONDS
	win_build_all
	touch "${KEY_DIR}/complete"
	log "all built in $((SECONDS - started)) s"
	if [[ "${SALIM_WINDOWS_DEPS_KEEP_WORK:-0}" != 1 ]]; then
		rm -rf "$SRC_DIR" "$BUILD_DIR"
	fi
	win_finish
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
	win_main "$@"
fi
