# Two entry points for a fresh machine: `make run` and `make test`.
JOBS ?= $(shell nproc)
RELEASE := build/release
DEBUG := build/debug
SANITIZE := build/sanitize
FUZZ := build/fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= $(JOBS)
FUZZ_TIMEOUT ?= 10
EXAMPLE ?= examples/cantilever/cantilever.dat

.PHONY: run test build bench fuzz clean golden-refresh

build:
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_TESTS=OFF
	cmake --build $(RELEASE) -j $(JOBS)

run: build
	mkdir -p build/example-output
	$(RELEASE)/korvel $(EXAMPLE) -o build/example-output

test:
	cmake -S . -B $(DEBUG) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVEL_WERROR=ON
	cmake --build $(DEBUG) -j $(JOBS)
	ctest --test-dir $(DEBUG) --output-on-failure -j $(JOBS)
	cmake -S . -B $(SANITIZE) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVEL_WERROR=ON -DKORVEL_SANITIZE=ON
	cmake --build $(SANITIZE) -j $(JOBS)
	ctest --test-dir $(SANITIZE) --output-on-failure -j $(JOBS)

bench:
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_TESTS=OFF -DKORVEL_BENCH=ON
	cmake --build build/bench -j $(JOBS)

# Fuzzes the whole engine for FUZZ_SECONDS on FUZZ_JOBS processes (clang's
# libFuzzer with AddressSanitizer and UBSan; needs clang and libclang-rt-dev).
# The corpus grows in $(FUZZ)/corpus; crashes, leaks, hangs (FUZZ_TIMEOUT
# seconds) and runs out of memory go to $(FUZZ)/findings.
fuzz:
	cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DKORVEL_TESTS=OFF -DKORVEL_FUZZ=ON
	cmake --build $(FUZZ) -j $(JOBS) --target korvel_fuzz
	mkdir -p $(FUZZ)/corpus $(FUZZ)/findings
	$(FUZZ)/fuzz/korvel_fuzz -fork=$(FUZZ_JOBS) -max_total_time=$(FUZZ_SECONDS) \
	  -timeout=$(FUZZ_TIMEOUT) -rss_limit_mb=2048 -max_len=16384 \
	  -ignore_timeouts=1 -ignore_ooms=1 -ignore_crashes=1 \
	  -dict=fuzz/korvel.dict -artifact_prefix=$(CURDIR)/$(FUZZ)/findings/ \
	  $(FUZZ)/corpus fuzz/seeds

clean:
	rm -rf build

# Rewrites the expected files of every example from the current engine.
# Only after checking the new numbers by an independent route.
golden-refresh: build
	cmake -S . -B $(DEBUG) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVEL_WERROR=ON
	cmake --build $(DEBUG) -j $(JOBS) --target golden_compare korvel_cli
	for d in examples/*/; do n=$$(basename $$d); [ -f $$d/$$n.dat ] && \
	  $(DEBUG)/tests/golden_compare --refresh $(DEBUG)/korvel $$d/$$n.dat $$d/expected build/golden-out/$$n; done
