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
export DISPLAY=":$display"

# Starts openbox and waits until it has taken the display (it announces itself
# on the root window); on a busy machine a start now and then never gets
# there, so it is tried again.
start_manager() {
  openbox >/dev/null 2>&1 &
  manager=$!
  for _ in $(seq 1 150); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$manager" 2>/dev/null || break
    sleep 0.1
  done
  kill "$manager" 2>/dev/null
  wait "$manager" 2>/dev/null
  return 1
}
manager=
for _ in 1 2 3; do
  start_manager && break
  manager=
done
if [ -z "$manager" ]; then
  echo "openbox did not start on $DISPLAY" >&2
  kill "$server" 2>/dev/null
  exit 1
fi

"$@"
status=$?
kill "$manager" "$server" 2>/dev/null
wait "$manager" "$server" 2>/dev/null
exit $status
