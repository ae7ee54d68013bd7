#!/usr/bin/env bash
# Has a compiler read sources alone, leaving out those the unity build
# already compiles alone: the first source of each of the target's batches.
# BATCHES is the folder of the target's batch files (unity_N_cxx.cxx,
# unity_N_c.c), each including its sources in order; "-" when the target is
# not built in batches, and every source is read. Fails as the compiler does.
# Usage: read_alone.sh BATCHES COMPILER OPTION... -- SOURCE...
set -euo pipefail
batches=$1
shift
command=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  command+=("$1")
  shift
done
[ $# -gt 0 ] || { echo "read_alone.sh: no -- before the sources" >&2; exit 2; }
shift

declare -A alone=()
if [ "$batches" != - ]; then
  for batch in "$batches"/unity_*_cxx.cxx "$batches"/unity_*_c.c; do
    [ -f "$batch" ] || continue
    first=$(sed -n 's/^#include "\(.*\)"$/\1/p' "$batch" | head -n 1)
    [ -n "$first" ] && alone[$first]=1
  done
fi

sources=()
for source in "$@"; do
  [ -n "${alone[$source]:-}" ] || sources+=("$source")
done
[ ${#sources[@]} -gt 0 ] || exit 0
exec "${command[@]}" "${sources[@]}"
