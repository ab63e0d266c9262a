# The two everyday commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
BIN := $(BUILD_DIR)/bin
JOBS ?= $(shell nproc)
# A Debug build of the suite, so that Qt's assertions run (the field-name checks of Record and
# Table among them): `make test-debug`. `build/` keeps the optimised build.
TEST_DIR ?= build-test
# The sanitizer build: clang with AddressSanitizer and UndefinedBehaviorSanitizer, holding the
# whole suite and the fuzz targets and no benchmarks.
SANITIZE_DIR ?= build-sanitize
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := transferimport settingsfile

# `make test` runs these steps in this order and stops at the first that fails; each step is a
# target of its own and can be run alone. The sanitizer build is a Debug build, so the suite runs
# there with Qt's assertions as well; `test-debug` stays a step of its own.
TEST_STEPS := test-suite test-sanitize test-fuzz

.PHONY: all deps configure build run test test-suite test-debug configure-test test-sanitize test-fuzz \
	configure-sanitize \
	bench format translations help-screenshots clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR)

# A first start gets a database from the template with the sample department in it.
run: build
	@if [ -z "$$(find $(BIN)/DATA -maxdepth 1 -iname Rotas.db 2>/dev/null)" ]; then \
		$(BIN)/velstrom-cli create $(BIN)/DATA && $(BIN)/velstrom-cli demo --database $(BIN)/DATA; \
	fi
	$(BIN)/velstrom

test: deps
	@for step in $(TEST_STEPS); do \
		echo "== make $$step"; \
		$(MAKE) --no-print-directory $$step || exit 1; \
	done

configure-test: deps
	@cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELSTROM_BENCH=OFF >/dev/null

test-suite: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest -j$(JOBS) --output-on-failure

test-debug: configure-test
	@cmake --build $(TEST_DIR)
	@cd $(TEST_DIR) && QT_QPA_PLATFORM=offscreen ctest -j$(JOBS) --output-on-failure

configure-sanitize: deps
	@CC=clang CXX=clang++ cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
		-DVELSTROM_ASAN=ON -DVELSTROM_FUZZ=ON -DVELSTROM_BENCH=OFF >/dev/null

# Qt's own libraries are not instrumented, so leaks are left to the suite's own checks; every
# other finding stops the test that met it. The suites' second runs on the PostgreSQL server
# (NAME_postgresql) run the same rules as their SQLite runs; here the server engine is exercised
# by tst_serverstorage alone, which keeps this step, and CI, within the hour.
test-sanitize: configure-sanitize
	@cmake --build $(SANITIZE_DIR)
	@cd $(SANITIZE_DIR) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
		UBSAN_OPTIONS=print_stacktrace=1 ctest -j$(JOBS) --output-on-failure -E '_postgresql$$'

# Each fuzz target runs for FUZZ_SECONDS on a copy of its corpus (new inputs stay in the build
# folder), the targets side by side, one to a core; a crash or a broken invariant leaves its input
# in $(SANITIZE_DIR)/fuzz-findings.
FUZZ_RUNS := $(addprefix fuzz-,$(FUZZ_TARGETS))
.PHONY: $(FUZZ_RUNS)

test-fuzz: configure-sanitize
	@cmake --build $(SANITIZE_DIR) --target fuzz
	@mkdir -p $(SANITIZE_DIR)/fuzz-findings
	@$(MAKE) --no-print-directory -j$(JOBS) $(FUZZ_RUNS)

$(FUZZ_RUNS): fuzz-%:
	@corpus=$(SANITIZE_DIR)/fuzz-corpus/$*; \
	mkdir -p $$corpus && cp fuzz/corpus/$*/* $$corpus/; \
	echo "fuzz_$*: $(FUZZ_SECONDS) s"; \
	ASAN_OPTIONS=detect_leaks=0 $(SANITIZE_DIR)/bin/fuzz_$* -max_total_time=$(FUZZ_SECONDS) \
		-dict=fuzz/$*.dict -artifact_prefix=$(SANITIZE_DIR)/fuzz-findings/$*- \
		-print_final_stats=1 $$corpus 2>$(SANITIZE_DIR)/fuzz-$*.log \
		|| { tail -n 60 $(SANITIZE_DIR)/fuzz-$*.log; exit 1; }; \
	grep -E '^stat::number_of_executed_units|^Done' $(SANITIZE_DIR)/fuzz-$*.log | sed 's/^/fuzz_$*: /'

bench: build
	@for b in $(BIN)/bench_*; do $$b; done

# The translation template: every text the program shows through tr(), for translators to start
# from. Run it after adding or changing such texts.
translations:
	@scripts/install-deps.sh --translations
	@/usr/lib/qt6/bin/lupdate -silent -no-obsolete -locations none src -ts translations/velstrom.ts

# The pictures of the help's first-week guide, taken from the program itself on the offscreen
# platform by its window test and written into src/gui/help/images/; the program is then built
# again so that its help shows them. Run it after a change the pictures should show.
help-screenshots: configure
	@cmake --build $(BUILD_DIR) --target tst_helpguide
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen \
		VELSTROM_HELP_SCREENSHOTS=$(CURDIR)/src/gui/help/images \
		bin/tst_helpguide picturesOfTheFirstWeekComeFromTheProgram
	@cmake --build $(BUILD_DIR) --target velstrom tst_helpguide

format: configure
	@cmake --build $(BUILD_DIR) --target format

clean:
	rm -rf $(BUILD_DIR) $(TEST_DIR) $(SANITIZE_DIR)
