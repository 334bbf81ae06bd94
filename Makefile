# Thin wrapper over the CMake presets. `make run` and `make test` do everything on a
# fresh Debian 12 machine: install what is missing, build, then run or test.
.PHONY: run test build deps bench clean

JOBS ?= $(shell nproc)

deps:
	@scripts/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: build
	build/default/src/app/dornvale

test: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)
	ctest --preset default -j $(JOBS)
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build
	build/default/bench/dornvale-bench

clean:
	rm -rf build
