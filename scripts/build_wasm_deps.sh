#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds SDL2, FreeType, HarfBuzz and SDL2_ttf for WebAssembly with Debian's Emscripten, from
# Debian's own source packages, into one install prefix for the browser build of the game.
#
# Emscripten's ports of these libraries download from the internet, which the build machines
# cannot reach, so the libraries are built here from `apt-get source` instead.
#
# The result is cached under ${SALIM_WASM_DEPS_CACHE:-~/.cache/salimsem/wasm-deps}/<key>/prefix,
# where the key hashes the four source package versions, the Emscripten version and
# SCRIPT_VERSION. A run that finds a complete prefix does nothing else. The prefix path is the
# last (and only) line written to stdout:
#
#   PREFIX=$(scripts/build_wasm_deps.sh | tail -n1)
#
# Progress goes to stderr; the full output of apt goes to apt.log in the cache root and that of
# the builds to <key>/build.log.
# Set SALIM_WASM_DEPS_APT_UPDATE=1 to refresh the package lists before the cache is looked up,
# so that a new security release of a source package is picked up and built. The sources and
# build folders are deleted once the prefix is complete, unless SALIM_WASM_DEPS_KEEP_WORK=1.
# An interrupted run keeps them and continues where it stopped.
set -euo pipefail

# Raise this whenever a change below alters what gets built, so that old caches are not reused.
readonly SCRIPT_VERSION=5
readonly JOBS=2
# Smallest code, and link-time optimisation: the libraries are kept as LLVM bitcode, so the
# game's link drops every function that the game does not reach.
readonly SIZE_FLAGS="-Oz -DNDEBUG -flto"
# In build order: each library is found by the ones after it.
readonly SOURCE_PACKAGES=(libsdl2 freetype harfbuzz libsdl2-ttf)
readonly APT_PACKAGES=(emscripten node-acorn cmake ninja-build dpkg-dev pkg-config)
readonly DEB_SRC_FILE=/etc/apt/sources.list.d/salim-wasm-deb-src.sources

SCRIPT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
REPO_ROOT="$(cd "${SCRIPT_DIR}/.." && pwd)"
# The cache lives outside the work tree by default, so that a fresh clone on the same machine
# (as CI makes) reuses it instead of spending minutes building the same libraries again.
CACHE_ROOT="${SALIM_WASM_DEPS_CACHE:-${XDG_CACHE_HOME:-${HOME:-/root}/.cache}/salimsem/wasm-deps}"
readonly SCRIPT_DIR REPO_ROOT CACHE_ROOT

# shellcheck source=SCRIPTDIR/emscripten_env.sh
source "${SCRIPT_DIR}/emscripten_env.sh"

log() {
	printf '[wasm-deps %s] %s\n' "$(date +%H:%M:%S)" "$*" >&2
}

die() {
	log "error: $*"
	exit 1
}

apt_get() {
	# Other jobs on the machine may hold the dpkg lock for a while; wait instead of failing. The
	# lists' lock (apt-get update) has no such wait, so the WebAssembly and the Windows libraries,
	# built side by side in CI, take turns through a lock of their own.
	flock -w 900 /var/lock/salim-apt.lock \
		env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"
}

# --- Package sources ------------------------------------------------------------------------

