#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes RESEARCH_BASIS.md as a page a player can read in any browser: the browser build's
research.html (linked from 게임 안내, kept offline by the service worker) and the
RESEARCH_BASIS.html that goes with the desktop game (the Debian package's documentation, beside
the Windows game).

The document is written in a small part of Markdown, and only that part is understood: headings
("# ", "## "), paragraphs, lists ("- " and "1. "), links written <https://...> or [words](address)
and the line <!-- lang: en --> before the part in English, which the page marks as English for
readers and speech. Anything else is a fault of the document, and no page is written.

The browser build's page takes its style sheet from the folder (--stylesheet research.css), as
the page's policy allows no inline style; the desktop's copy carries the same style sheet inside
(--inline-style), so that it is one file.

Usage: scripts/research_page.py SOURCE.md OUTPUT.html (--stylesheet NAME | --inline-style FILE)
"""

import argparse
import html
import re
import sys

LANG_MARK = re.compile(r"^<!-- lang: ([a-z]{2}) -->$")
HEADING = re.compile(r"^(#{1,2}) (.+)$")
BULLET = re.compile(r"^- (.+)$")
NUMBERED = re.compile(r"^(\d+)\. (.+)$")
# An address in angle brackets, or words in brackets followed by the address in parentheses.
LINK = re.compile(r"<(https?://[^>\s]+)>|\[([^\]]+)\]\((https?://[^)\s]+|[\w./-]+)\)")
# Emphasis and code, which the document does not use.
SPAN_MARKS = re.compile(r"\*\*|`")


class DocumentError(Exception):
    pass


def inline(text, where):
    """The HTML of one line's text: escaped, with its links."""
    bare = LINK.sub("", text)
    if "<" in bare or SPAN_MARKS.search(bare):
        raise DocumentError(f"{where}: only links are understood within a line: {text}")
    out = []
    last = 0
    for match in LINK.finditer(text):
        out.append(html.escape(text[last : match.start()], quote=False))
        address = match.group(1) or match.group(3)
        words = match.group(2) or match.group(1)
        out.append(f'<a href="{html.escape(address)}">{html.escape(words, quote=False)}</a>')
        last = match.end()
    out.append(html.escape(text[last:], quote=False))
    return "".join(out)


def heading_id(text, used):
    base = re.sub(r"[^\w]+", "-", text.lower()).strip("-") or "section"
    name = base
    count = 2
    while name in used:
        name = f"{base}-{count}"
        count += 1
    used.add(name)
    return name


def body(markdown):
    """The document's body as HTML: (title, html), the title being its first heading."""
    out = []
    title = ""
    used_ids = set()
    paragraph = []
    list_tag = ""
    section_open = False

    def close_paragraph():
        if paragraph:
            out.append("<p>" + " ".join(paragraph) + "</p>")
            paragraph.clear()

    def close_list():
        nonlocal list_tag
        if list_tag:
            out.append(f"</{list_tag}>")
            list_tag = ""

    for number, line in enumerate(markdown.splitlines(), 1):
        where = f"line {number}"
        line = line.rstrip()
        lang = LANG_MARK.match(line)
        heading = HEADING.match(line)
        bullet = BULLET.match(line)
        numbered = NUMBERED.match(line)
        if not line:
            close_paragraph()
            close_list()
        elif lang:
            close_paragraph()
            close_list()
            if section_open:
                out.append("</section>")
            out.append(f'<section lang="{lang.group(1)}">')
            section_open = True
        elif heading:
            close_paragraph()
            close_list()
            level = len(heading.group(1))
            text = heading.group(2)
            if not title:
                title = text
            out.append(f'<h{level} id="{heading_id(text, used_ids)}">{inline(text, where)}</h{level}>')
        elif bullet or numbered:
            close_paragraph()
            tag = "ul" if bullet else "ol"
            if list_tag != tag:
                close_list()
                out.append(f"<{tag}>")
                list_tag = tag
            item = bullet.group(1) if bullet else numbered.group(2)
            out.append(f"<li>{inline(item, where)}</li>")
        elif line.startswith(("#", ">", "|", "```", "<")):
            raise DocumentError(f"{where}: not understood: {line}")
        else:
            close_list()
            paragraph.append(inline(line, where))
    close_paragraph()
    close_list()
    if section_open:
        out.append("</section>")
    if not title:
        raise DocumentError("the document has no heading")
    return title, "\n".join(out)


def page(markdown, stylesheet=None, inline_style=None):
    title, content = body(markdown)
    if stylesheet:
        style = f'<link rel="stylesheet" href="{html.escape(stylesheet)}">'
    else:
        style = "<style>\n" + inline_style.strip() + "\n</style>"
    return (
        "<!doctype html>\n"
        "<!-- SPDX-FileCopyrightText: 2026 The 살림셈표 authors -->\n"
        "<!-- SPDX-License-Identifier: GPL-3.0-or-later -->\n"
        '<html lang="ko">\n<head>\n<meta charset="utf-8">\n'
        '<meta name="viewport" content="width=device-width, initial-scale=1">\n'
        f"<title>{html.escape(title, quote=False)}</title>\n{style}\n</head>\n"
        f"<body>\n<main>\n{content}\n</main>\n</body>\n</html>\n"
    )


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source")
    parser.add_argument("output")
    group = parser.add_mutually_exclusive_group(required=True)
    group.add_argument("--stylesheet")
    group.add_argument("--inline-style")
    args = parser.parse_args()
    with open(args.source, encoding="utf-8") as file:
        markdown = file.read()
    inline_style = None
    if args.inline_style:
        with open(args.inline_style, encoding="utf-8") as file:
            # The style sheet's own licence lines are the page's already.
            inline_style = re.sub(r"/\*.*?\*/\s*", "", file.read(), flags=re.DOTALL)
    try:
        text = page(markdown, args.stylesheet, inline_style)
    except DocumentError as error:
        sys.exit(f"research_page.py: {args.source}: {error}")
    with open(args.output, "w", encoding="utf-8", newline="\n") as file:
        file.write(text)


if __name__ == "__main__":
    main()
