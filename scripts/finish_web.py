#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Finishes the served folder of the browser version once everything else is in it:

- writes the service worker from its template, with every file in the folder, the SHA-256 of
  each (which the worker checks before it keeps a file, so that its cache never mixes two
  builds) and a version drawn from them all, so that it caches exactly what this build serves
  and a new build, whatever it changed, replaces the old one;
- writes a Brotli (.br) and a gzip (.gz) copy beside every file that compresses, for servers
  that send the compressed form the browser asks for (scripts/serve_web.py does).

Usage: scripts/finish_web.py <served folder> <service worker template>
Runs again cheaply: a compressed copy is only made again when its file has changed.
"""

import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile

# The service worker's name in the served folder; it is not in its own list.
SERVICE_WORKER = "sw.js"
# Served but kept out of the offline copy: the source archive is for the few who ask for it.
NOT_CACHED_FOLDERS = ("source/",)
COMPRESSED_SUFFIXES = (".br", ".gz")
# Formats that compress; images and fonts in compressed formats gain nothing.
COMPRESSIBLE = (".html", ".css", ".js", ".json", ".webmanifest", ".wasm", ".ttf", ".svg", ".txt")
# Compressed copies smaller than this share of the file are kept; others save too little.
WORTHWHILE = 0.95


def served_files(folder):
    """Every file the page may ask for, as paths relative to the folder with / separators."""
    files = []
    for directory, subdirectories, names in os.walk(folder):
        subdirectories.sort()
        for name in sorted(names):
            if name.endswith(COMPRESSED_SUFFIXES) or name.startswith("."):
                continue
            relative = os.path.relpath(os.path.join(directory, name), folder).replace(os.sep, "/")
            if relative != SERVICE_WORKER and not relative.startswith(NOT_CACHED_FOLDERS):
                files.append(relative)
    return files


def file_hashes(folder, files):
    """The hex SHA-256 of each file's bytes, by its relative path."""
    hashes = {}
    for relative in files:
        with open(os.path.join(folder, relative), "rb") as file:
            hashes[relative] = hashlib.sha256(file.read()).hexdigest()
    return hashes


def content_version(hashes):
    digest = hashlib.sha256()
    for relative, file_hash in hashes.items():
        digest.update(relative.encode() + b"\0" + bytes.fromhex(file_hash))
    return digest.hexdigest()[:16]


def write_if_changed(path, data):
    if os.path.isfile(path):
        with open(path, "rb") as file:
            if file.read() == data:
                return
    with open(path, "wb") as file:
        file.write(data)


def write_service_worker(folder, template_path, files):
    with open(template_path, encoding="utf-8") as file:
        template = file.read()
    for placeholder in ('"@SALIM_VERSION@"', '{"@SALIM_FILES@": ""}'):
        if placeholder not in template:
            sys.exit("finish_web.py: %s is missing from %s" % (placeholder, template_path))
    hashes = file_hashes(folder, files)
    text = template.replace('"@SALIM_VERSION@"', json.dumps(content_version(hashes)))
    text = text.replace('{"@SALIM_FILES@": ""}', json.dumps(hashes, ensure_ascii=False, indent=2))
    write_if_changed(os.path.join(folder, SERVICE_WORKER), text.encode("utf-8"))


def brotli_bytes(data):
    try:
        import brotli  # Debian's python3-brotli, when it is there

        return brotli.compress(data, quality=11)
    except ImportError:
        pass
    if shutil.which("brotli") is None:
        sys.exit("finish_web.py: needs the brotli command (Debian package brotli)")
    return subprocess.run(["brotli", "-q", "11", "-c"], input=data, stdout=subprocess.PIPE,
                          check=True).stdout


def gzip_bytes(data):
    # zopfli writes ordinary gzip that is some 4 % smaller than gzip -9 (16 KiB off the
    # WebAssembly) for hosts that serve gzip only; it costs seconds, once per build.
    if shutil.which("zopfli") is not None:
        with tempfile.TemporaryDirectory() as work:
            source = os.path.join(work, "data")
            with open(source, "wb") as file:
                file.write(data)
            return subprocess.run(["zopfli", "-c", source], stdout=subprocess.PIPE,
                                  check=True).stdout
    # mtime=0 keeps the gzip copy the same for the same file.
    return gzip.compress(data, 9, mtime=0)


def compress(path):
    source_time = os.path.getmtime(path)
    with open(path, "rb") as file:
        data = None
        for suffix in COMPRESSED_SUFFIXES:
            copy = path + suffix
            if os.path.isfile(copy) and os.path.getmtime(copy) >= source_time:
                continue
            if data is None:
                data = file.read()
            packed = brotli_bytes(data) if suffix == ".br" else gzip_bytes(data)
            if len(packed) < WORTHWHILE * len(data):
                with open(copy, "wb") as out:
                    out.write(packed)
            elif os.path.isfile(copy):
                os.remove(copy)


def remove_orphaned_copies(folder):
    for directory, _, names in os.walk(folder):
        for name in names:
            if name.endswith(COMPRESSED_SUFFIXES) and name[:-3] not in names:
                os.remove(os.path.join(directory, name))


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: finish_web.py <served folder> <service worker template>")
    folder, template = sys.argv[1], sys.argv[2]
    files = served_files(folder)
    write_service_worker(folder, template, files)
    remove_orphaned_copies(folder)
    for relative in files + [SERVICE_WORKER]:
        if relative.endswith(COMPRESSIBLE):
            compress(os.path.join(folder, relative))


if __name__ == "__main__":
    main()
