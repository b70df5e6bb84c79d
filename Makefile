# The project's entry points; see README.md.

# Another compiler (make test CXX=clang++) builds in a directory of its own, as
# CMake keeps the compiler that first configured a directory.
ifeq ($(origin CXX),command line)
BUILD ?= build-$(subst +,x,$(notdir $(CXX)))
CMAKE_FLAGS += -DCMAKE_CXX_COMPILER=$(CXX)
endif
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
# Operand pairs per operation for make diff-extended.
PAIRS ?= 50000000
PREFIX ?= /usr/local
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 300

# What records a time (the compiled-in resources, the package) records the
# last commit's, so that two builds of one commit give the same bytes.
ifeq ($(origin SOURCE_DATE_EPOCH),undefined)
SOURCE_DATE_EPOCH := $(shell git log -1 --format=%ct 2>/dev/null)
endif
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif

.PHONY: all deps configure build run test test-soft test-windows dist-windows bench diff-extended format clean \
	install uninstall package check-reproducible hardening-deps sanitize fuzz lint golden

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/levora-tax

test: build
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Rewrites every tests/golden/**/*.case with what levora-tax-cli prints now,
# then shows the change, to be reviewed as code before it is committed.
golden: configure
	@cmake --build $(BUILD) -j $(JOBS) --target test_golden
	LEVORA_GOLDEN_UPDATE=1 $(BUILD)/bin/test_golden --gtest_brief=1
	@git --no-pager diff --stat -- tests/golden
	@git --no-pager diff -- tests/golden

# Everything on the software extended format, in its own build directory.
test-soft:
	@$(MAKE) --no-print-directory test BUILD=$(BUILD)-soft CMAKE_FLAGS="$(CMAKE_FLAGS) -DLEVORA_SOFT_EXTENDED=ON"

test-windows:
	scripts/test-windows $(BUILD)-windows

# The Windows release of levora-tax-cli: $(BUILD)-windows/levora-tax-cli-3.01-win64.zip,
# checked as make test-windows checks it.
dist-windows:
	scripts/test-windows --dist $(BUILD)-windows

bench: build
	$(BUILD)/bin/levora-bench
	$(BUILD)/bin/levora-bench-law
	bench/batch-throughput.sh $(BUILD)/bin/levora-tax-cli
	bench/startup-memory.sh $(BUILD)
	@if [ -x $(BUILD)/bin/levora-bench-soft ]; then echo "On the software extended format:"; $(BUILD)/bin/levora-bench-soft; fi
	$(BUILD)/bin/levora-bench-extended

# The software extended format against the x87 on many more operand pairs than
# make test tries, from a fresh seed each time.
diff-extended: build
	@seed=$$(od -An -N4 -tu4 /dev/urandom | tr -d ' '); echo "seed $$seed, $(PAIRS) pairs per operation"; \
	LEVORA_EXTENDED_SEED=$$seed LEVORA_EXTENDED_PAIRS=$(PAIRS) $(BUILD)/bin/test_extended --gtest_filter='*ExtendedDifferential*' --gtest_brief=1

# DESTDIR stages the files below another root, as packagers do. The record of
# what was installed, and of the folders the install created, is kept in the
# build directory for `make uninstall`.
install: build
	scripts/install-build install $(BUILD) "$(PREFIX)" "$(DESTDIR)" $(BUILD)/installed

# Removes what the last `make install` from this build directory installed, and
# the folders it created that are left empty.
uninstall:
	scripts/install-build uninstall $(BUILD)/installed

package: build
	scripts/make-package $(BUILD)
	@ls $(BUILD)/package/*.deb

# Two clean builds of the last commit give the same package, byte for byte.
check-reproducible: deps
	JOBS=$(JOBS) scripts/check-reproducible

hardening-deps:
	@scripts/install-deps --hardening

# The whole test suite built by clang with AddressSanitizer and
# UndefinedBehaviorSanitizer; any report fails the test that caused it.
sanitize: hardening-deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEVORA_SANITIZE=ON -DLEVORA_BUILD_BENCH=OFF \
		$(CMAKE_FLAGS) >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_stack_use_after_return=1 \
		UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# Each parser's libFuzzer target for FUZZ_SECONDS in turn, from its committed
# seeds in fuzz/corpus/<name> and what earlier runs found (kept in
# $(FUZZ_BUILD)/corpus/<name>); a finding is saved as $(FUZZ_BUILD)/<name>-crash-….
FUZZ_TARGETS ?= amount fen csv xlsx figures
fuzz: hardening-deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEVORA_FUZZ=ON -DLEVORA_BUILD_GUI=OFF \
		-DLEVORA_BUILD_TESTS=OFF -DLEVORA_BUILD_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(addprefix levora-fuzz-,$(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
		echo "levora-fuzz-$$t for $(FUZZ_SECONDS) s"; \
		mkdir -p $(FUZZ_BUILD)/corpus/$$t && \
		$(FUZZ_BUILD)/bin/levora-fuzz-$$t -max_total_time=$(FUZZ_SECONDS) -timeout=5 \
			-dict=fuzz/$$t.dict -artifact_prefix=$(FUZZ_BUILD)/$$t- -print_final_stats=1 \
			$(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t || exit 1; \
	done

# clang-tidy over every source of the project with the checked-in .clang-tidy;
# any finding fails.
lint: hardening-deps build
	run-clang-tidy -p $(BUILD) -quiet -j $(JOBS) \
		'$(CURDIR)/(engine|ui|cli|app|resources|tests|bench|fuzz)/'

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
