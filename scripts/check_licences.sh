#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks that every file of the project names its copyright and licence, with Debian's `reuse`
# (`reuse lint`): a header in the file's first lines, or for a file that holds no comments a
# stanza in .reuse/dep5; that each licence named has its text in LICENSES/; and that LICENSE is
# the GPL text there. A file listed as missing its header gets it from scripts/licence_header.py.
# Files that git ignores (build folders, node_modules) are not looked at.
# Usage: scripts/check_licences.sh [SOURCE_DIR]   (default: the folder above this script)
set -euo pipefail

root="$(cd "${1:-$(dirname "$0")/..}" && pwd)"

command -v reuse >/dev/null ||
    { echo "check_licences: needs Debian's reuse (scripts/install_deps.sh test)" >&2; exit 1; }
# Outside a git work tree reuse would read every build folder too.
[[ "$(git -C "$root" rev-parse --show-toplevel 2>/dev/null)" == "$root" ]] ||
    { echo "check_licences: $root is not a git work tree" >&2; exit 1; }

status=0
cmp -s "$root/LICENSE" "$root/LICENSES/GPL-3.0-or-later.txt" || {
    echo "check_licences: LICENSE and LICENSES/GPL-3.0-or-later.txt differ" >&2
    status=1
}
if ! (cd "$root" && reuse lint); then
    # REUSE-IgnoreStart
    cat >&2 <<'EOF'

check_licences: each file listed above needs, in its first lines (after a #! line), in its own
comment syntax:
    SPDX-FileCopyrightText: 2026 The 살림셈표 authors
    SPDX-License-Identifier: GPL-3.0-or-later
`scripts/licence_header.py FILE ...` adds them. A file whose format holds no comments (JSON,
CSV, pictures) gets a stanza in .reuse/dep5 instead; a file from elsewhere names its own
copyright and licence, and that licence's text goes in LICENSES/.
EOF
    # REUSE-IgnoreEnd
    status=1
fi
exit "$status"
