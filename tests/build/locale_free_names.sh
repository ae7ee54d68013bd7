#!/usr/bin/env bash
# Names, keys and extensions compare alike in every locale: no source of the
# program, its tools, fuzz targets or benchmarks calls the C library's
# locale-bound case functions or character classes (in a Turkish locale 'I'
# lowers to a dotless i there), nor includes their headers. They go through
# platform/rtl/AsciiCase.h instead. Comments are not read.
# Usage: locale_free_names.sh SOURCE_DIR
set -uo pipefail
source_dir=$(realpath "$1")
cd "$source_dir" || exit 2
calls='\b(str(n)?casecmp|strcasestr|to(w)?(lower|upper)|is(w)?(alpha|digit|xdigit|alnum|space|upper|lower|punct|print|cntrl|graph|blank)|strcoll|strxfrm)[[:space:]]*\('
passed='::(to(w)?(lower|upper)|is(w)?(alpha|digit|xdigit|alnum|space|upper|lower|punct|print|cntrl|graph|blank))\b'
headers='#[[:space:]]*include[[:space:]]*<(cctype|ctype\.h|cwctype|wctype\.h|strings\.h)>'
found=$(git ls-files -- '*.cpp' '*.h' '*.c' | grep -v '^tests/' | while read -r file; do
  sed -e 's://.*$::' "$file" | grep -nE "$calls|$passed|$headers" | sed "s|^|$file:|"
done)
if [ -n "$found" ]; then
  echo "Locale-bound case functions or character classes (use platform/rtl/AsciiCase.h):" >&2
  echo "$found" >&2
  exit 1
fi
