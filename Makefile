# Entry points for a newcomer: `make demo` and `make test` set everything up themselves.
BUILD      ?= build
BUILD_ASAN ?= build-asan
BUILD_FUZZ ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_FINDINGS ?= $(BUILD_FUZZ)/findings
JOBS       ?= $(shell nproc)
DEMO_DIR   ?= $(BUILD)/demo-game
SOAK_TICKS ?= 180000
SOAK_SEED  ?= 1
SOAK_DIR   ?= $(BUILD_ASAN)/soak-game
# Repeated builds on one machine reuse their objects when ccache is there, also from another
# checkout of the project: paths below this folder are hashed relative to it, and the build
# folder is left out of the hash although the objects carry debug information. LAUNCHER is
# expanded when a build folder is configured, so a ccache install-deps has just put in is used.
LAUNCHER    = $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: all deps build build-asan demo test test-asan soak fuzz bench format clean

all: build

deps:
	./scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(LAUNCHER)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The demo game "The Dark Lighthouse" (games/demo), packed into $(BUILD)/demo-game by the build.
demo: build
	cmake --build $(BUILD) --target demo-game
	$(BUILD)/quillmire --user-dir $(BUILD)/demo-user $(BUILD)/demo-game

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

$(BUILD_ASAN)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -DQM_BUILD_BENCH=OFF \
		$(LAUNCHER)

build-asan: deps $(BUILD_ASAN)/CMakeCache.txt
	cmake --build $(BUILD_ASAN) -j $(JOBS)

# intercept_tls_get_addr=0: once the OpenGL driver is loaded, the leak checker's record of dynamic
# TLS blocks (kept by intercepting __tls_get_addr) can hold a bogus block, and reading it at exit
# crashes the checker. Static TLS is still scanned.
test-asan: build-asan
	cd $(BUILD_ASAN) && ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 \
		UBSAN_OPTIONS=print_stacktrace=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan-suppressions.txt \
		ctest --output-on-failure -j $(JOBS)

# The bot plays the demo game headless for SOAK_TICKS ticks on the sanitizer build; fails on a
# crash, a sanitizer report, a standstill or growing memory.
soak: build-asan
	$(BUILD_ASAN)/quillmire-makegame demo $(SOAK_DIR)
	./scripts/soak.sh $(BUILD_ASAN)/quillmire $(SOAK_DIR) $(SOAK_TICKS) $(SOAK_SEED)

# Every fuzz target for FUZZ_SECONDS each; findings land in FUZZ_FINDINGS.
fuzz: deps
	CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS='-O1 -gline-tables-only' \
		-DQM_FUZZ=ON $(LAUNCHER)
	cmake --build $(BUILD_FUZZ) -j $(JOBS)
	./fuzz/run-fuzzers.sh $(BUILD_FUZZ) $(FUZZ_SECONDS) $(FUZZ_FINDINGS)

bench: build
	@for b in $(BUILD)/bench_*; do [ -x "$$b" ] && "$$b"; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_FUZZ)

# Installing: `make install PREFIX=/usr/local` (DESTDIR=... stages it elsewhere, as packagers
# do); `make deb` writes $(BUILD)/quillmire_VERSION_ARCH.deb for `apt install ./quillmire_*.deb`.
PREFIX ?= /usr/local

.PHONY: install deb

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

deb: build
	cd $(BUILD) && cpack -G DEB
