# Two entry points for a fresh machine: `make run` and `make test`.
JOBS ?= $(shell nproc)
RELEASE := build/release
DEBUG := build/debug
SANITIZE := build/sanitize
FUZZ := build/fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= $(JOBS)
FUZZ_TIMEOUT ?= 10
EXAMPLE ?= examples/cantilever/cantilever.toml

TSAN := build/tsan

.PHONY: run test tsan build bench fuzz fuzz-tools clean golden-refresh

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

# The calls that may run at the same time, under ThreadSanitizer: the
# in-memory interface on eight threads and the batch on its pool of threads.
tsan:
	cmake -S . -B $(TSAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVEL_WERROR=ON -DKORVEL_TSAN=ON
	cmake --build $(TSAN) -j $(JOBS) --target korvel_unit_tests korvel_cli korvel
	ctest --test-dir $(TSAN) --output-on-failure -j $(JOBS) -R 'CInterface|Batch|CommandLine'

bench:
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_TESTS=OFF -DKORVEL_BENCH=ON
	cmake --build build/bench -j $(JOBS)

# The fuzz build (clang's libFuzzer with AddressSanitizer and UBSan; needs
# clang and libclang-rt-dev) and the options both fuzz targets run with:
# FUZZ_SECONDS on FUZZ_JOBS processes, crashes, leaks, hangs (FUZZ_TIMEOUT
# seconds) and runs out of memory kept as findings.
FUZZ_CONFIGURE = cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_TESTS=OFF -DKORVEL_FUZZ=ON
FUZZ_OPTIONS = -fork=$(FUZZ_JOBS) -max_total_time=$(FUZZ_SECONDS) -timeout=$(FUZZ_TIMEOUT) \
  -rss_limit_mb=2048 -ignore_timeouts=1 -ignore_ooms=1 -ignore_crashes=1

# Fuzzes the whole engine. The corpus grows in $(FUZZ)/corpus; findings go
# to $(FUZZ)/findings.
fuzz:
	$(FUZZ_CONFIGURE)
	cmake --build $(FUZZ) -j $(JOBS) --target korvel_fuzz
	mkdir -p $(FUZZ)/corpus $(FUZZ)/findings
	$(FUZZ)/fuzz/korvel_fuzz $(FUZZ_OPTIONS) -max_len=16384 -dict=fuzz/korvel.dict \
	  -artifact_prefix=$(CURDIR)/$(FUZZ)/findings/ $(FUZZ)/corpus fuzz/seeds

# Fuzzes the tools that stand on a run's files (the plot data and report
# readers, the CSV tables, the results page, the summary rows), from the
# files of every example and engine seed and the tools' findings. The corpus
# grows in $(FUZZ)/tools_corpus; findings go to $(FUZZ)/tools_findings.
fuzz-tools:
	$(FUZZ_CONFIGURE)
	cmake --build $(FUZZ) -j $(JOBS) --target korvel_tools_fuzz
	mkdir -p $(FUZZ)/tools_corpus $(FUZZ)/tools_findings
	$(FUZZ)/fuzz/korvel_tools_fuzz $(FUZZ_OPTIONS) -max_len=262144 -dict=fuzz/tools.dict \
	  -artifact_prefix=$(CURDIR)/$(FUZZ)/tools_findings/ \
	  $(FUZZ)/tools_corpus fuzz/tools_seeds tests/fuzz_findings/tools

clean:
	rm -rf build

# Rewrites the expected files of every example from the current engine.
# Only after checking the new numbers by an independent route.
golden-refresh: build
	cmake -S . -B $(DEBUG) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVEL_WERROR=ON
	cmake --build $(DEBUG) -j $(JOBS) --target golden_compare korvel_cli
	for d in examples/*/; do n=$$(basename $$d); [ -f $$d/$$n.dat ] && \
	  $(DEBUG)/tests/golden_compare --refresh $(DEBUG)/korvel $$d/$$n.dat $$d/expected build/golden-out/$$n; done
