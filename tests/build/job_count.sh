#!/usr/bin/env bash
# Every command of scripts/setup.sh runs as many compilers, tests and fuzzers
# side by side as JOBS says, every core without it. The commands run against
# stand-ins of the programs they call (cmake, ctest, xvfb-run, the package
# and udev tools), which record their arguments; nothing is built or installed.
# Usage: job_count.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/bin" "$work/build" "$work/test" "$work/fuzz/fuzz"
for tool in cmake ctest apt-get install udevadm locale-gen; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\n' "$tool" "$work" >"$work/bin/$tool"
done
printf '#!/bin/sh\necho "install ok installed"\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\nprintf "en_US.utf8\\nzh_CN.utf8\\nde_DE.utf8\\nen_IN.utf8\\ntr_TR.utf8\\n"\n' >"$work/bin/locale"
# xvfb-run runs what it is given (the test runs' ctest, the benchmarks' loop).
cat >"$work/bin/xvfb-run" <<'XVFB'
#!/bin/sh
while [ "${1#-}" != "$1" ]; do
  [ "$1" = -s ] && shift
  shift
done
exec "$@"
XVFB
# The window manager the test runs start: there, and soon ready.
printf '#!/bin/sh\nexec sleep 60\n' >"$work/bin/openbox"
printf '#!/bin/sh\necho "window id # 0x1"\n' >"$work/bin/xprop"
# What the commands start once built: the program, a benchmark, a fuzz target.
mkdir -p "$work/build/bench"
for program in build/esctool build/bench/bench_sample fuzz/fuzz/fuzz_sample; do
  printf '#!/bin/sh\nexit 0\n' >"$work/$program"
  chmod +x "$work/$program"
done
chmod +x "$work"/bin/*

# The job count each recorded build and test run was given, one line each.
job_counts() {
  rm -f "$work/calls"
  (cd "$source_dir" && PATH="$work/bin:$PATH" BUILD_DIR="$work/build" TEST_BUILD_DIR="$work/test" \
    FUZZ_BUILD_DIR="$work/fuzz" FUZZ_SECONDS=0 bash scripts/setup.sh $1 >/dev/null)
  grep -E '^(cmake --build|ctest) ' "$work/calls" | grep -v -e ' -N ' | sed -E 's/.* -j ([^ ]+).*/\1/;t;s/.*/none/'
}

# Each command with the number of builds and test runs it starts, with
# JOBS=1; the test command also without JOBS. The listings of the tests
# (ctest -N) run nothing and take no count.
failed=0
for mode_runs in run:1 test:6 "one test_sample:2" bench:1 fuzz:1; do
  mode=${mode_runs%:*} runs=${mode_runs#*:}
  job_settings=(1)
  [ "$mode" = test ] && job_settings+=("")
  for jobs in "${job_settings[@]}"; do
    want=${jobs:-$(nproc)}
    counts=$(JOBS=$jobs job_counts "$mode" | tr '\n' ' ')
    expected=$(for _ in $(seq "$runs"); do printf '%s ' "$want"; done)
    if [ "$counts" != "$expected" ]; then
      echo "setup.sh $mode with JOBS='$jobs': job counts '$counts', expected '$expected'" >&2
      failed=1
    fi
  done
done
exit $failed
