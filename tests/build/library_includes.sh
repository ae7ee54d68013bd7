#!/usr/bin/env bash
# The libraries' build lines hold for their includes too. Each line of LINES
# reads "library folder named..." (the project's libraries that a library's
# build line in CMakeLists.txt names; cmake/LinkCheck.cmake writes the file).
# Two faults fail the check:
# - a file of a library's folder includes a header of a library its line does
#   not reach, one drawn above it most of all (the link checks see calls
#   only, and a header's inline methods make none);
# - a line names a library whose headers the folder never includes: the
#   library is not needed there, and the line bends the layer drawing;
# - a file of files/ or pages/ includes the forms or the dialogs
#   (platform/vcl/Forms.h, Dialogs.h): the windows live in app/, and the file
#   and page commands see them only through views the window fills.
# Both forms of include are read. A quoted name is looked for beside the
# including file first, then from the source folder, as the compiler does; a
# name in angle brackets from the source folder alone (the build's include
# path), so a system header owned by no folder is passed over. A folder's "main" holds a program, not
# the library (cmake/Folders.cmake).
# Usage: library_includes.sh SOURCE_DIR LINES
set -euo pipefail
lines=$(realpath "$2")
cd "$1"
export LC_ALL=C

folders=$(awk '{ print $2 }' "$lines")
[ -n "$folders" ] || { echo "FAILED: no build line read from $2" >&2; exit 1; }
files=$(mktemp)
trap 'rm -f "$files"' EXIT
# shellcheck disable=SC2086
find $folders -type f \( -name '*.cpp' -o -name '*.c' -o -name '*.h' \) -not -path '*/main/*' |
  sort >"$files"
# shellcheck disable=SC2086
xargs grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' <"$files" |
  awk -v lines="$lines" -v files="$files" '
    # The library whose folder holds PATH: the longest folder that starts it.
    function owner(path,   f, best) {
      best = ""
      for (f in library)
        if (index(path, f "/") == 1 && length(f) > length(best)) best = f
      return best == "" ? "" : library[best]
    }
    # PATH with "." and ".." parts taken out.
    function clean(path,   n, part, i, out, k) {
      n = split(path, part, "/"); k = 0
      for (i = 1; i <= n; ++i) {
        if (part[i] == "." || part[i] == "") continue
        if (part[i] == ".." && k > 0) { --k; continue }
        out[++k] = part[i]
      }
      path = out[1]
      for (i = 2; i <= k; ++i) path = path "/" out[i]
      return path
    }
    # Every library that LIB reaches through the lines, itself included.
    function reach(lib,   queue, head, tail, next_, n, part, i) {
      reached[lib, lib] = 1; queue[tail = 1] = lib
      for (head = 1; head <= tail; ++head) {
        next_ = queue[head]; n = split(named[next_], part, " ")
        for (i = 1; i <= n; ++i)
          if (!((lib, part[i]) in reached)) { reached[lib, part[i]] = 1; queue[++tail] = part[i] }
      }
    }
    BEGIN {
      while ((getline line < lines) > 0) {
        n = split(line, word, " ")
        folder[word[1]] = word[2]; library[word[2]] = word[1]; named[word[1]] = ""
        for (i = 3; i <= n; ++i) named[word[1]] = named[word[1]] " " word[i]
      }
      while ((getline line < files) > 0) present[line] = 1
      split("files pages", word, " "); for (i in word) windowFree[word[i]] = 1
      split("platform/vcl/Forms.h platform/vcl/Dialogs.h", word, " ")
      for (i in word) windowHeader[word[i]] = 1
      for (lib in folder) reach(lib)
    }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2); lineno = rest; sub(/:.*/, "", lineno)
      quoted = rest ~ /include[[:space:]]*"/
      name = rest; sub(/^[^"<]*["<]/, "", name); sub(/[">].*$/, "", name)
      from = owner(file)
      dir = file; sub(/\/[^\/]*$/, "", dir)
      target = clean(dir "/" name)
      if (!quoted || !(target in present)) target = clean(name)
      to = owner(target)
      top = file; sub(/\/.*$/, "", top)
      if ((top in windowFree) && (target in windowHeader)) {
        printf "%s:%s: includes %s, a header of the windows, which %s/ reaches only through views\n",
               file, lineno, name, top > "/dev/stderr"
        ++faults
      }
      if (from == "" || to == "") next
      included[from, to] = 1
      if ((from, to) in reached) next
      printf "%s:%s: includes %s, a header of %s, which the build line of %s does not reach\n",
             file, lineno, name, to, from > "/dev/stderr"
      ++faults
    }
    END {
      for (lib in folder) {
        n = split(named[lib], part, " ")
        for (i = 1; i <= n; ++i)
          if (!((lib, part[i]) in included)) {
            printf "the build line of %s names %s, whose headers %s/ never includes\n",
                   lib, part[i], folder[lib] > "/dev/stderr"
            ++faults
          }
        ++count
      }
      if (faults) { printf "FAILED: %d against the build lines\n", faults > "/dev/stderr"; exit 1 }
      printf "%d libraries include only what their build lines reach, and each library they name\n", count
    }'
