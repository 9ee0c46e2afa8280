#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The Closure Compiler that Emscripten runs over salimsem.js (--closure 1): Debian's Emscripten
# comes without one, so the Java build of the version that this Emscripten (3.1.6) was made
# with comes from npm, into a cache outside the work tree, like the WebAssembly libraries.
#
#   scripts/closure_compiler.sh install   fetches it when the cache has none; prints the jar
#   scripts/closure_compiler.sh ARGS...   runs it (EM_CLOSURE_COMPILER names this script)
set -euo pipefail

# Newer versions reject parts of this Emscripten's runtime; raise both together.
readonly CLOSURE_VERSION=20220104.0.0
CACHE_DIR="${SALIM_CLOSURE_CACHE:-${XDG_CACHE_HOME:-${HOME:-/root}/.cache}/salimsem/closure-compiler}/${CLOSURE_VERSION}"
readonly CACHE_DIR
readonly JAR="${CACHE_DIR}/node_modules/google-closure-compiler-java/compiler.jar"

if [[ "${1:-}" == install ]]; then
	if [[ ! -f "$JAR" ]]; then
		mkdir -p "$CACHE_DIR"
		# Two builds at once would each unpack into the same folder.
		exec 9>"${CACHE_DIR}/.lock"
		flock 9
		if [[ ! -f "$JAR" ]]; then
			echo "closure_compiler.sh: installing google-closure-compiler-java@${CLOSURE_VERSION} into ${CACHE_DIR}" >&2
			npm install --prefix "$CACHE_DIR" --no-save --no-audit --no-fund --no-package-lock \
				"google-closure-compiler-java@${CLOSURE_VERSION}" >&2
		fi
	fi
	[[ -f "$JAR" ]] || {
		echo "closure_compiler.sh: ${JAR} is missing after the install" >&2
		exit 1
	}
	printf '%s\n' "$JAR"
	exit 0
fi

[[ -f "$JAR" ]] || {
	echo "closure_compiler.sh: no Closure Compiler in ${CACHE_DIR}; run scripts/closure_compiler.sh install" >&2
	exit 1
}
exec java -jar "$JAR" "$@"
