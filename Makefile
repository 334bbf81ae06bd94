# Thin wrapper over the CMake presets. `make run` and `make test` do everything on a
# fresh Debian 12 machine: install what is missing, build, then run or test.
.PHONY: run cli test build deps bench bench-screen clean

JOBS ?= $(shell nproc)

deps:
	@scripts/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: build
	build/default/src/app/dornvale

# The text front end with ARGS. What the build prints goes to stderr (or nowhere), so that
# `make cli ARGS="dump org" > file` holds only the program's output.
cli:
	@scripts/install-deps >&2
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS) --target dornvale-cli >&2
	@build/default/src/dornvale-cli $(ARGS)

test: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)
	ctest --preset default -j $(JOBS)
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build
	build/default/bench/dornvale-bench

# The window measured from outside beside its peer (bench/README.md); ARGS go to the tool.
bench-screen: build
	bench/screen-bench $(ARGS)

clean:
	rm -rf build
