#!/usr/bin/env bash
# The build copies the shipped resources beside the program without undoing
# what the program saved there: a copy the program rewrote stays through the
# next build, and is replaced only once the shipped file itself changes.
# Builds a small project with the build's own copy rule.
# Usage: resource_copies.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/project/resources/help"
printf 'lang=1\n' >"$work/project/resources/lang.ini"
printf '<p>help</p>\n' >"$work/project/resources/help/help.html"
printf 'int main() { return 0; }\n' >"$work/project/main.c"
cat >"$work/project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.16)
project(copies C)
include($source_dir/cmake/Folders.cmake)
add_executable(esctool main.c)
esc_copy_resources(esctool)
CMAKE

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
build() {
  cmake --build "$work/build" >"$work/log" 2>&1 || { cat "$work/log" >&2; fail "the build failed"; }
}

cmake -S "$work/project" -B "$work/build" -G Ninja >/dev/null
build
[ "$(cat "$work/build/lang.ini")" = "lang=1" ] || fail "the language file was not copied"
[ -f "$work/build/help/help.html" ] || fail "a file in a sub-folder was not copied"

# The program saves the user's choice; the next build keeps it.
sleep 1
printf 'lang=0\n' >"$work/build/lang.ini"
build
[ "$(cat "$work/build/lang.ini")" = "lang=0" ] || fail "the build overwrote the saved language file"

# A changed shipped file replaces its copy; a file added is copied.
sleep 1
printf 'lang=1\nnew=1\n' >"$work/project/resources/lang.ini"
printf 'added\n' >"$work/project/resources/added.txt"
build
[ "$(cat "$work/build/lang.ini")" = "$(printf 'lang=1\nnew=1')" ] ||
  fail "a changed shipped file did not replace its copy"
[ -f "$work/build/added.txt" ] || fail "a shipped file added later was not copied"

# A copy removed is copied again.
rm "$work/build/help/help.html"
build
[ -f "$work/build/help/help.html" ] || fail "a removed copy was not copied again"
echo "resource copies: all cases passed"
