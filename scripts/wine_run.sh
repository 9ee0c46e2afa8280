#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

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
# No dialog offering to install Mono or Gecko, which nothing here needs and cannot download, and
# no menu entries on the host for shortcuts that an installer under test makes.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"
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
		# Wine links the user's Desktop and Documents to the host's home folder; the tests' files
		# stay inside the prefix instead.
		for folder in "${WINEPREFIX}/drive_c/users/${SALIM_WINE_USER}"/*; do
			if [[ -L "$folder" ]]; then
				rm "$folder"
				mkdir "$folder"
			fi
		done
		touch "${WINEPREFIX}/.salim-ready"
	fi
	exec 8>&-
fi

# SALIM_WINE_KOREAN=1 runs Wine as a Korean Windows, with the code page 949 for programs that
# use the narrow Windows functions. The tests run without it, where no narrow text can hold
# Hangul, so that a path through such a function shows; the installer's test needs it, because
# Wine's shell links keep their folder names in the narrow code page. The locale is handed to Wine
# alone: this shell cannot switch to it (glibc would not see LOCPATH) and would only warn.
locale_env=()
if [[ "${SALIM_WINE_KOREAN:-0}" == 1 ]]; then
	locales="$(dirname "$WINEPREFIX")/locale"
	if [[ ! -f "${locales}/ko_KR.UTF-8/LC_CTYPE" ]]; then
		mkdir -p "$locales"
		# localedef exits with 1 on mere warnings, so its output folder is what tells.
		localedef -i ko_KR -f UTF-8 "${locales}/ko_KR.UTF-8" >/dev/null 2>&1 || true
		[[ -f "${locales}/ko_KR.UTF-8/LC_CTYPE" ]] || {
			echo "wine_run.sh: could not make the locale ko_KR.UTF-8 (Debian package locales)" >&2
			exit 1
		}
	fi
	locale_env=(LOCPATH="$locales" LC_ALL=ko_KR.UTF-8)
fi

# The server stays up between the many short runs of a test suite instead of starting each time.
wine_user wineserver -p30 2>/dev/null || true
exec env "${locale_env[@]}" USER="$SALIM_WINE_USER" LOGNAME="$SALIM_WINE_USER" wine "$@"
