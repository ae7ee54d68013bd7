#!/usr/bin/env bash
# A source that changes how the compiler treats a warning restores it at its
# end: the test build compiles several sources as one unit, and a change left
# standing would carry into the sources after it (an incomplete switch there
# turned into an error, a warning there silenced). Every
# "#pragma GCC diagnostic" that sets a warning's kind stands between a push
# and its pop, and every file pops what it pushed.
# Usage: scoped_diagnostics.sh SOURCE_DIR
set -uo pipefail
source_dir=$(realpath "$1")
cd "$source_dir" || exit 2
failed=0
while read -r file; do
  verdict=$(sed -e 's://.*$::' "$file" | awk -v file="$file" '
    /^[[:space:]]*#[[:space:]]*pragma[[:space:]]+(GCC|clang)[[:space:]]+diagnostic[[:space:]]+push/ { depth++; next }
    /^[[:space:]]*#[[:space:]]*pragma[[:space:]]+(GCC|clang)[[:space:]]+diagnostic[[:space:]]+pop/ {
      if (depth == 0) print file ":" NR ": a pop without its push"; else depth--; next }
    /^[[:space:]]*#[[:space:]]*pragma[[:space:]]+(GCC|clang)[[:space:]]+diagnostic[[:space:]]/ {
      if (depth == 0) print file ":" NR ": a diagnostic set outside a push and its pop" }
    END { if (depth > 0) print file ": a push never popped" }')
  if [ -n "$verdict" ]; then
    echo "$verdict" >&2
    failed=1
  fi
done < <(git ls-files -- '*.cpp' '*.h' '*.c')
exit $failed
