#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Cuts the browser's font down to the characters that the game and its page can show.

The game's texts come from a program built from the game's own text tables (it prints every
text the game can show); the page's come from its own files (HTML, scripts, manifest). Printable
ASCII is always kept. Debian's fontTools makes the cut with the same options as the desktop
font's (scripts/make_font_subset.sh): all name records, the default layout features and the
hinting stay, so the glyphs are drawn and measured as before.

Each --output is written in the format its name ends with: .ttf for the table the game measures
with, .woff2 for the browser, which fetches it Brotli-compressed in itself (fontTools needs
Debian's python3-brotli for it).

Usage: make_web_font.py --font SOURCE.ttf --output OUT.ttf [--output OUT.woff2]
                        --characters OUT.txt [--page FILE ...] -- COMMAND [ARG ...]
"""

import argparse
import os
import subprocess
import sys

try:
    from fontTools import subset
except ImportError:
    sys.exit("make_web_font.py: needs Debian's python3-fonttools (scripts/install_deps.sh)")


# The formats by the output's suffix: fontTools' flavor of each (None is plain TrueType).
FLAVORS = {".ttf": None, ".woff2": "woff2"}


def shown(character):
    # Line breaks, tabs and other control characters are never drawn.
    return ord(character) >= 0x20 and not 0x7F <= ord(character) < 0xA0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--font", required=True)
    parser.add_argument("--output", required=True, action="append")
    parser.add_argument("--characters", required=True)
    parser.add_argument("--page", nargs="*", default=[])
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("the command that prints the game's texts is missing")
    for output in args.output:
        if os.path.splitext(output)[1] not in FLAVORS:
            parser.error("%s: the output ends with one of %s" % (output, ", ".join(FLAVORS)))

    texts = subprocess.run(command, stdout=subprocess.PIPE, check=True).stdout.decode("utf-8")
    characters = {chr(code) for code in range(0x20, 0x7F)}
    characters.update(filter(shown, texts))
    for page_file in args.page:
        with open(page_file, encoding="utf-8") as file:
            characters.update(filter(shown, file.read()))
    text = "".join(sorted(characters))
    with open(args.characters, "w", encoding="utf-8") as file:
        file.write(text + "\n")

    options = subset.Options()
    options.name_IDs = ["*"]
    font = subset.load_font(args.font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    for output in args.output:
        options.flavor = FLAVORS[os.path.splitext(output)[1]]
        subset.save_font(font, output, options)


if __name__ == "__main__":
    main()
