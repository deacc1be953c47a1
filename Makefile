# The two commands: `make run` plays, `make test` runs every test. Both install what is
# missing, configure and build first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
SECONDS    ?= 60
FUZZ_SECONDS ?= $(SECONDS)
KILLS      ?= 250
JOBS       ?= $(shell nproc)
ARGS       ?=
PREFIX     ?= /usr/local
# WERROR=ON makes warnings errors (CI); only with the compiler the tree is kept clean with.
WERROR     ?= OFF

.PHONY: deps configure build run test test-main test-whole test-asan test-tsan bench calibrate fuzz kill-test kill-claim bot-report format format-check clean install uninstall package package-check graph

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIPTYCH_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/src/triptych play $(ARGS)

test-main: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure
	@$(MAKE) --no-print-directory test-whole

# CTest runs each test in a process of its own, which hides state that one test leaves
# behind for the next: every test program also runs whole, in a shuffled order (the seed
# is printed, --gtest_random_seed=N repeats it).
test-whole:
	@cd $(BUILD)/tests && for t in ./test_*; do \
	  case $$t in *.cmake) continue;; esac; \
	  seed=$$(( $$(date +%s) % 99999 + 1 )); \
	  $$t --gtest_shuffle --gtest_random_seed=$$seed --gtest_brief=1 >/tmp/triptych-whole-$$$$.log 2>&1 \
	    || { cat /tmp/triptych-whole-$$$$.log; echo "$$t failed run whole, shuffled with seed $$seed"; rm -f /tmp/triptych-whole-$$$$.log; exit 1; }; \
	  rm -f /tmp/triptych-whole-$$$$.log; \
	done; echo "every test program passed run whole and shuffled"

# The same tests once more under AddressSanitizer and UndefinedBehaviorSanitizer. This
# build reuses the content baked by the main build.
test-asan: build
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRIPTYCH_SANITIZE=ON -DTRIPTYCH_WERROR=$(WERROR) \
	  -DTRIPTYCH_BENCH=OFF -DTRIPTYCH_BAKE=OFF -DTRIPTYCH_ASSETS_OUT=$(abspath $(BUILD))/assets >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) -j $(JOBS) --output-on-failure -LE no-sanitize

# The threaded code (the web client's worker, the analytics sender, the level tools' and
# the calibration's worker threads) under ThreadSanitizer: the programs that test it.
# Built at -O1 with line tables only (-g1): reports keep their file and line, and the
# build takes about half the time of -O2 -g, which counts on a two-core CI machine.
TSAN_TESTS := test_levels test_platform_io test_services
test-tsan: build
	@cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DTRIPTYCH_TSAN=ON -DTRIPTYCH_WERROR=$(WERROR) \
	  -DTRIPTYCH_BENCH=OFF -DTRIPTYCH_BAKE=OFF -DTRIPTYCH_ASSETS_OUT=$(abspath $(BUILD))/assets >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target $(TSAN_TESTS)
	@cd $(TSAN_BUILD)/tests && for t in $(TSAN_TESTS); do \
	  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ./$$t --gtest_brief=1 || exit 1; done

test: format-check test-main test-asan test-tsan

# Every C++ file of the repository against .clang-format: lists the files that differ and
# fails if there are any. `make format` rewrites them in place.
FORMAT_FILES = git ls-files -z '*.cpp' '*.h'
format-check: deps
	@bad=$$($(FORMAT_FILES) | xargs -0 -n 16 -P $(JOBS) sh -c \
	  'for f; do clang-format --dry-run --Werror "$$f" >/dev/null 2>&1 || echo "$$f"; done' sh | sort); \
	if [ -n "$$bad" ]; then echo "$$bad"; echo "$$(echo "$$bad" | wc -l) files differ from .clang-format (make format rewrites them)"; exit 1; fi; \
	echo "every file follows .clang-format"

format: deps
	@$(FORMAT_FILES) | xargs -0 -n 16 -P $(JOBS) clang-format -i

# Every fuzzer of scripts/fuzz-*.sh for FUZZ_SECONDS (or SECONDS) seconds each (clang,
# libFuzzer): scripts/fuzz-loaders.sh runs every loader of outside data.
fuzz:
	@for f in scripts/fuzz-*.sh; do echo "== $$f ($(FUZZ_SECONDS) s)"; bash $$f $(FUZZ_SECONDS) || exit 1; done

# The binary, its content, the menu entry, icons, AppStream metadata and the manual page
# under PREFIX (DESTDIR=... stages them elsewhere, as distributions do).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX) --strip
	@cp $(BUILD)/install_manifest.txt $(BUILD)/installed_files.txt

# Removes what the last `make install` put in place (never the player's data folder).
uninstall:
	@test -f $(BUILD)/installed_files.txt || { echo "nothing installed from $(BUILD)"; exit 1; }
	xargs -d '\n' rm -f -- < $(BUILD)/installed_files.txt
	@xargs -d '\n' -n1 dirname < $(BUILD)/installed_files.txt | sort -ru | \
	  xargs -d '\n' rmdir -p --ignore-fail-on-non-empty -- 2>/dev/null || true

# The Debian package: $(BUILD)/package/triptych_<version>_<arch>.deb.
package: build
	cd $(BUILD) && cpack -B $(abspath $(BUILD))/package

# Installs that package with apt, plays it, removes it and checks nothing but the player's
# data is left (changes the system, needs root: not part of `make test`).
package-check: package
	bash scripts/check-package.sh $(BUILD)

# Calibrates every level afresh with the thinking player (minutes on all cores) and renews
# the calibration record the build rebuilds the levels from.
calibrate: build
	./$(BUILD)/src/triptych levels generate --plan assets/levels/plan.json --out $(BUILD)/assets \
	  --threads $(JOBS) --write-choices assets/levels/choices.json --report $(BUILD)/level_rates.json

# The auto-player through the whole main scene over LEVELS (default 1-100), ATTEMPTS a level
# (default 10), and its HTML report with phone and desk screenshots in $(BUILD)/bot/.
bot-report: build
	@bash scripts/bot-report.sh $(BUILD) $(or $(LEVELS),1-100) $(or $(ATTEMPTS),10) $(BOT_ARGS)

# Kills the game a few hundred times between a win and its claim (a few minutes; not part
# of make test): no reward may be lost or paid twice. KILLS=200 by default.
kill-claim: build
	@bash scripts/kill-claim.sh $(or $(KILLS),200) $(BUILD)

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b; done

# The settings store killed KILLS times while it writes multi-key updates (about a minute).
kill-test: build
	@bash scripts/kill-test.sh $(KILLS)

# The libraries and what each links, as cmake --graphviz sees them: docs/architecture.dot,
# and docs/architecture.svg when Graphviz's dot is installed.
graph: configure
	@cp scripts/graphviz-options.cmake $(BUILD)/CMakeGraphVizOptions.cmake
	@cd $(BUILD) && cmake --graphviz=graph/triptych.dot . >/dev/null
	@cp $(BUILD)/graph/triptych.dot docs/architecture.dot
	@if command -v dot >/dev/null; then dot -Tsvg docs/architecture.dot -o docs/architecture.svg; \
	  else echo "dot not found (apt-get install graphviz): docs/architecture.svg not redrawn"; fi

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD)
