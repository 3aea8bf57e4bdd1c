# Zelkor: the two everyday commands are `make run` and `make test`; both install what is missing.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps run test test-debug test-asan build-release bench clean

deps:
	@scripts/install-deps.sh

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# Starts the program. Without ARGS it runs a short demonstration script headless.
run: build-release
	./build/release/zelkor $(if $(ARGS),$(ARGS),--script examples/tour.script)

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

bench: build-release
	./build/release/bench/frame_bench

clean:
	rm -rf build