# Prints deb822 stanzas of type deb-src for every enabled Debian archive entry of type deb,
# from both the deb822 .sources files and the one-line sources.list format.
deb_src_stanzas() {
	local sources=() lists=() file
	for file in /etc/apt/sources.list.d/*.sources; do
		[[ -f "$file" && "$file" != "$DEB_SRC_FILE" ]] && sources+=("$file")
	done
	for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
		[[ -f "$file" ]] && lists+=("$file")
	done
	# Only the Debian archive itself (including snapshot and security mirrors) has source
	# packages for these libraries; third-party repositories often have no deb-src at all.
	local archive_re='/debian(-security|-ports)?(/|$)'
	if ((${#sources[@]})); then
		awk -v archive_re="$archive_re" '
			BEGIN { RS = ""; FS = "\n" }
			{
				delete field
				key = ""
				for (i = 1; i <= NF; i++) {
					line = $i
					if (line ~ /^#/) continue
					if (line ~ /^[ \t]/) { if (key != "") field[key] = field[key] " " line; continue }
					colon = index(line, ":")
					if (colon == 0) continue
					key = tolower(substr(line, 1, colon - 1))
					value = substr(line, colon + 1)
					gsub(/^[ \t]+|[ \t]+$/, "", value)
					field[key] = value
				}
				if (tolower(field["enabled"]) == "no") next
				if (!(" " field["types"] " " ~ / deb /)) next
				n = split(field["uris"], uris, /[ \t]+/)
				kept = ""
				for (u = 1; u <= n; u++) if (uris[u] ~ archive_re) kept = kept (kept == "" ? "" : " ") uris[u]
				if (kept == "") next
				printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n", kept, field["suites"], field["components"]
				if (field["signed-by"] != "" && field["signed-by"] !~ /BEGIN PGP/) printf "Signed-By: %s\n", field["signed-by"]
				printf "\n"
			}' "${sources[@]}"
	fi
	if ((${#lists[@]})); then
		awk -v archive_re="$archive_re" '
			/^[ \t]*deb[ \t]/ {
				opts = ""
				line = $0
				sub(/^[ \t]*deb[ \t]+/, "", line)
				if (line ~ /^\[/) {
					end = index(line, "]")
					opts = substr(line, 2, end - 2)
					line = substr(line, end + 1)
				}
				n = split(line, part, /[ \t]+/)
				first = (part[1] == "") ? 2 : 1
				uri = part[first]
				if (uri !~ archive_re) next
				components = ""
				for (i = first + 2; i <= n; i++) components = components (components == "" ? "" : " ") part[i]
				printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n", uri, part[first + 1], components
				if (match(opts, /signed-by=[^ \t]+/)) printf "Signed-By: %s\n", substr(opts, RSTART + 10, RLENGTH - 10)
				printf "\n"
			}' "${lists[@]}"
	fi
}

# True when some file other than ours already enables deb-src entries.
foreign_deb_src_present() {
	local file
	for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
		[[ -f "$file" ]] && grep -Eq '^[[:space:]]*deb-src[[:space:]]' "$file" && return 0
	done
	for file in /etc/apt/sources.list.d/*.sources; do
		[[ -f "$file" && "$file" != "$DEB_SRC_FILE" ]] || continue
		grep -Eiq '^Types:.*deb-src' "$file" && return 0
	done
	return 1
}

source_lists_present() {
	compgen -G '/var/lib/apt/lists/*_source_Sources*' >/dev/null
}

# Adds deb-src entries matching the configured Debian mirror; returns 0 when the file changed.
ensure_deb_src() {
	if foreign_deb_src_present; then
		[[ -f "$DEB_SRC_FILE" ]] || return 1
		# Ours would only duplicate the existing entries, which makes apt warn on every call.
		log "deb-src entries already configured elsewhere; removing ${DEB_SRC_FILE}"
		rm -f "$DEB_SRC_FILE"
		return 0
	fi
	local wanted
	wanted="$(deb_src_stanzas)"
	[[ -n "$wanted" ]] || die "no Debian archive entry found in the apt sources to derive deb-src from"
	wanted="# Written by scripts/build_wasm_deps.sh to fetch source packages for the WebAssembly build."$'\n'"${wanted}"
	if [[ -f "$DEB_SRC_FILE" ]] && [[ "$(cat "$DEB_SRC_FILE")" == "$wanted" ]]; then
		return 1
	fi
	log "writing ${DEB_SRC_FILE}"
	printf '%s\n' "$wanted" >"$DEB_SRC_FILE"
	return 0
}

tools_installed() {
	local package status
	for package in "${APT_PACKAGES[@]}"; do
		status="$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)"
		[[ "$status" == installed ]] || return 1
	done
	command -v emcc >/dev/null
}

prepare_apt() {
	ensure_deb_src || true
	run_logged "apt-get update" apt_get update
	source_lists_present || die "apt-get update fetched no source lists; check ${DEB_SRC_FILE}"
	# --no-upgrade leaves tools that are already installed alone, since other builds use them.
	run_logged "apt-get install ${APT_PACKAGES[*]}" \
		apt_get install -y --no-install-recommends --no-upgrade "${APT_PACKAGES[@]}"
}

# --- Cache key ------------------------------------------------------------------------------

# Prints the newest version of a source package in the package lists, which is the one that
# `apt-get source` fetches.
source_version() {
	local package="$1" newest="" version
	while read -r version; do
		if [[ -z "$newest" ]] || dpkg --compare-versions "$version" gt "$newest"; then
			newest="$version"
		fi
	done < <(apt-cache showsrc --only-source "$package" 2>/dev/null | awk '/^Version:/ { print $2 }')
	[[ -n "$newest" ]] || return 1
	printf '%s\n' "$newest"
}

# Prints the lines that identify one build: inputs that change the result are all listed here.
key_material() {
	local package version
	printf 'script=%s\n' "$SCRIPT_VERSION"
	printf 'emscripten=%s\n' "$(dpkg-query -W -f='${Version}' emscripten)"
	for package in "${SOURCE_PACKAGES[@]}"; do
		version="$(source_version "$package")" || return 1
		printf '%s=%s\n' "$package" "$version"
	done
}

# --- Building -------------------------------------------------------------------------------

# Runs a command with its output appended to LOG_FILE, showing the log's end on failure.
run_logged() {
	local description="$1"
	shift
	log "$description"
	printf '\n===== %s: %s\n' "$(date '+%F %T')" "$description" >>"$LOG_FILE"
	if ! "$@" >>"$LOG_FILE" 2>&1; then
		tail -n 40 "$LOG_FILE" >&2
		die "${description} failed; full log in ${LOG_FILE}"
	fi
}

# apt-get source downloads and unpacks into the current folder only.
apt_source_into() {
	local folder="$1" package="$2" version="$3"
	(cd "$folder" && apt-get source -q "${package}=${version}")
}

# Downloads and unpacks one source package into src/<package>/, replacing a half-done attempt.
fetch_source() {
	local package="$1" version="$2"
	local target="${SRC_DIR}/${package}"
	[[ -f "${target}/.fetched" ]] && return 0
	local staging="${SRC_DIR}/.staging-${package}"
	rm -rf "$staging" "$target"
	mkdir -p "$staging"
	run_logged "fetching source ${package} ${version}" apt_source_into "$staging" "$package" "$version"
	touch "${staging}/.fetched"
	mv "$staging" "$target"
}

# Prints the unpacked source folder of one package, found by name pattern because security
# updates change the folder names.
source_dir() {
	local package="$1" pattern="$2"
	local matches=()
	local match
	for match in "${SRC_DIR}/${package}"/${pattern}; do
		[[ -d "$match" ]] && matches+=("$match")
	done
	((${#matches[@]} == 1)) || die "expected one folder ${pattern} in ${SRC_DIR}/${package}, found ${#matches[@]}"
	printf '%s\n' "${matches[0]}"
}

# Configures, builds and installs one CMake project into the prefix; the build folder stays in
# the cache, so an interrupted run continues where it stopped.
build_project() {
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
		salim_emcmake "$PREFIX" -S "$source" -B "$build" -G Ninja \
		-DCMAKE_BUILD_TYPE=MinSizeRel \
		"-DCMAKE_C_FLAGS_MINSIZEREL=${SIZE_FLAGS}" \
		"-DCMAKE_CXX_FLAGS_MINSIZEREL=${SIZE_FLAGS}" \
		-DCMAKE_INSTALL_PREFIX="$PREFIX" \
		-DBUILD_SHARED_LIBS=OFF \
		"$@"
	run_logged "${name}: build" cmake --build "$build" -j "$JOBS"
	run_logged "${name}: install" cmake --install "$build"
	touch "$stamp"
	log "${name}: done in $((SECONDS - started)) s"
}

build_all() {
	local package version
	mkdir -p "$SRC_DIR" "$BUILD_DIR" "$STAMP_DIR" "$PREFIX"
	while IFS='=' read -r package version; do
		case "$package" in script | emscripten) continue ;; esac
		fetch_source "$package" "$version"
	done <"${KEY_DIR}/versions.txt"

	# The game draws on a window surface with no renderer, no OpenGL, sound or game pads;
	# leaving those parts out keeps their code and JavaScript out of the page's download. The
	# page draws through Emscripten's own video driver alone: the dummy and offscreen ones (and
	# with them the frames they can save as BMP files) are left out too.
	# SDL_LEAN_AND_MEAN leaves out the specialised blitters, RLE and YUV (about 190 KB of code
	# that the cursor's conversion would otherwise pull in): the page's game puts down no image,
	# and SDL's one generic blitter still converts whatever is asked.
	build_project sdl2 "$(source_dir libsdl2 'libsdl2-2.*')" \
		-DCMAKE_C_FLAGS=-DSDL_LEAN_AND_MEAN=1 \
		-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
		-DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF \
		-DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_RENDER=OFF \
		-DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF
	local freetype_source
	freetype_source="$(source_dir freetype 'freetype-2.*')"
	cp "${SCRIPT_DIR}/wasm_deps/ftmodule.h" "${freetype_source}/include/freetype/config/ftmodule.h"
	build_project freetype "$freetype_source" \
		-DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
		-DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON
	# HB_LEAN and HB_MINI leave out what shaping Korean text in one static TrueType font never
	# needs: colour, bitmaps, CFF, variations, Apple's layout tables and the like.
	build_project harfbuzz "$(source_dir harfbuzz 'harfbuzz-*')" \
		-DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
		-DHB_HAVE_GLIB=OFF -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_INTROSPECTION=OFF \
		"-DCMAKE_CXX_FLAGS=-DHB_LEAN -DHB_MINI" "-DCMAKE_C_FLAGS=-DHB_LEAN -DHB_MINI"
	fix_harfbuzz_include_dir
	build_project sdl2_ttf "$(source_dir libsdl2-ttf 'libsdl2-ttf-2.*')" \
		-DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
	add_sdl2_ttf_alias
}

# HarfBuzz 6.0 exports its include folder as "/harfbuzz", without the install prefix, so any
# target compiled against harfbuzz::harfbuzz would fail; point it at the installed headers.
fix_harfbuzz_include_dir() {
	local config="${PREFIX}/lib/cmake/harfbuzz/harfbuzzConfig.cmake"
	[[ -f "$config" ]] || die "${config} is missing after the HarfBuzz install"
	# shellcheck disable=SC2016 # ${_IMPORT_PREFIX} is for CMake to expand, not the shell.
	sed -i 's|INTERFACE_INCLUDE_DIRECTORIES "/harfbuzz"|INTERFACE_INCLUDE_DIRECTORIES "${_IMPORT_PREFIX}/include/harfbuzz"|' "$config"
}

# A static-only SDL2_ttf names its target SDL2_ttf::SDL2_ttf-static alone, while the desktop
# packages, and SDL2's own static configuration for SDL2::SDL2, also offer the plain name. The
# alias lets the game's CMake files link SDL2_ttf::SDL2_ttf in both builds.
add_sdl2_ttf_alias() {
	local config="${PREFIX}/lib/cmake/SDL2_ttf/SDL2_ttfConfig.cmake"
	[[ -f "$config" ]] || die "${config} is missing after the SDL2_ttf install"
	grep -q 'Added by build_wasm_deps.sh' "$config" && return 0
	log "sdl2_ttf: adding the SDL2_ttf::SDL2_ttf alias"
	cat >>"$config" <<'CMAKE'

# Added by build_wasm_deps.sh: the plain target name for the static-only build.
if(TARGET SDL2_ttf::SDL2_ttf-static AND NOT TARGET SDL2_ttf::SDL2_ttf)
    if(CMAKE_VERSION VERSION_LESS "3.18")
        add_library(SDL2_ttf::SDL2_ttf INTERFACE IMPORTED)
        set_target_properties(SDL2_ttf::SDL2_ttf PROPERTIES
            INTERFACE_LINK_LIBRARIES "SDL2_ttf::SDL2_ttf-static")
    else()
        add_library(SDL2_ttf::SDL2_ttf ALIAS SDL2_ttf::SDL2_ttf-static)
    endif()
endif()
CMAKE
}

# --- Main -----------------------------------------------------------------------------------

# Prints the cache folder of the current key, or fails when the versions cannot be known yet.
current_key_dir() {
	local material key
	material="$(key_material)" || return 1
	key="$(printf '%s\n' "$material" | sha256sum | cut -c1-16)"
	printf '%s\n' "${CACHE_ROOT}/${key}"
}

finish() {
	printf '%s\n' "${KEY_DIR}/prefix" >&3
	exit 0
}

main() {
	# Only the prefix may reach stdout; everything else is written to stderr or the build log.
	exec 3>&1 1>&2

	# Fast path: with the tools and source lists in place, a finished build needs no apt at all.
	if [[ "${SALIM_WASM_DEPS_APT_UPDATE:-0}" != 1 ]] && tools_installed && source_lists_present; then
		if KEY_DIR="$(current_key_dir)" && [[ -f "${KEY_DIR}/complete" ]]; then
			finish
		fi
	fi

	mkdir -p "$CACHE_ROOT"
	# Two builds into the same cache at once would corrupt each other's build folders.
	exec 9>"${CACHE_ROOT}/.lock"
	if ! flock -n 9; then
		log "another build holds ${CACHE_ROOT}/.lock; waiting"
		flock 9
	fi

	LOG_FILE="${CACHE_ROOT}/apt.log"
	prepare_apt
	KEY_DIR="$(current_key_dir)" || die "cannot determine the source package versions"
	[[ -f "${KEY_DIR}/complete" ]] && finish

	SRC_DIR="${KEY_DIR}/src"
	BUILD_DIR="${KEY_DIR}/build"
	STAMP_DIR="${KEY_DIR}/stamps"
	PREFIX="${KEY_DIR}/prefix"
	LOG_FILE="${KEY_DIR}/build.log"
	mkdir -p "$KEY_DIR"
	key_material >"${KEY_DIR}/versions.txt"
	log "building into ${PREFIX}:"
	sed 's/^/    /' "${KEY_DIR}/versions.txt" >&2

	local started=$SECONDS
	build_all
	touch "${KEY_DIR}/complete"
	log "all built in $((SECONDS - started)) s"
	# Nothing reads the sources or build folders once the prefix is complete, and they are more
	# than 30 times its size.
	if [[ "${SALIM_WASM_DEPS_KEEP_WORK:-0}" != 1 ]]; then
		rm -rf "$SRC_DIR" "$BUILD_DIR"
	fi
	finish
}

# Sourcing the script (for example to try one of its functions) defines the functions only.
if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
	main "$@"
fi
