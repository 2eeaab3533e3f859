# Two entry points for a fresh machine: `make run` and `make test`.
JOBS ?= $(shell nproc)
RELEASE := build/release
DEBUG := build/debug
SANITIZE := build/sanitize
EXAMPLE ?= examples/cantilever/cantilever.dat

.PHONY: run test build bench clean golden-refresh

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

clean:
	rm -rf build

# Rewrites the expected files of every example from the current engine.
# Only after checking the new numbers by an independent route.
golden-refresh: build
	cmake -S . -B $(DEBUG) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVEL_WERROR=ON
	cmake --build $(DEBUG) -j $(JOBS) --target golden_compare korvel_cli
	for d in examples/*/; do n=$$(basename $$d); [ -f $$d/$$n.dat ] && \
	  $(DEBUG)/tests/golden_compare --refresh $(DEBUG)/korvel $$d/$$n.dat $$d/expected build/golden-out/$$n; done
