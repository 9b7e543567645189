# make run  - install what is missing, build, start the game in a window
# make test - install what is missing, build, run every test (release, then ASan+UBSan)
# make fuzz - build the libFuzzer targets (clang) and run each for FUZZ_SECONDS (30 s)
JOBS ?= $(shell nproc)
# `make run ARGS="--scene Scene"` starts in the house; `--config-url URL` points the game at
# a remote configuration of your own.
ARGS ?=

.PHONY: run test deps build build-asan bench headless clean format fuzz

deps:
	@./scripts/install-deps

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

run: build
	./build/release/app/hagwen $(ARGS)

headless: build
	./build/release/app/hagwen --headless --scene Scene --seconds 10 --seed 1

test: build build-asan
	ctest --preset release
	ctest --preset asan

FUZZ_SECONDS ?= 30
fuzz:
	@./scripts/install-deps fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@./scripts/fuzz $(FUZZ_SECONDS)

bench: build
	./build/release/bench/hagwen-bench

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
