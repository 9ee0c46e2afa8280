#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the game's source code as one zip file, to be published beside the builds made from it
# (the page, the Windows zip and installer): the GNU GPL lets whoever receives a program get its
# source from where they got the program. From a git work tree it holds every tracked file as it
# stands, uncommitted changes included, so the archive matches what was built; elsewhere (an
# unpacked archive) the folder as it is, without build folders. A zip, because Windows and
# phones open one without help, and because the page's folder keeps .gz names for compressed
# copies of its files.
# Usage: scripts/source_archive.sh OUTPUT.zip VERSION
set -euo pipefail

output="$1"
version="$2"
root="$(cd "$(dirname "$0")/.." && pwd)"
prefix="salimsem-${version}/"
partial="${output}.partial"
mkdir -p "$(dirname "$output")"

if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
	# `git stash create` makes a commit of the work tree's changes without touching the tree or
	# the stash, and prints nothing when there are none.
	tree="$(git -C "$root" stash create 2>/dev/null || true)"
	git -C "$root" archive --format=zip --prefix="$prefix" -o "$partial" "${tree:-HEAD}"
else
	python3 - "$root" "$prefix" "$partial" <<'PYTHON'
import os, sys, zipfile
root, prefix, output = sys.argv[1:]
skip = {"build", ".git", "node_modules"}
with zipfile.ZipFile(output, "w", zipfile.ZIP_DEFLATED) as archive:
    for directory, folders, names in os.walk(root):
        folders[:] = sorted(f for f in folders if f not in skip)
        for name in sorted(names):
            path = os.path.join(directory, name)
            archive.write(path, prefix + os.path.relpath(path, root))
PYTHON
fi
mv -f "$partial" "$output"
