#!/usr/bin/env bash
# Installs what is missing, builds, and then runs the program ("run") or all
# the tests ("test"); "one" builds and runs one test program as "test" runs
# it; "bench" runs the benchmarks, "fuzz" the fuzz targets.
# Meant for a fresh Debian 12 machine, run as root.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$PWD

mode=${1:-run}
build_dir=${BUILD_DIR:-build}
# How many compilers and tests run side by side: every core unless JOBS says
# fewer (a shared machine). The fuzz targets run one after another whatever it
# says: JOBS reaches only their build.
jobs=${JOBS:-$(nproc)}

install_missing() {
  local wanted missing=()
  wanted=$(grep -v '^#' scripts/packages.txt | grep -v '^$')
  for pkg in $wanted; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build() {
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$build_dir" -j "$jobs"
}

# The tests have one build of their own: the whole project under the address
# and undefined-behaviour sanitizers, optimised (-O1, with line tables for the
# sanitizers' reports and assertions left on), so that corrupt input must fail
# cleanly and leak nothing everywhere the tests reach; the test programs' own
# code under the address sanitizer (cmake/Folders.cmake says why).
# Each folder is compiled a few files at a time as one unit (a unity build):
# the system and test-framework headers are read once per batch, not per file.
# The test programs are linked at a fixed address: the sanitizers' source
# locations would otherwise need some five million load-time relocations per
# program. Their line tables stay uncompressed (the build takes some 5.5 GB of
# disk, 0.7 GB more than compressed): a test process that ends with blocks the
# leak check lets pass (fontconfig's) reads them to match its suppressions, and
# inflating them cost some 0.35 s of processor time in each of the run's 600
# or so processes.
test_build_dir=${TEST_BUILD_DIR:-build-test}
configure_tests() {
  cmake -S . -B "$test_build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DESCTOOL_SANITIZE=ON \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
    -DCMAKE_EXE_LINKER_FLAGS="-no-pie" \
    -DCMAKE_UNITY_BUILD=ON -DESCTOOL_TESTS=ON "$@"
}
build_tests() {
  configure_tests "$@"
  cmake --build "$test_build_dir" -j "$jobs"
}

# Runs the tests once each, $jobs processes side by side, on one virtual
# display. A test program's cases are shared out among a few processes
# (shards); the road and the walks run one process per case
# (cmake/Folders.cmake). With "wm" as $2 the display has a window manager
# (openbox), which frames, places and resizes windows as a desktop does. No
# test is run a second time: a test that fails once fails the run. $1 is the
# locale the tests run in; further arguments go to ctest.
run_tests() {
  local locale=$1 wm=$2
  shift 2
  run_command "$locale" "$wm" ctest --test-dir "$test_build_dir" --output-on-failure -j "$jobs" "$@"
}

# Runs a command with the tests' settings, on a virtual display ($2 "wm": with
# openbox) in the locale $1.
run_command() {
  local locale=$1 wm=$2
  shift 2
  local suppressions="$here/scripts/lsan.supp" manager=()
  [ "$wm" = wm ] && manager=(bash "$here/scripts/with_window_manager.sh")
  # GTK's accessibility bridge keeps D-Bus buffers it never frees: left off.
  # No allocation may ask for more than 1 GB (an image decoder that trusts a
  # header would). The leak check's tracking of threads' dynamic TLS misreads
  # this glibc's thread vectors once a thread has touched several loaded
  # modules' TLS, and its end-of-process tracer dies of it: that tracking is
  # left off (the heap, stacks and static TLS are still scanned).
  # Undefined behaviour ends the process with its stack, as a memory fault
  # does, so that the test fails (otherwise it is reported and passes).
  # The test displays offer no OpenGL (GLX): the program draws nothing with it,
  # and where a server offers it, the server and every GTK process that opens
  # the display load Mesa's software renderer and LLVM (some 0.3 s of processor
  # for each test that starts a display of its own, 0.1 s for each other
  # process that opens one).
  LC_ALL=$locale LANG=$locale NO_AT_BRIDGE=1 LSAN_OPTIONS="suppressions=$suppressions" \
    UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    ASAN_OPTIONS="max_allocation_size_mb=1024:allocator_may_return_null=0:intercept_tls_get_addr=0" \
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset -extension GLX" \
    "${manager[@]}" "$@"
}

# The compilers' reading of every source alone (label syntax_check, in
# tests/checks/ of the build) keeps the processor busy, where the test passes
# mostly wait for windows, devices and timers: it runs beside the passes at
# idle priority (SCHED_IDLE: it gets the processor only when no test wants
# it), its report going to syntax_check.log in the build folder.
read_sources_alone() {
  local started status=0 idle=(chrt --idle 0)
  started=$(date +%s)
  "${idle[@]}" true 2>/dev/null || idle=(nice -n 19)
  "${idle[@]}" ctest --test-dir "$test_build_dir/tests/checks" --output-on-failure -j "$jobs" \
    >"$test_build_dir/syntax_check.log" 2>&1 || status=$?
  echo "Sources read alone in $(($(date +%s) - started)) s" >>"$test_build_dir/syntax_check.log"
  return $status
}

# The whole suite with a decimal comma (de_DE.UTF-8): numbers written to
# files, devices, PDFs and streams keep "." whatever the user's locale; before
# it, every test but the window walks and the reference-picture road runs in
# the C locale as well. The walks and the road start the whole program for
# every case (half the suite's time); they run once, in the stricter locale.
# So do the programs that read no locale (label reads_no_locale): they behave
# alike in both, and end should they take the environment's.
# The reading of the sources alone knows no locale: it runs once, beside both.
# Every pass runs; the command fails if any did.
run_all_tests() {
  local started built tested ended reading failed=0
  started=$(date +%s)
  build_tests
  built=$(date +%s)
  read_sources_alone &
  reading=$!
  # The tests labelled bare_display need exact client geometry and get a
  # display without a window manager (tests/CMakeLists.txt says why).
  run_tests C.UTF-8 wm -LE 'bare_display|test_walks|test_road|syntax_check|reads_no_locale' || failed=1
  run_tests C.UTF-8 bare -L bare_display || failed=1
  tested=$(date +%s)
  run_tests de_DE.UTF-8 wm -LE 'bare_display|syntax_check' || failed=1
  run_tests de_DE.UTF-8 bare -L bare_display || failed=1
  ended=$(date +%s)
  wait "$reading" || { cat "$test_build_dir/syntax_check.log"; failed=1; }
  tail -n 4 "$test_build_dir/syntax_check.log"
  echo "Build: $((built - started)) s; tests: $((tested - built)) s;" \
    "tests under de_DE.UTF-8: $((ended - tested)) s;" \
    "then the sources' reading alone: $(($(date +%s) - ended)) s"
  return $failed
}

# One test program, or some of its cases, as the test command runs them. Only
# that program is built in the test build. Its tests then run with the test
# command's settings: the sanitizers' options, NO_AT_BRIDGE, the display with
# openbox, and the locale LOCALE (C.UTF-8 unless set). Without a filter CTest
# runs the program's processes, the bare_display tests on a display of their
# own without a window manager. With a GoogleTest filter the program runs once
# with it, on a display of its own where its tests run so.
run_one() {
  local target=${1:-} filter=${2:-} locale=${LOCALE:-C.UTF-8}
  if [ -z "$target" ]; then
    echo "usage: $0 one TEST_PROGRAM [GTEST_FILTER]" >&2
    return 2
  fi
  configure_tests
  cmake --build "$test_build_dir" -j "$jobs" --target "$target"
  local label="^${target}\$"
  if [ -z "$filter" ]; then
    local bare failed=0
    # Test names hold letters, digits, "_", "/" and ".": as a pattern, each
    # name matches itself.
    bare=$(tests_of "$label" | grep -xF -f <(tests_of '^bare_display$') | paste -sd'|') || true
    run_tests "$locale" wm -L "$label" -LE bare_display || failed=1
    if [ -n "$bare" ]; then run_tests "$locale" bare -R "^($bare)\$" || failed=1; fi
    return $failed
  fi
  local program
  program=$(find "$test_build_dir/tests" -maxdepth 2 -type f -name "$target" -perm -u+x | head -n 1)
  [ -n "$program" ] || { echo "no test program $target in $test_build_dir/tests" >&2; return 2; }
  [[ $program = /* ]] || program=$here/$program
  program=("$program")
  # The programs whose every test runs on a display of its own run so here too.
  if ! ctest --test-dir "$test_build_dir" -N -V -L "$label" | grep 'Test command:' | grep -qv own_display.sh; then
    program=(bash "$here/scripts/own_display.sh" "${program[@]}")
  fi
  (cd "$test_build_dir" && run_command "$locale" wm "${program[@]}" --gtest_filter="$filter")
}

# The names of the tests whose labels match the regular expression $1.
tests_of() {
  ctest --test-dir "$test_build_dir" -N -L "$1" | sed -n 's/^ *Test *#[0-9]*: //p'
}

# Builds the fuzz targets of fuzz/ with clang and libFuzzer (JOBS compilers),
# then runs each, one at a time, for FUZZ_SECONDS (default 60) from its
# checked-in corpus: some half an hour for the 29 targets, after a build of
# some 50 minutes of processor time. In the build folder
# (FUZZ_BUILD_DIR, default build-fuzz), new corpus entries go to fuzz/found/NAME;
# an input that crashes, leaks or hangs a target goes to fuzz/artifacts/NAME,
# that target stops and the next one runs; the command fails at the end and
# names the targets with findings (add each input to fuzz/corpus/NAME once
# mended: the test command replays it). One input (of at most 64 KB) that
# keeps a target busy for 10 s is a hang: libFuzzer's own bound of 20 minutes
# would let any shorter one pass as no finding.
fuzz() {
  local dir=${FUZZ_BUILD_DIR:-build-fuzz} seconds=${FUZZ_SECONDS:-60}
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DESCTOOL_FUZZ=ON -DESCTOOL_TESTS=OFF
  cmake --build "$dir" -j "$jobs" --target fuzz_all
  local failed=()
  for target in "$dir"/fuzz/fuzz_*; do
    local name=${target##*/fuzz_}
    mkdir -p "$dir/fuzz/found/$name" "$dir/fuzz/artifacts/$name"
    echo "Fuzzing $name for ${seconds}s"
    # The leak check leaves out what the libraries keep for good (fontconfig's
    # caches among them), as the tests' does.
    # The targets that parse what the main window reads make a window: each
    # target runs on a virtual display of its own, as the tests do.
    LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp" NO_AT_BRIDGE=1 \
      xvfb-run -a -s "-screen 0 1280x1024x24 -noreset -extension GLX" \
      "$target" -max_total_time="$seconds" -timeout=10 -max_len=65536 -rss_limit_mb=2048 \
      -print_final_stats=1 \
      -artifact_prefix="$dir/fuzz/artifacts/$name/" "$dir/fuzz/found/$name" "fuzz/corpus/$name" ||
      failed+=("$name")
  done
  if [ ${#failed[@]} -gt 0 ]; then
    echo "Findings (inputs in $dir/fuzz/artifacts/): ${failed[*]}" >&2
    return 1
  fi
}

# Gives the logged-in user access to the adapters' hidraw nodes, and has udev
# apply the rule to adapters already plugged in. Where udev does not run (a
# container) the rule is installed all the same and the reload is skipped.
install_udev_rule() {
  local rule=resources/udev/70-esctool-adapters.rules
  install -D -m 644 "$rule" "/etc/udev/rules.d/${rule##*/}"
  if command -v udevadm >/dev/null && udevadm control --reload-rules 2>/dev/null; then
    udevadm trigger --subsystem-match=hidraw || true
  else
    echo "udev is not running: the adapter rule applies from the next start of udev"
  fi
}

# The calendar tests and their gallery draw month and day names in English
# and Chinese, the suite runs a second time with a decimal comma, the number
# tests group digits as India does (three, then twos), and the name tests run
# where 'I' and 'i' are no pair of letters (Turkish): the five UTF-8 locales
# are generated when missing.
install_locales() {
  local wanted=("en_US.UTF-8 UTF-8" "zh_CN.UTF-8 UTF-8" "de_DE.UTF-8 UTF-8" "en_IN.UTF-8 UTF-8"
    "tr_TR.UTF-8 UTF-8")
  local entry added=0 missing=0
  for entry in "${wanted[@]}"; do
    grep -qx "$entry" /etc/locale.gen 2>/dev/null || { echo "$entry" >>/etc/locale.gen; added=1; }
    locale -a | grep -qix "${entry%%.*}.utf8" || missing=1
  done
  [ $added -eq 0 ] && [ $missing -eq 0 ] || locale-gen
}

install_missing
case "$mode" in
  run)
    # Only the program itself opens adapters: the other commands leave the
    # machine's udev rules and devices alone.
    install_udev_rule
    build -DESCTOOL_TESTS=OFF
    exec "$build_dir/esctool"
    ;;
  test)
    install_locales
    # One X server serves every test; -noreset keeps it from restarting whenever the
    # last test closes its connection, which would refuse a test connecting meanwhile.
    run_all_tests
    ;;
  one)
    install_locales
    run_one "${@:2}"
    ;;
  bench)
    build -DESCTOOL_TESTS=OFF -DESCTOOL_BENCH=ON
    # Some benchmarks draw in windows: they run on a virtual display.
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
      bash -c 'for b in "$1"/bench/bench_*; do "$b" || exit 1; done' bench "$build_dir"
    ;;
  fuzz)
    fuzz
    ;;
  *)
    echo "usage: $0 run|test|one TEST_PROGRAM [GTEST_FILTER]|bench|fuzz" >&2
    exit 2
    ;;
esac
