# Two entry points for a fresh Debian 12 machine: `make run` and `make test`.
# Both install what is missing (Debian packages), configure with the CMake presets and build.

.PHONY: run build test test-native test-sanitize deps-run deps-test format clean

run: deps-run build
	./build/release/bin/salimsem

build:
	cmake --preset release
	cmake --build --preset release

deps-run:
	scripts/install_deps.sh run

deps-test:
	scripts/install_deps.sh test

# Every test: the unit and headless game tests, built with warnings as errors.
test: deps-test test-native

test-native:
	cmake --preset ci
	cmake --build --preset ci
	ctest --preset ci

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps-test
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
