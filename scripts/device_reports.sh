#!/usr/bin/env bash
# Runs tests with the simulated adapter's report log on and writes every
# report the program sent to a simulated device into OUT, grouped by test,
# each test's reports in the order sent (tests/support/SimAdapter.cpp).
# Run it on two builds and compare the two files with diff: a change that
# keeps what the device receives keeps the file.
#
#   scripts/device_reports.sh BUILD_DIR OUT [ctest arguments...]
#
# Tests that need a display are run as usual, under xvfb-run and
# scripts/with_window_manager.sh.
set -uo pipefail
build=$1
out=$2
shift 2
log=$(mktemp)
ESCTOOL_REPORT_LOG=$log ctest --test-dir "$build" "$@"
status=$?
# A stable sort by the test's name keeps each test's lines in their order.
LC_ALL=C sort -s -t $'\t' -k1,1 "$log" >"$out"
rm -f "$log"
exit $status
