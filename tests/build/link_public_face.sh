#!/usr/bin/env bash
# The device link's public face is what its callers use: every public method
# of TDeviceLink, as clang reads link/DeviceLink.h, is called in the code of
# the window, the pages or the files (app/, pages/, files/). A method only the
# link itself calls belongs to its private part, where the link's tests reach
# it through TDeviceLinkTestPeer (tests/support/DeviceLinkTestPeer.h).
# The callers' code is read without its comments and the text of its
# literals. A method counts as called on the link alone: after a member access
# on a name declared as a TDeviceLink where the call is read, in its file or in
# a header the file includes (a member, a reference, a function that answers
# one: "FLink.Name", "link->Name", "Link().Name"), or in the class's scope
# ("TDeviceLink::Name"). A method of another object with the same name does not
# count, nor an object that only shares a name with a holder elsewhere.
# Usage: link_public_face.sh SOURCE_DIR
set -euo pipefail
cd "$1"
export LC_ALL=C

# The class's own members, in the order declared, with the access in force.
# A member line reads "|-CXXMethodDecl 0x... <range> col:N [used] Name 'type'"
# (line:L:C in col:N's place when the name stands on another line).
methods=$(clang++ -std=c++20 -I. -fsyntax-only -x c++ -Wno-pragma-once-outside-header \
            -fno-color-diagnostics -Xclang -ast-dump -Xclang -ast-dump-filter=TDeviceLink \
            link/DeviceLink.h |
  awk '/^Dumping / { inside = ($2 == "TDeviceLink:"); access = "private"; next }
       !inside { next }
       /^[|`]-AccessSpecDecl / { access = $NF; next }
       /^[|`]-CXXMethodDecl / && access == "public" && !/ implicit / {
         for (i = 1; i < NF; ++i) if ($i ~ /^(col|line):[0-9:]+$/) break
         name = $(i + 1)
         if (name == "used" || name == "referenced") name = $(i + 2)
         if (name !~ /^operator/) print name
       }' | sort -u)
[ -n "$methods" ] || { echo "FAILED: no public method of TDeviceLink read" >&2; exit 1; }

# The callers' files without their comments and the text of their string and
# character literals, one copy each under $work. The preprocessor, told the
# text is preprocessed already, takes the comments off and leaves the rest as
# it is; a line of its own marks where each file begins.
files=$(find app pages files \( -name '*.cpp' -o -name '*.h' \) | sort)
[ -n "$files" ] || { echo "FAILED: no code of the callers read" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046
mkdir -p $(for file in $files; do echo "$work/${file%/*}"; done | sort -u)
# shellcheck disable=SC2086
awk 'FNR == 1 { print ""; print "LINK_FACE_FILE " FILENAME } { print }' $files | g++ -std=c++20 -fpreprocessed -dD -E -P -w -x c++ - |
  sed -E "s/'([^'\\\\]|\\\\.)*'/''/g; s/\"([^\"\\\\]|\\\\.)*\"/\"\"/g" |
  awk -v work="$work" '$1 == "LINK_FACE_FILE" { close(out); out = work "/" $2; printf "" > out; next }
                       { print > out }'

# What each file sees: "I FILE HEADER" for each quoted include (looked for
# beside the file first, then from the source folder), "H FILE NAME" for each
# name the file declares as a TDeviceLink, a reference or pointer to one, or a
# function answering one, and "P FILE NAME" for such a parameter, which holds
# the link in that file alone.
facts=$(
  # shellcheck disable=SC2086
  grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' $files |
    sed -E 's/^([^:]*):[^"]*"([^"]*)".*/\1 \2/' |
    while read -r file name; do
      if [ -f "${file%/*}/$name" ]; then echo "I $file ${file%/*}/$name"
      elif [ -f "$name" ]; then echo "I $file $name"; fi
    done
  (cd "$work" && grep -oHE '\bTDeviceLink[[:space:]]*[&*]?[[:space:]]*[A-Za-z_][A-Za-z0-9_]*[[:space:]]*[,)]?' $files) |
    sed -E 's/^([^:]*):.*[^A-Za-z0-9_]([A-Za-z_][A-Za-z0-9_]*)[[:space:]]*[,)]$/P \1 \2/;
            s/^([^:]*):.*[^A-Za-z0-9_]([A-Za-z_][A-Za-z0-9_]*)[[:space:]]*$/H \1 \2/' |
    grep -v ' TDeviceLink$' || true
)

# For each file, the names that hold the link where it is read: those that the
# file and the headers it includes, directly or not, declare as one.
seen=$(awk '$1 == "I" { inc[$2] = inc[$2] " " $3 } $1 == "H" { hold[$2] = hold[$2] " " $3 }
  $1 == "P" { param[$2] = param[$2] " " $3 }
  { files[$2] = 1 }
  END {
    for (file in files) {
      delete done_; delete names; n = 0; queue[n = 1] = file
      k = split(param[file], part, " "); for (i = 1; i <= k; ++i) names[part[i]] = 1
      for (head = 1; head <= n; ++head) {
        f = queue[head]; if (f in done_) continue; done_[f] = 1
        k = split(hold[f], part, " "); for (i = 1; i <= k; ++i) names[part[i]] = 1
        k = split(inc[f], part, " "); for (i = 1; i <= k; ++i) queue[++n] = part[i]
      }
      list = ""; for (name in names) list = list (list == "" ? "" : "|") name
      if (list != "") print file, list
    }
  }' <<<"$facts")

# The methods each file calls on the names that hold the link there, or in
# the link's scope: a name that holds another object counts for nothing.
# Files that see the same holders are read together, one grep for each set.
declare -A holders_of files_seeing
while read -r file list; do [ -n "$file" ] && holders_of[$file]=$list; done <<<"$seen"
for file in $files; do
  holders=${holders_of[$file]:--}
  files_seeing[$holders]+=" $file"
done
called=$(for holders in "${!files_seeing[@]}"; do
  pattern='\bTDeviceLink[[:space:]]*::'
  [ "$holders" != - ] &&
    pattern="(\b($holders)[[:space:]]*(\([[:space:]]*\))?[[:space:]]*(\.|->)|$pattern)"
  # shellcheck disable=SC2086
  (cd "$work" && grep -ohE "$pattern[[:space:]]*[A-Za-z_][A-Za-z0-9_]*" ${files_seeing[$holders]}) |
    grep -oE '[A-Za-z0-9_]+$' || true
done | sort -u)
[ -n "$called" ] || { echo "FAILED: no call of the callers on the link read" >&2; exit 1; }

unused=$(comm -23 <(printf '%s\n' $methods) <(printf '%s\n' $called))
if [ -n "$unused" ]; then
  echo "FAILED: public methods of TDeviceLink that app/, pages/ and files/ never call:" >&2
  printf '  %s\n' $unused >&2
  exit 1
fi
echo "$(wc -w <<<"$methods") public methods of TDeviceLink, each called by its callers"
