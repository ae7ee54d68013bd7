#!/usr/bin/env bash
# Runs a test program on an X display of its own (Xvfb) managed by openbox, so
# that the input it sends through the X server reaches only its own windows
# and such programs can run side by side. Listing the tests needs no display.
# The screen is 1280 x 1024 unless OWN_DISPLAY_SCREEN names another
# (WIDTHxHEIGHTxDEPTH).
set -uo pipefail
for arg in "$@"; do
  [ "$arg" = --gtest_list_tests ] && exec "$@"
done
server= manager=
manager_log=$(mktemp)
trap 'rm -f "$manager_log"' EXIT

stop_display() {
  [ -n "$manager" ] && kill "$manager" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null
  wait $manager $server 2>/dev/null
  server= manager=
}

# Xvfb picks a free display and writes its number once it accepts clients.
start_server() {
  local number display
  number=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${OWN_DISPLAY_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$number" 2>/dev/null &
  server=$!
  for _ in $(seq 1 200); do
    [ -s "$number" ] && break
    sleep 0.05
  done
  display=$(head -n 1 "$number")
  rm -f "$number"
  [ -n "$display" ] || return 1
  export DISPLAY=":$display"
}

# Starts openbox and waits until it has taken the display (it announces itself
# on the root window).
start_manager() {
  openbox >"$manager_log" 2>&1 &
  manager=$!
  for _ in $(seq 1 150); do
    timeout 2 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$manager" 2>/dev/null || break
    sleep 0.1
  done
  kill "$manager" 2>/dev/null
  wait "$manager" 2>/dev/null
  manager=
  return 1
}

# On a busy machine a start now and then never gets there: openbox is tried
# again, and a display it will not take is given up for a new one.
ready=
for _ in 1 2 3; do
  if start_server; then
    for _ in 1 2; do
      start_manager && { ready=1; break; }
    done
  fi
  [ -n "$ready" ] && break
  echo "no managed display on ${DISPLAY:-(none)}: $(tail -n 3 "$manager_log")" >&2
  stop_display
done
if [ -z "$ready" ]; then
  echo "no X display with openbox could be started" >&2
  exit 1
fi

"$@"
status=$?
stop_display
exit $status
