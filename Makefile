# Thin wrapper over the CMake presets. `make run` and `make test` do everything on a
# fresh Debian 12 machine: install what is missing, build, then run or test.
.PHONY: run cli test build configure deps bench bench-screen install package clean

JOBS ?= $(shell nproc)
# `make install` puts the programs under PREFIX; DESTDIR, if set, stages them there.
PREFIX ?= /usr/local

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default -j $(JOBS)

# Only what the window needs: the first window opens sooner than after a full build.
run: configure
	@cmake --build --preset default -j $(JOBS) --target dornvale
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

# The programs, the menu entry, the icon, the metainfo, the themes and the man pages.
install: configure
	@cmake --build --preset default -j $(JOBS) --target dornvale_installed_parts
	cmake --install build/default --prefix $(PREFIX) --strip

# The Debian package, in build/default/package/.
package: configure
	@cmake --build --preset default -j $(JOBS) --target dornvale_installed_parts
	cd build/default && cpack

# The window measured from outside beside its peer (bench/README.md); ARGS go to the tool.
bench-screen: build
	bench/screen-bench $(ARGS)

clean:
	rm -rf build
