#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the browser version and prints, for phones held upright and sideways, tablets, a laptop
# and a desktop monitor at each text size, what lies outside the viewport, whether the page
# scrolls sideways, and the smallest text and target of the play screen (in CSS pixels), as the
# Markdown table that the README shows. Usage: scripts/measure_layouts.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install_deps.sh web
scripts/build_web.sh >&2
(cd tests/web && npm ci --no-audit --no-fund >&2)
node tests/web/measure_layouts.js
