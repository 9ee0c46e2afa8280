#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The portable zip holds, in its one folder, the two programs and every document that goes with
# them: the licences and notices, the Korean and English read-me and the research document that
# the game's guide names, as written and as a page to open in a browser, which must be readable.
# Usage: zip_test.sh PATH_TO_salimsem-*-windows-portable.zip
set -euo pipefail

zip="$1"
fail() {
	echo "FAIL: $*" >&2
	exit 1
}

[[ -f "$zip" ]] || fail "no zip at $zip"
entries="$(unzip -Z1 "$zip")"
folder="$(head -n1 <<<"$entries" | cut -d/ -f1)"
[[ "$folder" == salimsem-* ]] || fail "the zip's folder is '$folder'"
for file in salimsem.exe salimsem-report.exe README.txt OFL.txt LICENSE.txt NOTICES.txt \
	RESEARCH_BASIS.md RESEARCH_BASIS.html; do
	grep -qxF "${folder}/${file}" <<<"$entries" || fail "not in the zip: ${folder}/${file}"
done
page="$(unzip -p "$zip" "${folder}/RESEARCH_BASIS.html")"
grep -qF "<title>살림셈표 연구 근거</title>" <<<"$page" || fail "RESEARCH_BASIS.html has no title"
grep -qF "<style>" <<<"$page" || fail "RESEARCH_BASIS.html does not carry its style sheet"
grep -qF "진단하지 않고" <<<"$(unzip -p "$zip" "${folder}/RESEARCH_BASIS.md")" ||
	fail "RESEARCH_BASIS.md does not say what the game is not"
echo "zip test: $(wc -l <<<"$entries") entries in ${folder}, the research document as written and as a page"
