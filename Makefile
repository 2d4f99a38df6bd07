# Thin front door: each target installs what is missing first.
BUILD := build/default
JOBS := $(shell nproc)
SECONDS ?= 15

.PHONY: deps build run test test-ci test-asan bench clean

deps:
	bash scripts/install-deps.sh

build: deps
	cmake --preset default
	cmake --build $(BUILD) -j $(JOBS)

# In a window where there is a display, else headless for $(SECONDS) s of game time with a screenshot.
run: build
	@mkdir -p shots
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		$(BUILD)/app/veltra; \
	else \
		$(BUILD)/app/veltra --headless --seconds $(SECONDS) --screenshot shots/run.png; \
	fi

# Without a display the window tests run under a virtual X server.
test: build
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ] && command -v xvfb-run >/dev/null; then \
		cd $(BUILD) && xvfb-run -a ctest --output-on-failure -j $(JOBS) --timeout 600; \
	else \
		cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600; \
	fi

# What CI runs: the default build with warnings as errors, and its tests.
test-ci: deps
	cmake --preset ci
	cmake --build --preset ci -j $(JOBS)
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ] && command -v xvfb-run >/dev/null; then \
		xvfb-run -a ctest --preset ci -j $(JOBS); \
	else \
		ctest --preset ci -j $(JOBS); \
	fi

# The same tests built with the address and undefined-behaviour sanitizers, leak detection on.
test-asan: deps
	cmake --preset asan
	cmake --build build/asan -j $(JOBS)
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ] && command -v xvfb-run >/dev/null; then \
		cd build/asan && xvfb-run -a ctest --output-on-failure -j $(JOBS) --timeout 900; \
	else \
		cd build/asan && ctest --output-on-failure -j $(JOBS) --timeout 900; \
	fi

bench: build
	@for b in $(BUILD)/bench/*; do [ -x "$$b" ] && [ -f "$$b" ] && "$$b"; done

clean:
	rm -rf build
