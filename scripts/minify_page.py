#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the page's style sheet and HTML without their comments, as the page's scripts go out
through terser: the comments are for the reader of web/, and they are a third of what a phone
downloads for these files. A style sheet also loses the white space around its braces and
semicolons. The licence lines (a comment that holds "SPDX-") stay. Strings of the style sheet
and everything of the HTML but its comments are copied as they are.

The HTML's Content-Security-Policy names its inline scripts by hash: the build writes the
SHA-256 of each, as it stands in the written file, in place of @SALIM_INLINE_SCRIPT_HASHES@.
An HTML file with an inline style (a style element or attribute), which the policy refuses,
or with an inline script but no place for its hash, is not written.

Usage: scripts/minify_page.py <input.css|input.html> <output>
"""

import base64
import hashlib
import re
import sys

# Characters next to which white space never means anything in CSS.
TIGHT = "{};"


def minify(text):
    kept_comments = []
    out = []
    # Whether a space is owed before the next character: white space or a comment went by.
    space = False
    i = 0
    while i < len(text):
        char = text[i]
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = len(text) if end < 0 else end + 2
            if "SPDX-" in text[i:end]:
                kept_comments.append(text[i:end])
            # A comment between two words still parts them.
            space = True
            i = end
            continue
        if char.isspace():
            space = True
            i += 1
            continue
        if space and out and char not in TIGHT and out[-1][-1] not in TIGHT:
            out.append(" ")
        space = False
        if char in "\"'":
            end = i + 1
            while end < len(text) and text[end] != char:
                end += 2 if text[end] == "\\" else 1
            out.append(text[i : end + 1])
            i = end + 1
        else:
            out.append(char)
            i += 1
    return "".join(comment + "\n" for comment in kept_comments) + "".join(out) + "\n"


# An HTML comment with the white space after it, unless it is a licence line.
HTML_COMMENT = re.compile(r"<!--(?![^>]*SPDX-).*?-->\s*", re.S)


# Where the build writes the hashes of the inline scripts.
SCRIPT_HASHES = "@SALIM_INLINE_SCRIPT_HASHES@"
# A script element with no src: its text is what the browser hashes.
INLINE_SCRIPT = re.compile(r"<script(?![^>]*\ssrc=)[^>]*>(.*?)</script>", re.S | re.I)
# A style element or a style attribute.
INLINE_STYLE = re.compile(r"<style[\s>]|<[^>]*\sstyle\s*=", re.I)


def script_hashes(html):
    """The CSP sources of the inline scripts of `html`, each 'sha256-...' of its UTF-8 text."""
    return [
        "'sha256-%s'" % base64.b64encode(hashlib.sha256(body.encode("utf-8")).digest()).decode()
        for body in INLINE_SCRIPT.findall(html)
    ]


def minify_html(text):
    html = HTML_COMMENT.sub("", text)
    if INLINE_STYLE.search(html):
        sys.exit("minify_page.py: an inline style, which the page's policy refuses: %s"
                 % INLINE_STYLE.search(html).group(0))
    hashes = script_hashes(html)
    if SCRIPT_HASHES not in html:
        if hashes:
            sys.exit("minify_page.py: inline scripts but no %s for their hashes" % SCRIPT_HASHES)
        return html
    # With no inline script the placeholder goes with the space before it.
    return html.replace((" " if not hashes else "") + SCRIPT_HASHES, " ".join(hashes))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.split("\n\n")[-1])
    with open(sys.argv[1], encoding="utf-8") as source:
        text = source.read()
    # Made before the output is opened, so that a refused file leaves none behind.
    written = minify_html(text) if sys.argv[1].endswith(".html") else minify(text)
    with open(sys.argv[2], "w", encoding="utf-8") as target:
        target.write(written)


if __name__ == "__main__":
    main()
