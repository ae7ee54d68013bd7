#!/usr/bin/env bash
# The checks of the includes and of the link's public face, each run on small
# trees of its own, where the answer is known: a fault each must find, and a
# look-alike each must let pass.
# Usage: check_cases.sh SOURCE_DIR
set -uo pipefail
source_dir=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# expect PASS|FAIL NAME COMMAND...: the command's outcome is the one expected.
expect() {
  local want=$1 name=$2
  shift 2
  local got=PASS
  "$@" >"$work/out" 2>&1 || got=FAIL
  if [ "$got" != "$want" ]; then
    echo "$name: the check answered $got, expected $want" >&2
    sed 's/^/  /' "$work/out" >&2
    failed=1
  fi
}

# A tree of two libraries, "upper" built on "lower", with one file of lower
# holding the include line given.
include_case() {
  local tree=$work/includes/$1
  mkdir -p "$tree/lower" "$tree/upper"
  printf '#pragma once\n' >"$tree/upper/Upper.h"
  printf '#pragma once\n' >"$tree/lower/Lower.h"
  printf '#include "upper/Upper.h"\n#include "lower/Lower.h"\n' >"$tree/upper/Upper.cpp"
  printf '%s\n#include "lower/Lower.h"\n' "$2" >"$tree/lower/Lower.cpp"
  printf 'lower lower\nupper upper lower\n' >"$tree/lines"
  echo "$tree"
}
includes() { bash "$source_dir/tests/build/library_includes.sh" "$1" "$1/lines"; }
expect PASS "a system header in angle brackets" includes "$(include_case system '#include <vector>')"
expect FAIL "a quoted header of the library above" includes "$(include_case quoted '#include "upper/Upper.h"')"
expect FAIL "a header of the library above in angle brackets" \
  includes "$(include_case angle '#include <upper/Upper.h>')"

# A tree of the window library and the file commands built on it, with one
# file of files/ holding the include line given.
window_case() {
  local tree=$work/windows/$1
  mkdir -p "$tree/platform/vcl" "$tree/files"
  printf '#pragma once\n' >"$tree/platform/vcl/Forms.h"
  printf '#pragma once\n' >"$tree/platform/vcl/Dialogs.h"
  printf '#pragma once\n' >"$tree/platform/vcl/Menus.h"
  printf '#include "platform/vcl/Forms.h"\n#include "platform/vcl/Dialogs.h"\n#include "platform/vcl/Menus.h"\n' \
    >"$tree/platform/vcl/Forms.cpp"
  printf '%s\n' "$2" >"$tree/files/Export.cpp"
  printf 'vcl platform/vcl\nfiles files vcl\n' >"$tree/lines"
  echo "$tree"
}
expect PASS "another header of the window library" includes "$(window_case menus '#include "platform/vcl/Menus.h"')"
expect FAIL "the forms included by the file commands" \
  includes "$(window_case forms '#include "platform/vcl/Forms.h"')"
expect FAIL "the dialogs included by the file commands" \
  includes "$(window_case dialogs '#include <platform/vcl/Dialogs.h>')"

# A link with two public methods, and callers in app/ that call the first
# and name the second only where it is no call on the link (but for the case
# that calls it).
face_case() {
  local tree=$work/face/$1
  mkdir -p "$tree/link" "$tree/app" "$tree/pages" "$tree/files"
  printf '#pragma once\nclass TDeviceLink {\n public:\n  void Used();\n  void Probe();\n};\n' \
    >"$tree/link/DeviceLink.h"
  printf '#pragma once\n#include "link/DeviceLink.h"\nstruct TWindow {\n  TDeviceLink FLink;\n};\n' \
    >"$tree/app/Window.h"
  printf '#include "app/Window.h"\nvoid Run(TWindow& w) { w.FLink.Used(); }\n%s\n' "$2" \
    >"$tree/app/Window.cpp"
  # Another file holds the link under the name "link".
  printf '#include "link/DeviceLink.h"\nvoid Hold(TDeviceLink& link) { link.Used(); }\n' \
    >"$tree/app/Holder.cpp"
  echo "$tree"
}
face() { bash "$source_dir/tests/build/link_public_face.sh" "$1"; }
expect PASS "a call of each public method" face "$(face_case called \
  'void Call(TDeviceLink& link) { link.Probe(); }')"
expect FAIL "a method named in a string" face "$(face_case string \
  'const char* kText = "FLink.Probe()";')"
expect FAIL "a method of another object named link" face "$(face_case other \
  'struct TOther { void Probe(); }; void Use(TOther& link) { link.Probe(); }')"
exit $failed
