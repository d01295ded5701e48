# The two commands of the README, and the benchmarks. Each first installs what is missing,
# then configures and builds into build/.
BUILD_DIR := build
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test bench build deps

deps:
	@scripts/install-deps

$(BUILD_DIR)/build.ninja: | deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	scripts/run-demo $(BUILD_DIR)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure --timeout 600 -j $(JOBS)

bench: build
	cmake --build $(BUILD_DIR) --target lapwarden-bench lapwarden-bench-readers
	$(BUILD_DIR)/tools/bench/lapwarden-bench-readers
	$(BUILD_DIR)/tools/bench/lapwarden-bench
