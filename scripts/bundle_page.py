#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2027 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Bundles the page's ES modules into the served folder.

esbuild follows the imports from the entry (main.js) and writes the modules the start needs as
the entry, and each module that is only reached through import() as a chunk of its own, loaded
when asked for. Code used by the start and by a chunk, or by two
chunks, is in one shared chunk only, so a module's state exists once. An import() whose address
is not a string literal is left as it is and resolves at run time from the served folder, where
every output lies. terser then minifies each output, keeping the licence lines.

The sources themselves are not served: a module's file left in the folder by an earlier build
(before the bundle, or a chunk of an earlier bundle) is removed, so that the service worker's
list, drawn from the folder, holds what the page loads.

Usage: scripts/bundle_page.py <esbuild> <terser> <page sources> <served folder> <stamp>
"""

import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

ENTRY = "main.js"
# Not page modules: the service worker's template and the game's glue's pre-js.
NOT_MODULES = ("sw.js", "web_main.js")
# REUSE-IgnoreStart
BANNER = "// SPDX-FileCopyrightText: 2026-2027 The 살림셈표 authors\n// SPDX-License-Identifier: GPL-3.0-or-later"
# REUSE-IgnoreEnd
# A chunk's name: its module's (or "chunk" for shared code) and a hash of its content.
CHUNK = re.compile(r"^[a-z_]+-[A-Z0-9]{8}\.js$")


def bundle(esbuild, sources, work):
    subprocess.run(
        [esbuild, os.path.join(sources, ENTRY), "--bundle", "--format=esm", "--splitting",
         "--outdir=" + work, "--entry-names=[name]", "--chunk-names=[name]-[hash]",
         "--charset=utf8", "--log-level=warning", "--banner:js=" + BANNER],
        check=True)
    return sorted(name for name in os.listdir(work) if name.endswith(".js"))


def fold_start(work, outputs):
    """Puts the start's chunk in the entry's place. Every module reached only through import()
    that imports parts of the start names main.js as well, so that esbuild keeps the start's
    code in one chunk (not split by which later screens use each part, a request each,
    compressed apart) and leaves main.js an import of it alone: a round trip that the page need
    not wait for. The chunk's code becomes main.js, and the chunks that imported it import
    main.js, the module the page has already run."""
    entry = os.path.join(work, ENTRY)
    with open(entry, encoding="utf-8") as file:
        text = file.read()
    code = "\n".join(line for line in text.splitlines() if line and not line.startswith("//"))
    named = re.fullmatch(r'import\s*"\./([^"]+)";?', code.strip())
    if not named or not CHUNK.match(named.group(1)):
        sys.exit("bundle_page.py: the start is not one chunk (main.js: %s): a module reached "
                 "through import() that imports parts of the start must import \"./main.js\", "
                 "and a module of the start must not be reached through import() as well "
                 "(CONTRIBUTING.md)" % code[:200])
    start = named.group(1)
    os.replace(os.path.join(work, start), entry)
    for name in outputs:
        path = os.path.join(work, name)
        if name == start or not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8") as file:
            text = file.read()
        with open(path, "w", encoding="utf-8") as file:
            file.write(text.replace('"./%s"' % start, '"./%s"' % ENTRY))
    return [name for name in outputs if name != start]


def minify(terser, source, target):
    env = dict(os.environ, NODE_PATH="/usr/share/nodejs")
    subprocess.run([terser, "--module", "--compress", "--mangle", "--comments", "/SPDX-/",
                    source, "-o", target], check=True, env=env)


def remove_stale(sources, folder, outputs):
    """Removes the unbundled modules and the chunks of earlier bundles from the folder."""
    modules = {name for name in os.listdir(sources) if name.endswith(".js") and name not in NOT_MODULES}
    for name in os.listdir(folder):
        if name in outputs:
            continue
        if name in modules or CHUNK.match(name):
            for stale in (name, name + ".br", name + ".gz"):
                path = os.path.join(folder, stale)
                if os.path.isfile(path):
                    os.remove(path)


def main():
    if len(sys.argv) != 6:
        sys.exit("usage: bundle_page.py <esbuild> <terser> <page sources> <served folder> <stamp>")
    esbuild, terser, sources, folder, stamp = sys.argv[1:]
    os.makedirs(folder, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        outputs = fold_start(work, bundle(esbuild, sources, work))
        with concurrent.futures.ThreadPoolExecutor(max_workers=6) as pool:
            jobs = [pool.submit(minify, terser, os.path.join(work, name), os.path.join(folder, name))
                    for name in outputs]
            for job in jobs:
                job.result()
    remove_stale(sources, folder, set(outputs))
    with open(stamp, "w", encoding="utf-8") as file:
        file.write("\n".join(outputs) + "\n")


if __name__ == "__main__":
    main()
