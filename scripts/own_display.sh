#!/usr/bin/env bash
# Runs a test program on an X display of its own (Xvfb) managed by openbox, so
# that the input it sends through the X server reaches only its own windows
# and such programs can run side by side. Listing the tests needs no display.
set -uo pipefail
for arg in "$@"; do
  [ "$arg" = --gtest_list_tests ] && exec "$@"
done
number=$(mktemp)
# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number" 2>/dev/null &
server=$!
for _ in $(seq 1 200); do
  [ -s "$number" ] && break
  sleep 0.05
done
display=$(head -n 1 "$number")
rm -f "$number"
if [ -z "$display" ]; then
  echo "Xvfb did not start" >&2
  kill "$server" 2>/dev/null
  exit 1
fi
DISPLAY=":$display" bash "$(dirname "$0")/with_window_manager.sh" "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit $status
