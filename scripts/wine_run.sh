#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine: CMake's CMAKE_CROSSCOMPILING_EMULATOR
# for the `windows` preset, so the tests and the build's own tools run through it. Usage:
#   scripts/wine_run.sh program.exe [arguments...]
#
# The Wine prefix is made on first use (about ten seconds) in
# ${SALIM_WINEPREFIX:-~/.cache/salimsem/wine-prefix}, for the user 홍길동: a Hangul user name, as
# many Korean computers have, puts a Hangul folder in every per-user path the program meets
# (%APPDATA%, %TEMP%). The prefix holds nothing else of the game; tests clean up after
# themselves.
set -euo pipefail

export WINEPREFIX="${SALIM_WINEPREFIX:-${XDG_CACHE_HOME:-${HOME:-/root}/.cache}/salimsem/wine-prefix}"
export SALIM_WINE_USER="${SALIM_WINE_USER:-홍길동}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No dialog offering to install Mono or Gecko, which nothing here needs and cannot download.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEARCH=win64

wine_user() {
	USER="$SALIM_WINE_USER" LOGNAME="$SALIM_WINE_USER" "$@"
}

if [[ ! -f "${WINEPREFIX}/.salim-ready" ]]; then
	mkdir -p "$(dirname "$WINEPREFIX")"
	# Two first uses at once would both make the prefix.
	exec 8>"${WINEPREFIX}.lock"
	flock 8
	if [[ ! -f "${WINEPREFIX}/.salim-ready" ]]; then
		echo "wine_run.sh: making the Wine prefix ${WINEPREFIX} (user ${SALIM_WINE_USER})" >&2
		wine_user wineboot -i >/dev/null 2>&1
		wine_user wineserver -w
		[[ -d "${WINEPREFIX}/drive_c/users/${SALIM_WINE_USER}" ]] || {
			echo "wine_run.sh: the prefix has no user folder ${SALIM_WINE_USER}" >&2
			exit 1
		}
		touch "${WINEPREFIX}/.salim-ready"
	fi
	exec 8>&-
fi

# The server stays up between the many short runs of a test suite instead of starting each time.
wine_user wineserver -p30 2>/dev/null || true
exec env USER="$SALIM_WINE_USER" LOGNAME="$SALIM_WINE_USER" wine "$@"
