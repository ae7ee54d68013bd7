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
work=$(mktemp -d)
manager_log=$work/openbox.log
# Xvfb writes its display number, and openbox's start-up command a line, to
# this pipe; the script reads them with a time-out, starting no process to ask.
mkfifo "$work/ready"
exec {pipe}<>"$work/ready"
trap 'rm -rf "$work"' EXIT

stop_display() {
  [ -n "$manager" ] && kill "$manager" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null
  wait $manager $server 2>/dev/null
  server= manager=
  # A line a stopped start wrote late is not read as the next start's.
  while read -r -t 0.01 -u "$pipe" _; do :; done
}

# Xvfb picks a free display and writes its number once it accepts clients. It
# does not reset when its last client leaves (each reset compiles the keymap
# anew), so the window manager's start costs no resets. It offers no OpenGL
# (GLX), as the tests' other servers: scripts/setup.sh says why.
start_server() {
  local display=
  Xvfb -displayfd 3 -screen 0 "${OWN_DISPLAY_SCREEN:-1280x1024x24}" -nolisten tcp -noreset \
    -extension GLX 3>&$pipe 2>/dev/null &
  server=$!
  read -r -t 10 -u "$pipe" display || return 1
  [ -n "$display" ] || return 1
  export DISPLAY=":$display"
}

# Starts openbox and waits until it has taken the display: it runs its start-up
# command once it manages the screen and has announced itself on the root
# window.
start_manager() {
  local line i
  openbox --startup "sh -c 'echo managed >\"$work/ready\"'" >"$manager_log" 2>&1 &
  manager=$!
  for ((i = 0; i < 30; i++)); do
    read -r -t 0.5 -u "$pipe" line && [ "$line" = managed ] && return 0
    kill -0 "$manager" 2>/dev/null || break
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

"$@" {pipe}>&-
status=$?
stop_display
exit $status
