# Quorvel: the two commands, and the steps they are made of.
#   make test    build every build (native with gcc and with clang, fuzz,
#                linux32, win64, win32) and run every test and check
#   make demo    the console over the simulated game, under wine64
#   make bench   build optimised and run the benchmarks
#   make bench-peers   the same screen drawn by Dear ImGui beside DrawConsole
#   make bench-runtime the console's cost in the host game under wine64
#   make shell   build the headless console, build/native/bin/quorvel-shell
#   make fuzz    build the fuzz targets and run each FUZZ_SECONDS (60) seconds
#   make dist    the win32 product in Release, packed as dist/quorvel-VERSION-win32.zip

.PHONY: test demo bench shell deps native linux32 win32 win64 test-native test-linux32 test-win32 test-win64 clean

test: test-native test-native-clang test-fuzz test-linux32 test-win64 test-win32

deps:
	@sh tools/install-deps.sh

build/%/build.ninja: CMakePresets.json | deps
	cmake --preset $* >/dev/null

native linux32 win32 win64: %: deps build/%/build.ninja
	cmake --build --preset $@

test-native: native
	ctest --preset native

# The native suites again as 32-bit programs, under qemu-i386.
test-linux32: linux32
	ctest --preset linux32

# The native tests again, built by clang: gcc happens to clear memory that
# the code leaves unset, clang does not.
.PHONY: native-clang test-native-clang
native-clang: deps build/native-clang/build.ninja
	cmake --build --preset native-clang

test-native-clang: native-clang
	ctest --preset native-clang

# The product, under 32-bit wine: its tests, scenarios and end-to-end runs,
# and the checks of what the linker made. Where the machine cannot run
# 32-bit code itself, qemu-i386 runs it (wine32-deps).
.PHONY: wine32-deps
wine32-deps: deps
	@sh tools/qemu/install-i386-binfmt.sh

# DXVK's Direct3D 8 and the software Vulkan driver it draws on, fetched into
# build/dxvk; nothing is installed.
.PHONY: dxvk-deps
dxvk-deps: deps
	@sh tools/dxvk/fetch.sh build/dxvk

test-win32: win32 wine32-deps
	WINEARCH=win32 sh tools/wine/session.sh ctest --preset win32

# wine64 makes its prefix with 32-bit wine beside it, which needs 32-bit code
# to run: registered first. Some runs draw through DXVK (dxvk-deps).
test-win64: win64 wine32-deps dxvk-deps
	sh tools/wine/session.sh ctest --preset win64

# The libFuzzer targets (clang, ASan, UBSan). make test runs each over its
# seeds and a few seconds more, so a seed that crashes fails the build.
.PHONY: fuzz fuzz-build test-fuzz
FUZZ_SECONDS ?= 60

fuzz-build: deps build/fuzz/build.ninja
	cmake --build --preset fuzz

fuzz: fuzz-build
	sh fuzz/run.sh $(FUZZ_SECONDS)

test-fuzz: fuzz-build
	sh fuzz/run.sh --smoke 3

# The product as shipped: Release, stripped, packed and checked as unpacked.
.PHONY: dist
dist: build/dist/build.ninja
	@sh tools/install-deps.sh zip unzip
	cmake --build --preset dist
	sh tools/dist/make-dist.sh

# The headless console: build/native/bin/quorvel-shell
shell: deps build/native/build.ninja
	cmake --build --preset native --target quorvel-shell Parlow

bench: deps build/bench/build.ninja
	cmake --build --preset bench
	./build/bench/bench/cmdsystem_bench
	./build/bench/bench/render_bench
	./build/bench/bench/kernel_bench
	./build/bench/bench/parlow_bench

# Dear ImGui (Debian's libimgui-dev) beside DrawConsole on the same screen,
# interleaved in one run; prints the ratios.
.PHONY: bench-peers
bench-peers: deps
	@dpkg -s libimgui-dev libstb-dev >/dev/null 2>&1 || { [ "$$(id -u)" -eq 0 ] && apt-get install -y -qq libimgui-dev libstb-dev || sudo apt-get install -y -qq libimgui-dev libstb-dev; }
	cmake --preset bench >/dev/null
	cmake --build --preset bench --target peers_bench
	./build/bench/bench/peers_bench --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
		--benchmark_report_aggregates_only=true --benchmark_out=build/bench/peers.json --benchmark_out_format=json
	python3 tools/bench/peer_ratios.py build/bench/peers.json

# What the console costs inside the real runtime: the host game under wine64,
# alone and with the console closed, open, full and scrolling. BASELINE=DIR
# (another win64 build folder) measures its kernel beside this one's.
.PHONY: bench-runtime
bench-runtime: deps wine32-deps build/win64/build.ninja
	cmake --build --preset win64 --target quorvel-launch quorvel-hostgame Zelkor scrolling_plugin
	sh tools/bench/runtime.sh build/win64 $(BASELINE)

# On the user's display when DISPLAY is set; otherwise headless, with a
# screenshot in build/demo/screenshot.png.
demo: deps wine32-deps build/win64/build.ninja
	cmake --build --preset win64 --target quorvel-launch quorvel-hostgame Zelkor Parlow
	sh tools/demo/demo.sh build/win64

clean:
	rm -rf build
