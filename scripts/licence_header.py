#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Puts the project's licence header at the top of each given file that has none yet: the two
lines below, in the file's own comment syntax, after a #! line, a <!doctype> or an <?xml?>
declaration, which must stay first. scripts/check_licences.sh names the files that need it.

A file whose format holds no comments (JSON, CSV, pictures, test inputs) is covered by a stanza
in .reuse/dep5 instead, and a file from elsewhere keeps its own licence; this script refuses
both kinds rather than guess.

Usage: scripts/licence_header.py FILE ...
"""

import os
import re
import sys

# REUSE-IgnoreStart
HEADER = [
    "SPDX-FileCopyrightText: 2026 The 살림셈표 authors",
    "SPDX-License-Identifier: GPL-3.0-or-later",
]
# REUSE-IgnoreEnd
MARKER = HEADER[1].split()[0]

# Comment syntax: (line prefix, line suffix, whether a blank line follows the header).
HASH = ("# ", "", True)
SLASHES = ("// ", "", True)
CSS = ("/* ", " */", True)
MARKUP = ("<!-- ", " -->", False)
# A blank line in a manual page is a blank line of its output.
ROFF = ('.\\" ', "", False)

BY_SUFFIX = {
    ".cpp": SLASHES, ".h": SLASHES, ".js": SLASHES,
    ".sh": HASH, ".py": HASH, ".cmake": HASH, ".supp": HASH, ".desktop": HASH, ".toml": HASH,
    ".yml": HASH, ".yaml": HASH,
    ".css": CSS,
    ".html": MARKUP, ".xml": MARKUP, ".svg": MARKUP,
}
BY_NAME = {"CMakeLists.txt": HASH, "Makefile": HASH, ".gitignore": HASH, ".clang-format": HASH}
# Lines that must stay the first of their file.
FIRST_LINE = re.compile(r"#!|<!doctype|<\?xml", re.IGNORECASE)


def syntax_of(path, first_line):
    name = os.path.basename(path)
    # A template (name.ext.in) has the syntax of what it becomes.
    if name.endswith(".in"):
        name = name[: -len(".in")]
    if name in BY_NAME:
        return BY_NAME[name]
    suffix = os.path.splitext(name)[1]
    if suffix in BY_SUFFIX:
        return BY_SUFFIX[suffix]
    if re.fullmatch(r"\.[1-9]", suffix):
        return ROFF
    if first_line.startswith("#!"):
        return HASH
    return None


def add_header(path):
    """Returns an error text, or None once the file has the header."""
    with open(path, encoding="utf-8", newline="") as file:
        text = file.read()
    lines = text.splitlines(keepends=True)
    if any(MARKER in line for line in lines[:10]):
        return None
    syntax = syntax_of(path, lines[0] if lines else "")
    if syntax is None:
        return "no comment syntax known for it: add a stanza to .reuse/dep5 instead"
    prefix, suffix, blank_after = syntax
    newline = "\r\n" if lines and lines[0].endswith("\r\n") else "\n"
    header = [prefix + line + suffix + newline for line in HEADER]
    at = 1 if lines and FIRST_LINE.match(lines[0]) else 0
    rest = lines[at:]
    if blank_after and rest and rest[0].strip():
        header.append(newline)
    with open(path, "w", encoding="utf-8", newline="") as file:
        file.write("".join(lines[:at] + header + rest))
    return None


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    failed = False
    for path in sys.argv[1:]:
        error = add_header(path)
        if error:
            print(f"{path}: {error}", file=sys.stderr)
            failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
