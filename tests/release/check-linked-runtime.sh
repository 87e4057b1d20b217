#!/usr/bin/env bash
# The runtime code linked into each .aex is the code the shipped notices
# (docs/THIRD-PARTY-NOTICES.txt) were written for:
#   check-linked-runtime.sh PINNED_LIST MAP64 MAP32
# Reads each plug-in's link map and lists the toolchain's objects in it: the
# start-up and end objects, and every member taken from a runtime archive,
# leaving out our own code and the import stubs of Windows DLLs (their
# imports are pinned in tests/binary/AexImportsTest.cpp). Fails when the list
# differs from PINNED_LIST: new runtime code may come under a license the
# notices do not cover yet.
set -euo pipefail
if (($# != 3)); then
  echo "usage: $0 PINNED_LIST MAP64 MAP32" >&2
  exit 2
fi
pinned=$1

# "VARIANT archive(member)" or "VARIANT object", one a line, sorted.
runtime_objects() {
  local variant=$1 map=$2
  [[ -s $map ]] || { echo "FAIL: no link map at $map" >&2; return 1; }
  {
    # Objects the driver loads by path: the toolchain's, not ours.
    awk '$1 == "LOAD" && $2 ~ /^\/.*\.o$/ { n = split($2, p, "/"); print p[n] }' "$map"
    # Archive members, as the map's first section lists them.
    awk '/^Archive member included/ { on = 1; next } /^(Discarded input sections|Memory Configuration)/ { on = 0 }
         on && /^[^ \t].*\.a\(.*\)/ { sub(/^.*\//, ""); sub(/\)[ \t].*$/, ")"); print }' "$map" |
      grep -v '^libtavrelio' |
      grep -vE '\(lib[A-Za-z0-9_]*(s[0-9]+|h|t)\.o\)$'
  } | sed "s/^/$variant /" | LC_ALL=C sort -u
}

actual=$( { runtime_objects 64 "$2" && runtime_objects 32 "$3"; } )
expected=$(grep -vE '^(#|$)' "$pinned")
if [[ $actual != "$expected" ]]; then
  echo "FAIL: the runtime objects linked into the .aex changed (< pinned, > linked):" >&2
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  echo "Check the license of what is new, update docs/THIRD-PARTY-NOTICES.txt, then $pinned." >&2
  exit 1
fi
echo "linked runtime checked: $(wc -l <<<"$actual") objects in the two .aex, as pinned"
