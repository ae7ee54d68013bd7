#!/usr/bin/env bash
# The sources' reading alone (tests/checks/read_alone.sh) leaves out exactly
# the sources a batch of the unity build begins with, whichever folder holds
# a source of the same name, and fails as the compiler fails. A stand-in
# compiler records what it is given.
# Usage: sources_read_alone.sh SOURCE_DIR
set -euo pipefail
read_alone="$1/tests/checks/read_alone.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/Unity" "$work/one" "$work/two"
printf '/* generated */\n\n#include "%s"\n\n#include "%s"\n' \
  "$work/one/a.cpp" "$work/one/b.cpp" >"$work/Unity/unity_0_cxx.cxx"
printf '/* generated */\n\n#include "%s"\n' "$work/one/c.cpp" >"$work/Unity/unity_1_cxx.cxx"
printf '/* generated */\n\n#include "%s"\n\n#include "%s"\n' \
  "$work/one/e.c" "$work/one/f.c" >"$work/Unity/unity_0_c.c"
cat >"$work/compiler" <<STANDIN
#!/bin/sh
echo "\$*" >>"$work/calls"
exit \${STANDIN_STATUS:-0}
STANDIN
chmod +x "$work/compiler"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# What the stand-in compiler was given, with the status the script ended with.
run() {
  rm -f "$work/calls"
  local status=0
  bash "$read_alone" "$@" || status=$?
  echo "status $status: $(cat "$work/calls" 2>/dev/null || echo "not run")"
}

s=$work/one
got=$(run "$work/Unity" "$work/compiler" -x -w -- "$s/a.cpp" "$s/b.cpp" "$s/c.cpp" "$s/d.cpp" \
  "$work/two/a.cpp" "$s/e.c" "$s/f.c")
want="status 0: -x -w $s/b.cpp $s/d.cpp $work/two/a.cpp $s/f.c"
[ "$got" = "$want" ] || fail "batch heads left out: got '$got', want '$want'"

got=$(run - "$work/compiler" -w -- "$s/a.cpp" "$s/b.cpp")
[ "$got" = "status 0: -w $s/a.cpp $s/b.cpp" ] || fail "no batches: got '$got'"

got=$(run "$work/Unity" "$work/compiler" -w -- "$s/a.cpp" "$s/c.cpp")
[ "$got" = "status 0: not run" ] || fail "only batch heads: got '$got'"

got=$(STANDIN_STATUS=1 run "$work/Unity" "$work/compiler" -w -- "$s/b.cpp")
[ "$got" = "status 1: -w $s/b.cpp" ] || fail "a compiler's failure: got '$got'"

got=$(run "$work/Unity" "$work/compiler" -w "$s/b.cpp")
[ "${got%%:*}" = "status 2" ] || fail "no -- before the sources: got '$got'"
echo "ok"
