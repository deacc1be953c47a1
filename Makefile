# The two commands: `make run` plays, `make test` runs every test. Both install what is
# missing, configure and build first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
ARGS       ?=

.PHONY: deps configure build run test test-main test-asan bench fuzz clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/src/triptych play $(ARGS)

test-main: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

# The same tests once more under AddressSanitizer and UndefinedBehaviorSanitizer. This
# build reuses the content baked by the main build.
test-asan: build
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRIPTYCH_SANITIZE=ON \
	  -DTRIPTYCH_BENCH=OFF -DTRIPTYCH_BAKE=OFF -DTRIPTYCH_ASSETS_OUT=$(abspath $(BUILD))/assets >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) -j $(JOBS) --output-on-failure -LE no-sanitize

test: test-main test-asan

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
