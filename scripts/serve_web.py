#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Serves the built browser version the way a production host should: each file in the
compressed form the browser accepts (the .br and .gz copies made at build time), with its
proper content type, and with caching headers that let the browser keep the files but ask
whether they changed (the file names carry no version, so a long lifetime would hide a new
build). Every answer carries the page's Content-Security-Policy (the one of its meta tag, with
the hashes of its inline scripts as the built index.html holds them, and frame-ancestors, which
only a header can give), no referrer and no guessing of content types.

With --gzip-only it never sends the Brotli copies, as a host that serves gzip alone.

Usage: scripts/serve_web.py [--port 8080] [--bind 127.0.0.1] [--gzip-only] [--policy] [folder, default build/wasm/web]
"""

import argparse
import email.utils
import hashlib
import http.server
import os
import sys
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from minify_page import script_hashes  # noqa: E402

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".ttf": "font/ttf",
    ".woff2": "font/woff2",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
    ".zip": "application/zip",
}

# The page may run, show and fetch only its own files; {scripts} are the hashes of its inline
# scripts. As web/index.html's meta tag, and the README's table of headers.
POLICY = (
    "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'{scripts}; style-src 'self'; "
    "font-src 'self'; img-src 'self'; connect-src 'self'; manifest-src 'self'; "
    "worker-src 'self'; object-src 'none'; base-uri 'none'; form-action 'none'; "
    "frame-ancestors 'none'"
)


def page_of(path, root):
    """The index.html that `path` belongs to: its folder's, or the nearest one's above it within
    `root` (a copy of the game may stand in a folder of its own), or None."""
    folder = os.path.dirname(path)
    while True:
        page = os.path.join(folder, "index.html")
        if os.path.isfile(page):
            return page
        if folder == root or not folder.startswith(root + os.sep):
            return None
        folder = os.path.dirname(folder)


def content_security_policy(page):
    """The policy, with the hashes of the inline scripts of the page `page` (None: no page)."""
    hashes = []
    if page is not None:
        with open(page, encoding="utf-8") as file:
            hashes = script_hashes(file.read())
    return POLICY.format(scripts="".join(" " + source for source in hashes))


def security_headers(page):
    return {
        "Content-Security-Policy": content_security_policy(page),
        "Referrer-Policy": "no-referrer",
        "X-Content-Type-Options": "nosniff",
    }


# Best first: Brotli is the smaller of the two wherever both are offered.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The content codings an Accept-Encoding header allows (those not refused with q=0)."""
    accepted = set()
    for part in (header or "").split(","):
        fields = [field.strip() for field in part.split(";")]
        name = fields[0].lower()
        quality = 1.0
        for field in fields[1:]:
            if field.startswith("q="):
                try:
                    quality = float(field[2:])
                except ValueError:
                    quality = 0.0
        if name and quality > 0:
            accepted.add(name)
    return accepted


def choose_variant(path, accept_encoding, codings=None):
    """The file to send for `path` and its content coding (None for the plain file); `codings`,
    when given, are the only codings the host may send."""
    accepted = accepted_encodings(accept_encoding)
    for coding, suffix in ENCODINGS:
        if codings is not None and coding not in codings:
            continue
        if (coding in accepted or "*" in accepted) and os.path.isfile(path + suffix):
            return path + suffix, coding
    return path, None


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."
    codings = None
    server_version = "salimsem"

    def do_HEAD(self):
        self.respond(send_body=False)

    def do_GET(self):
        self.respond(send_body=True)

    def resolve(self):
        url_path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if url_path.endswith("/"):
            url_path += "index.html"
        path = os.path.realpath(os.path.join(self.root, url_path.lstrip("/")))
        if not path.startswith(self.root + os.sep):
            return None
        # The compressed copies are forms of their file, not files of their own.
        if path.endswith((".br", ".gz")) or not os.path.isfile(path):
            return None
        return path

    def respond(self, send_body):
        path = self.resolve()
        if path is None:
            self.send_error(404)
            return
        extension = os.path.splitext(path)[1]
        variant, coding = choose_variant(path, self.headers.get("Accept-Encoding"), self.codings)
        with open(variant, "rb") as file:
            body = file.read()
        tag = '"%s%s"' % (hashlib.sha256(body).hexdigest()[:20], "-" + coding if coding else "")
        compressible = any(
            os.path.isfile(path + suffix)
            for name, suffix in ENCODINGS
            if self.codings is None or name in self.codings
        )
        headers = {
            "Content-Type": TYPES.get(extension, "application/octet-stream"),
            # Kept, but checked with the server before every use; an unchanged file costs one
            # short 304 answer. The page's service worker serves repeat visits on its own.
            "Cache-Control": "no-cache",
            "ETag": tag,
            "Last-Modified": email.utils.formatdate(os.path.getmtime(path), usegmt=True),
            **security_headers(page_of(path, self.root)),
        }
        if compressible:
            headers["Vary"] = "Accept-Encoding"
        if coding:
            headers["Content-Encoding"] = coding
        if tag in [value.strip() for value in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            for name in ("Cache-Control", "ETag", "Vary", "Content-Security-Policy",
                         "Referrer-Policy", "X-Content-Type-Options"):
                if name in headers:
                    self.send_header(name, headers[name])
            self.end_headers()
            return
        self.send_response(200)
        for name, value in headers.items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if send_body:
            self.wfile.write(body)

    def log_message(self, format, *args):
        if not self.server.quiet:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("folder", nargs="?", default="build/wasm/web")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--quiet", action="store_true", help="log no requests")
    parser.add_argument("--gzip-only", action="store_true", help="never send the Brotli copies")
    parser.add_argument("--policy", action="store_true",
                        help="print the Content-Security-Policy header for the folder and exit")
    args = parser.parse_args()
    Handler.root = os.path.realpath(args.folder)
    if args.gzip_only:
        Handler.codings = ("gzip",)
    if not os.path.isfile(os.path.join(Handler.root, "index.html")):
        sys.exit("serve_web.py: no index.html in %s; build it with `make web`" % Handler.root)
    if args.policy:
        print(content_security_policy(os.path.join(Handler.root, "index.html")))
        return
    server = http.server.ThreadingHTTPServer((args.bind, args.port), Handler)
    server.quiet = args.quiet
    # With --port 0 the system picks a free port; this line tells which.
    print("Serving %s on http://%s:%d/" % (Handler.root, args.bind, server.server_address[1]),
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
