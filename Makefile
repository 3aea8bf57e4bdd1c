# Zelkor: `make run` and `make test` do what ./run and ./test do (they install what is missing).
JOBS ?= $(shell nproc)
ARGS ?=
FUZZ_SECONDS ?= 60

.PHONY: deps run test test-debug test-asan build-release bench fuzz clean web serve-web web-budgets

deps:
	@tools/install-deps.sh

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# Starts the program: the desktop window, else the terminal front-end (ARGS passes options).
# ./run builds the zelkor target alone.
run:
	./run $(ARGS)

# The browser tests (tests/web) load build/web: test-debug builds it first.
test-debug: deps web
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

# The page: build/web/, a static folder (index.html, the program in WebAssembly, manifest,
# service worker, icons). Resources, glyphs and icons come from the release build (only what the
# page takes from it is built there).
WEB_JOBS ?= 4
web: deps
	cmake --preset release
	cmake --build --preset release --target zk_web_host -j $(JOBS)
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build/web-wasm -G Ninja \
	    -DCMAKE_BUILD_TYPE=Release -DZK_HOST_BUILD=$(CURDIR)/build/release \
	    -DZK_WEB_OUT=$(CURDIR)/build/web
	NODE_PATH=/usr/share/nodejs cmake --build build/web-wasm -j $(WEB_JOBS)

# Serves build/web on http://127.0.0.1:8000/ for a try (Ctrl+C stops it).
serve-web: web
	python3 -m http.server 8000 --bind 127.0.0.1 --directory build/web

# The page's budgets measured in headless Chromium (README.md, In a browser), with Lighthouse's
# mobile profile: Lighthouse is installed from npm into build/lighthouse the first time (only
# here: the tests do not need it).
LIGHTHOUSE = build/lighthouse/node_modules/.bin/lighthouse
web-budgets: web
	test -x $(LIGHTHOUSE) || npm install --prefix build/lighthouse -E lighthouse@12.2.3
	LIGHTHOUSE=$(LIGHTHOUSE) /usr/bin/python3 tools/web_budgets.py build/web 20

clean:
	rm -rf build

# The Debian package build/package/zelkor_<version>_<arch>.deb (packaging/Package.cmake).
.PHONY: package
package: deps
	cmake --preset package
	cmake --build --preset package -j $(JOBS) --target zk_install_files
	cd build/package && cpack -G DEB

# The format and static-analysis gates that CI runs (tools/check-style.sh), over the debug build.
.PHONY: check-style
check-style: deps
	cmake --preset debug
	tools/check-style.sh build/debug
