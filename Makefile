# The two commands of the README, and the benchmarks. Each first installs what is missing,
# then configures and builds into build/.
BUILD_DIR := build
JOBS := $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local

.PHONY: run test bench build deps install package package-windows

deps:
	@scripts/install-deps

$(BUILD_DIR)/build.ninja: | deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Only what the demo runs: the program and the sample-log writer, not the tests and benchmarks.
run: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS) --target lapwarden lapwarden-samplelog
	scripts/run-demo $(BUILD_DIR)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure --timeout 600 -j $(JOBS)

bench: build
	cmake --build $(BUILD_DIR) --target lapwarden-bench lapwarden-bench-readers
	$(BUILD_DIR)/tools/bench/lapwarden-bench-readers
	$(BUILD_DIR)/tools/bench/lapwarden-bench
	scripts/with-xvfb "-screen 0 2560x1024x24" dbus-run-session -- $(BUILD_DIR)/tools/bench/lapwarden-bench accessibility

# The program, its menu entry, icon and AppStream data below PREFIX.
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# build/lapwarden_<version>_amd64.deb
package: build
	cmake --build $(BUILD_DIR) --target package

# build/lapwarden-<version>-windows-x64.zip: the program for Windows with the DLLs it needs
package-windows: build
	cmake --build $(BUILD_DIR) --target package-windows
