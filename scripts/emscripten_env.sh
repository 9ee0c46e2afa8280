# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# Source this file (do not run it) to use Debian's Emscripten from a shell or a script:
#
#   source scripts/emscripten_env.sh
#   PREFIX=$(scripts/build_wasm_deps.sh | tail -n1)
#   salim_emcmake "$PREFIX" -S . -B build/wasm -G Ninja -DCMAKE_BUILD_TYPE=Release
#
# It only sets variables and defines functions, so it is safe to source more than once and
# under `set -euo pipefail`.

# Emscripten's JavaScript optimiser needs acorn, which Debian installs outside Node's default
# module search path.
case ":${NODE_PATH:-}:" in
*:/usr/share/nodejs:*) ;;
*) export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}" ;;
esac

# The toolchain file that emcmake would add; named here so that callers can pass it themselves.
export SALIM_EMSCRIPTEN_TOOLCHAIN=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

# emcmake would otherwise add `node --experimental-wasm-threads` as the emulator for try_run,
# and Node 20 refuses that option, so every try_run check would fail.
SALIM_EMSCRIPTEN_EMULATOR="$(command -v node || echo /usr/bin/node)"
export SALIM_EMSCRIPTEN_EMULATOR

# Prints, one per line, the CMake arguments that make a WebAssembly build find packages in the
# dependency prefix PREFIX. Emscripten's toolchain file searches only its own sysroot unless the
# prefix is also a find root, so both settings are needed.
salim_wasm_cmake_args() {
	local prefix="$1"
	printf '%s\n' \
		"-DCMAKE_TOOLCHAIN_FILE=${SALIM_EMSCRIPTEN_TOOLCHAIN}" \
		"-DCMAKE_CROSSCOMPILING_EMULATOR=${SALIM_EMSCRIPTEN_EMULATOR}" \
		"-DCMAKE_FIND_ROOT_PATH=${prefix}" \
		"-DCMAKE_PREFIX_PATH=${prefix}" \
		"-DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON"
}

# Runs `emcmake cmake` with the arguments above for PREFIX, followed by the caller's own
# arguments. pkg-config is pointed at the prefix alone so that no host library can leak in.
salim_emcmake() {
	local prefix="$1"
	shift
	local args
	mapfile -t args < <(salim_wasm_cmake_args "$prefix")
	PKG_CONFIG_LIBDIR="${prefix}/lib/pkgconfig:${prefix}/share/pkgconfig" \
		PKG_CONFIG_PATH="" \
		emcmake cmake "${args[@]}" "$@"
}
