# Zelkor: `make run` and `make test` do what ./run and ./test do (they install what is missing).
JOBS ?= $(shell nproc)
ARGS ?=
FUZZ_SECONDS ?= 60

.PHONY: deps run test test-debug test-asan build-release bench fuzz clean

deps:
	@scripts/install-deps.sh

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# Starts the program: the desktop window, else the terminal front-end (ARGS passes options).
# ./run builds the zelkor target alone.
run:
	./run $(ARGS)

test-debug: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

# Every test, in the debug build and again under AddressSanitizer and UBSan.
test: test-debug test-asan

# Speed and memory figures from a release build in build/bench-release (README.md, Performance).
bench: deps
	tools/run-benchmarks.sh

# The fuzzers, built with clang under ASan and UBSan in build/fuzz: their oracle's test and every
# seed once, then each fuzzer for FUZZ_SECONDS.
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	ctest --preset fuzz
	tests/fuzz/run-fuzzers.sh $(FUZZ_SECONDS) build/fuzz

# The README's pictures (docs/*.png): screenshots taken by the script driver.
.PHONY: pictures
pictures: build-release
	cd docs && ../build/release/zelkor --script pictures.script

clean:
	rm -rf build

# The Debian package build/package/zelkor_<version>_<arch>.deb (cmake/Package.cmake).
.PHONY: package
package: deps
	cmake --preset package
	cmake --build --preset package -j $(JOBS) --target zk_install_files
	cd build/package && cpack -G DEB
