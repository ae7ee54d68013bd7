#!/usr/bin/env bash
# The main window's public face is what its callers use. The link, the pages
# and the window's other subjects (the analyzer, the calculator, the governor,
# the channel pages, the update checks, the parameter files, the setup sheet,
# the model catalogue) reach the window through their host interfaces: those
# methods are overrides of a base of TfrmInterface. Every other public member
# of TfrmInterface, as clang reads app/frmInterface.h (a method that is no
# override, a field, a constant), must be named in the program's code on the
# window itself; the rest belongs to the window's private part, where the
# tests reach it through TfrmInterfaceTestPeer
# (tests/support/FrmInterfaceTestPeer.h).
# A member counts as named on the window when clang finds a use of that very
# member, by the type of the object it is used on ("form.Name" where form is a
# TfrmInterface, "TfrmInterface::Name"), outside the window's own methods. A
# member of another object with the same name does not count. The sources
# clang reads are those whose code names the member at all (read without
# comments and string literals), and those that include a header that does.
# Usage: window_public_face.sh SOURCE_DIR
set -euo pipefail
cd "$1"
export LC_ALL=C

# The class's own members, with the access in force. A member line reads
# "|-CXXMethodDecl 0x... <range> col:N [used] Name 'type'" (line:L:C in
# col:N's place when the name stands on another line); an override carries an
# "OverrideAttr" line among its children, which start with "| ".
ast=$(clang++ -std=c++20 -I. -fsyntax-only -x c++ -Wno-pragma-once-outside-header \
        $(pkg-config --cflags gtk+-3.0) -fno-color-diagnostics -Xclang -ast-dump \
        -Xclang -ast-dump-filter=TfrmInterface app/frmInterface.h)
public=$(awk 'function flush() { if (name != "") print (override ? "override " : "") name; name = "" }
       /^Dumping / { flush(); inside = ($2 == "TfrmInterface:"); access = "private"; next }
       !inside { next }
       /^[|`]-/ { flush() }
       /^[|`]-AccessSpecDecl / { access = $NF; next }
       /^[|`]-(CXXMethodDecl|FieldDecl|VarDecl) / && access == "public" && !/ implicit / {
         for (i = 1; i < NF; ++i) if ($i ~ /^(col|line):[0-9:]+$/) break
         name = $(i + 1)
         if (name == "used" || name == "referenced") name = $(i + 2)
         if (name ~ /^operator/) name = ""
         override = 0
         next
       }
       /^[| ] .*OverrideAttr/ { override = 1 }
       END { flush() }' <<<"$ast")
grep -q '^override ' <<<"$public" || { echo "FAILED: no public override of TfrmInterface read" >&2; exit 1; }
members=$(grep -v '^override ' <<<"$public" | sort -u || true)

# The program's sources without their comments and string literals, one file
# under the same name in a work folder: the preprocessor, told the text is
# preprocessed already, takes the comments off all of them at once, and a
# line before each file's text says where it starts.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sources=$(find app pages files link lang platform controls scene canvas chart \
            \( -name '*.cpp' -o -name '*.h' \) ! -path app/frmInterface.h | sort)
(find app pages files link lang platform controls scene canvas chart -type d | sed "s|^|$work/|" |
  xargs mkdir -p)
awk 'FNR == 1 { print "ESC_PUBLIC_FACE_FILE " FILENAME } { print }' $sources |
  g++ -std=c++20 -fpreprocessed -dD -E -P -w -x c++ - |
  sed -E 's/"([^"\\]|\\.)*"/""/g' |
  awk -v dir="$work" '$1 == "ESC_PUBLIC_FACE_FILE" { close(out); out = dir "/" $2; next }
                      { print > out }'
[ -n "$(ls -A "$work")" ] || { echo "FAILED: no code of the program read" >&2; exit 1; }

# The sources that may name a member: those whose code has its name, and the
# .cpp files that include a header whose code has it.
candidates() {
  local member=$1 file
  for file in $(cd "$work" && grep -rlw -- "$member" . | sed 's|^\./||'); do
    case $file in
      *.cpp) echo "$file" ;;
      *.h) grep -rlF --include='*.cpp' "#include \"$file\"" $(grep '\.cpp$' <<<"$sources") || true ;;
    esac
  done | sort -u
}

# The members of TfrmInterface that clang finds used in the given sources
# outside the window's own methods, one name a line. clang-query prints the
# declaration it binds ("void HidConnect()", "TTimer *DeviceChangeTimer =
# nullptr"): the name is the word before the parameters, the size or the
# initialiser.
read -r -a flags <<<"-std=c++20 -I. -w $(pkg-config --cflags gtk+-3.0 hidapi-hidraw libudev)"
matcher='expr(anyOf(memberExpr(member(decl(hasDeclContext(cxxRecordDecl(hasName("::TfrmInterface")))).bind("m"))),
                    declRefExpr(to(decl(hasDeclContext(cxxRecordDecl(hasName("::TfrmInterface")))).bind("m")))),
              unless(hasAncestor(functionDecl(matchesName("^::TfrmInterface::")))))'
used_on_window() {
  clang-query -c 'set output print' -c "match $matcher" "$@" -- "${flags[@]}" 2>/dev/null |
    awk '/^Binding for "m":/ { getline; sub(/ = .*/, ""); sub(/\(.*/, ""); sub(/\[.*/, "")
                                n = split($0, w, /[^A-Za-z0-9_]+/); while (n > 0 && w[n] == "") --n
                                print w[n] }' | sort -u
}

# clang reads every source that may name one of the members once.
files=$(for member in $members; do candidates "$member"; done | sort -u)
used=""
[ -z "$files" ] || used=$(used_on_window $files)
unused=()
for member in $members; do
  grep -qx -- "$member" <<<"$used" || unused+=("$member")
done
if [ ${#unused[@]} -gt 0 ]; then
  echo "FAILED: public members of TfrmInterface, no override, that the program never names on the window:" >&2
  printf '  %s\n' "${unused[@]}" >&2
  exit 1
fi
echo "$(grep -c '^override ' <<<"$public") public overrides of TfrmInterface;" \
  "$(wc -w <<<"$members") other public members, each named by the program on the window"
