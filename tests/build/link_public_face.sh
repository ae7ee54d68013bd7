#!/usr/bin/env bash
# The device link's public face is what its callers use: every public method
# of TDeviceLink, as clang reads link/DeviceLink.h, is called in the code of
# the window, the pages or the files (app/, pages/, files/). A method only the
# link itself calls belongs to its private part, where the link's tests reach
# it through TDeviceLinkTestPeer (tests/support/DeviceLinkTestPeer.h).
# The callers' code is read without its comments (the compiler's own lexer
# takes them off). A method counts as called on the link alone: after a
# member access on a name the callers declare as a TDeviceLink (a member, a
# reference, a function that answers one: "FLink.Name", "link->Name",
# "Link().Name"), or in the class's scope ("TDeviceLink::Name"). A method of
# another object with the same name does not count.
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

# The callers' code without its comments: the preprocessor, told the text is
# preprocessed already, takes them off and leaves the rest as it is.
code=$(find app pages files \( -name '*.cpp' -o -name '*.h' \) -exec cat {} + |
  g++ -std=c++20 -fpreprocessed -dD -E -P -w -x c++ -)
[ -n "$code" ] || { echo "FAILED: no code of the callers read" >&2; exit 1; }

# The names through which the callers reach the link: whatever they declare
# as a TDeviceLink, a reference or pointer to one, or a function answering one.
holders=$(grep -oE '\bTDeviceLink[[:space:]]*[&*]?[[:space:]]*[A-Za-z_][A-Za-z0-9_]*' <<<"$code" |
  grep -oE '[A-Za-z_][A-Za-z0-9_]*$' | grep -vx 'TDeviceLink' | sort -u | paste -sd'|')
[ -n "$holders" ] || { echo "FAILED: no name of the callers holds the link" >&2; exit 1; }

# The methods called on those names or in the link's scope.
called=$(grep -oE "(\b($holders)[[:space:]]*(\([[:space:]]*\))?[[:space:]]*(\.|->)|\bTDeviceLink[[:space:]]*::)[[:space:]]*[A-Za-z_][A-Za-z0-9_]*" <<<"$code" |
  grep -oE '[A-Za-z0-9_]+$' | sort -u)

unused=$(comm -23 <(printf '%s\n' $methods) <(printf '%s\n' $called))
if [ -n "$unused" ]; then
  echo "FAILED: public methods of TDeviceLink that app/, pages/ and files/ never call:" >&2
  printf '  %s\n' $unused >&2
  exit 1
fi
echo "$(wc -w <<<"$methods") public methods of TDeviceLink, each called by its callers"
