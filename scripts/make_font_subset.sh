#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Cuts the game's Korean font down to the characters that Korean text needs and writes it to
# assets/fonts/NotoSansKR-ExtraBold-subset.ttf. The full Noto Sans KR holds every CJK ideograph
# and weighs over 6 MB; the game shows only Hangul, ASCII, won amounts and punctuation.
#
# Usage: scripts/make_font_subset.sh
# Needs: npm (with the npm registry reachable) and Python 3 with fontTools; fontTools is
# installed from Debian's python3-fonttools when it is missing.
set -euo pipefail

# The package and version are pinned, and the source file is checked against its hash, so that
# the same input gives the same output on every machine.
readonly PACKAGE="@expo-google-fonts/noto-sans-kr"
readonly VERSION="0.4.3"
readonly SOURCE_TTF="package/800ExtraBold/NotoSansKR_800ExtraBold.ttf"
readonly SOURCE_SHA256="a56e1741f95b4a0be14ee9f172dbec9688b11f884e638bb46758714643cbbe22"

# Hangul syllables, compatibility jamo, ASCII, Latin-1, general punctuation, the won sign,
# CJK symbols and punctuation, and full-width forms.
readonly UNICODES="U+0020-007E,U+00A0-00FF,U+2000-206F,U+20A9,U+3000-303F,U+3130-318F,U+AC00-D7A3,U+FF00-FFEF"

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
output="${repo_root}/assets/fonts/NotoSansKR-ExtraBold-subset.ttf"

# Debian's fontTools lives in the system Python; a Python from elsewhere on PATH may lack it.
python=/usr/bin/python3
if ! "${python}" -c 'import fontTools.subset' 2>/dev/null; then
    echo "Installing python3-fonttools" >&2
    apt-get update -qq
    apt-get install -y -qq python3-fonttools
fi

if ! command -v npm >/dev/null; then
    echo "npm is needed to fetch ${PACKAGE}" >&2
    exit 1
fi

workdir="$(mktemp -d)"
trap 'rm -rf "${workdir}"' EXIT

(cd "${workdir}" && npm pack --silent "${PACKAGE}@${VERSION}" >/dev/null)
tar -xzf "${workdir}"/*.tgz -C "${workdir}"

actual_sha256="$(sha256sum "${workdir}/${SOURCE_TTF}" | cut -d' ' -f1)"
if [[ "${actual_sha256}" != "${SOURCE_SHA256}" ]]; then
    echo "Unexpected source font: sha256 ${actual_sha256}, expected ${SOURCE_SHA256}" >&2
    exit 1
fi

# All name records are kept so that the typographic family stays "Noto Sans KR" with the
# style "ExtraBold", and the copyright and licence records travel with the file. Hinting is
# kept: the font carries only a small 'prep' program (24 bytes), and dropping it would switch
# FreeType to its auto-hinter, which changes how the glyphs are drawn. The layout tables
# (GSUB, GPOS, GDEF) keep fontTools' default features, which include kerning and mark placement.
"${python}" -m fontTools.subset "${workdir}/${SOURCE_TTF}" \
    --unicodes="${UNICODES}" \
    --name-IDs='*' \
    --output-file="${output}"

echo "Wrote ${output#"${repo_root}"/}"
echo "size: $(stat -c %s "${output}") bytes"
echo "sha256: $(sha256sum "${output}" | cut -d' ' -f1)"
