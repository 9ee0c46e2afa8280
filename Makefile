# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Entry points for a fresh Debian 12 machine: `make run`, `make test`, `make web-serve` and
# `make package`. Each installs what is missing (Debian packages), configures and builds.

.PHONY: run build build-game test test-native tidy test-package test-web lint-web test-sanitize web web-serve serve-web \
	package deps-run deps-test deps-web deps-package format clean

# Builds only the game (and the font it ships beside itself) in build/release, without the tests
# and benchmarks, which `make build` adds to the same folder.
run: deps-run build-game
	./build/release/bin/salimsem

build-game:
	cmake --preset game
	cmake --build --preset game

# The game, its tools, tests and benchmarks, in build/release.
build:
	cmake --preset release
	cmake --build --preset release

deps-run:
	scripts/install_deps.sh run

deps-test:
	scripts/install_deps.sh test

deps-web:
	scripts/install_deps.sh web

deps-package:
	scripts/install_deps.sh package

# Every test: the page's code type-checked and linted, the unit and headless game tests, built
# with warnings as errors, and clang-tidy over them; the Debian package installed, played and
# removed again, then the browser version in headless Chromium, with a play-through in Firefox
# ESR and WebKitGTK as well.
test: deps-test lint-web test-native test-package test-web

# The page's code read before it runs: TypeScript's checker over its JavaScript (tsconfig.json)
# and ESLint's recommended rules (eslint.config.mjs), both from the tests' npm packages.
lint-web: deps-web
	cd tests/web && npm ci --no-audit --no-fund
	tests/web/node_modules/.bin/tsc -p tsconfig.json
	tests/web/node_modules/.bin/eslint

# The native tests, then clang-tidy over the same build's C++ files (.clang-tidy says which
# checks; any finding fails).
test-native:
	cmake --preset ci
	cmake --build --preset ci
	ctest --preset ci
	scripts/clang_tidy.sh build/ci

# clang-tidy alone, over the ci preset's build (configured and built first).
tidy:
	cmake --preset ci
	cmake --build --preset ci
	scripts/clang_tidy.sh build/ci

# The Debian package: built, checked with lintian, installed with apt-get, started from its menu
# entry under Xvfb and removed again (as root, or with sudo).
test-package: deps-test package
	tests/package/package_test.sh build/package

# The Debian package build/package/salimsem_<version>_<arch>.deb of the installed game.
package: deps-package
	cmake --preset package
	cmake --build --preset package
	cpack --preset package

# The browser version end to end: the WebAssembly build served to Debian's chromium, driven by
# tests/web with playwright-core from npm, and a play-through in Firefox ESR and WebKitGTK
# (installed by deps-web, so they must be there: SALIM_REQUIRE_ENGINES). The first run builds the
# WebAssembly libraries (several minutes); later runs take them from ~/.cache/salimsem/wasm-deps.
test-web: deps-web web
	cd tests/web && npm ci --no-audit --no-fund && SALIM_REQUIRE_ENGINES=1 node --test

# The browser version: build/wasm/web holds the page, salimsem.js, salimsem.wasm, the font,
# the service worker and a Brotli and a gzip copy of each file that compresses.
web: deps-web
	scripts/build_web.sh

# Builds the browser version and serves it on http://127.0.0.1:8080 until stopped with Ctrl+C,
# as a production host should: compressed, with the right content types and caching headers.
web-serve: web
	@echo "Open http://127.0.0.1:8080/ in a browser."
	python3 scripts/serve_web.py --port 8080 --bind 127.0.0.1 build/wasm/web

serve-web: web-serve

# The Windows build, cross-built with MinGW-w64: build/windows/bin/salimsem.exe and
# salimsem-report.exe, linked statically. The first run builds the Windows libraries (about
# fourteen minutes); later runs take them from ~/.cache/salimsem/windows-deps.
.PHONY: windows test-windows windows-package deps-windows
windows: deps-windows
	scripts/build_windows.sh

# Its unit tests under Wine, and the real game under Wine and Xvfb.
test-windows: deps-windows
	scripts/build_windows.sh test

# The installer and the portable zip in build/windows, the installer tried under Wine.
windows-package: deps-windows
	scripts/build_windows.sh package

deps-windows:
	scripts/install_deps.sh windows

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps-test
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
